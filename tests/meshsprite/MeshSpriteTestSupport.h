#pragma once
// A mesh sprite on a dormant scene object with its filter and renderer,
// catalogues built in memory, and the inputs and outputs of the mesh
// builders, for the mesh sprite tests.

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "meshsprite/MeshSprite.h"
#include "meshsprite/MeshSpriteData.h"
#include "meshsprite/MeshSpriteMaker.h"
#include "meshsprite/SliceBorders.h"
#include "meshsprite/SpriteMesh.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"

namespace zindelo::testutil {

using Mode = TAMSO::MeshSpriteMode;

inline std::shared_ptr<MeshSpriteData> entry(std::string name, Mode mode, int texWidth,
                                             int texHeight, int left, int right, int top,
                                             int bottom) {
  auto d = std::make_shared<MeshSpriteData>();
  d->name = std::move(name);
  d->Mode = mode;
  d->texWidth = texWidth;
  d->texHeight = texHeight;
  d->LeftBorder = left;
  d->RightBorder = right;
  d->TopBorder = top;
  d->BottomBorder = bottom;
  return d;
}

inline std::shared_ptr<MeshSpriteData> entry(std::string name, Mode mode, int size = 100,
                                             int border = 20) {
  return entry(std::move(name), mode, size, size, border, border, border, border);
}

// The borders of an entry of this texture size and these borders in pixels.
inline SliceBorders borders(int texWidth, int texHeight, int left, int right, int top, int bottom) {
  return SliceBorders::of(
      *entry("borders", Mode::DEFAULT, texWidth, texHeight, left, right, top, bottom));
}

inline SliceBorders borders(int size = 100, int border = 20) {
  return borders(size, size, border, border, border, border);
}

// A built mesh as the sprite shows it, with normals and bounds.
inline std::shared_ptr<Mesh> meshOf(const SpriteMesh& built) {
  auto mesh = std::make_shared<Mesh>();
  built.writeTo(*mesh);
  return mesh;
}

// Named like a loaded resource; the catalogue matches the bare file name.
inline std::shared_ptr<Texture> texture(const std::string& name) {
  return std::make_shared<Texture>(2, 2, TextureFormat::RGBA32, "Resources/Frame/" + name);
}

// One texture per entry, named like it (null names leave the slot empty).
inline std::shared_ptr<MeshSpriteMaker> catalogue(
    std::initializer_list<std::shared_ptr<MeshSpriteData>> entries,
    std::vector<std::string> textureNames = {}) {
  auto maker = std::make_shared<MeshSpriteMaker>();
  for (auto& e : entries) {
    maker->AddItem();
    maker->items().back() = e;
    if (textureNames.empty()) maker->textureList().back() = texture(e->name);
  }
  if (!textureNames.empty()) {
    maker->textureList().clear();
    for (auto& name : textureNames)
      maker->textureList().push_back(name.empty() ? nullptr : texture(name));
  }
  return maker;
}

struct SpriteRig {
  explicit SpriteRig(bool withMaterial = true) {
    filter = object.addComponent<MeshFilter>();
    renderer = object.addComponent<MeshRenderer>();
    if (withMaterial) {
      shared = std::make_shared<Material>(nullptr, "materials/sprite");
      renderer->setSharedMaterial(shared);
    }
    sprite = object.addComponent<MeshSprite>();
  }

  const Mesh* mesh() const { return filter->mesh.get(); }
  // A registered field or property as the dump shows it.
  Json read(const std::string& name) const {
    const ComponentType* type = Registry::instance().typeOf(*sprite);
    const FieldInfo* info = type->field(name);
    if (!info) info = type->property(name);
    return info ? info->write(*sprite) : Json();
  }

  SceneObject object{"Sprite"};
  MeshFilter* filter = nullptr;
  MeshRenderer* renderer = nullptr;
  MeshSprite* sprite = nullptr;
  std::shared_ptr<Material> shared;
};

}  // namespace zindelo::testutil
