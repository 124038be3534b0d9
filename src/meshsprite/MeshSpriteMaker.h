#pragma once
// The catalogue of sliced textures: a MeshSpriteData per texture, the
// textures themselves and the authoring tool's foldout flags, in three lists
// that AddItem keeps parallel. Mesh sprites look entries and textures up by
// name; only the first entry and the first texture are used by position.
//
// It is authored content, loaded as a shared asset ("Resources/
// MeshSpriteCatalogue", format in docs/FORMATS.md) that sprites refer to and
// never change. It is also a component, so it can be authored in a scene
// file; started live, it forgets its entries (its textures stay).

#include <memory>
#include <vector>

#include "meshsprite/MeshSpriteData.h"
#include "platform/core/Asset.h"
#include "platform/core/Component.h"
#include "platform/core/Registry.h"
#include "platform/render/Texture.h"

namespace zindelo {

// The foldout flags; std::vector<bool> hands out proxies, not bool&.
template <>
struct ValueTraits<std::vector<bool>> {
  static constexpr const char* kind = "array";
  static Json write(const std::vector<bool>& v);
  static void read(const Json& j, std::vector<bool>& out, const ReadContext& c);
  static void copy(const std::vector<bool>& from, std::vector<bool>& to, const CopyContext&) {
    to = from;
  }
};

class MeshSpriteMaker : public Component, public Asset {
  ZINDELO_COMPONENT(MeshSpriteMaker);

 public:
  // The lists themselves, not copies.
  std::vector<bool>& itemFoldouts() { return s_itemFoldouts; }
  const std::vector<bool>& itemFoldouts() const { return s_itemFoldouts; }
  std::vector<std::shared_ptr<MeshSpriteData>>& items() { return s_items; }
  const std::vector<std::shared_ptr<MeshSpriteData>>& items() const { return s_items; }
  std::vector<std::shared_ptr<Texture>>& textureList() { return s_TexList; }
  const std::vector<std::shared_ptr<Texture>>& textureList() const { return s_TexList; }

  // A new entry with the defaults, a closed foldout and an empty texture slot.
  void AddItem();

  // True exactly when both are present and the same catalogue.
  static bool CheckIfRelated(const MeshSpriteMaker* a, const MeshSpriteMaker* b);

 protected:
  void start() override;

 private:
  bool References(const MeshSpriteMaker* atlas) const;

  std::vector<bool> s_itemFoldouts;
  std::vector<std::shared_ptr<MeshSpriteData>> s_items;
  std::vector<std::shared_ptr<Texture>> s_TexList;
};

}  // namespace zindelo
