#pragma once
// Shows one texture of its catalogue on a flat mesh of a given width and
// height, centred on the object's origin in its local x-y plane: a plain quad
// (DEFAULT), nine-sliced (corners keep their size, edges and middle stretch)
// or tiled-sliced (edge strips repeat at their own size, alternately
// mirrored). One mesh unit spans the texture's full width along x and its
// full height along y.
//
// It needs a MeshFilter (it writes each rebuilt mesh there) and a
// MeshRenderer (it puts its texture on the renderer's own material); missing
// ones are added. Rebuilds happen only in the setters and operations, never
// per frame. In scene files list the filter and renderer before the sprite:
// the sprite's properties are applied in the order of the components.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "common/TamsoEnums.h"
#include "meshsprite/MeshSpriteData.h"
#include "meshsprite/MeshSpriteMaker.h"
#include "meshsprite/SliceBorders.h"
#include "meshsprite/SpriteMesh.h"
#include "meshsprite/TiledSlicedMesh.h"
#include "platform/core/Component.h"
#include "platform/core/Registry.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"

namespace zindelo {

class MeshFilter;
class MeshRenderer;

class MeshSprite : public Component {
  ZINDELO_COMPONENT(MeshSprite);

 public:
  using Mode = TAMSO::MeshSpriteMode;

  // Properties, as getter and setter overloads.
  const std::shared_ptr<MeshSpriteMaker>& meshSpriteMaker() const { return m_MeshSpriteMaker; }
  // Switches to the catalogue's first entry and texture and rebuilds; none clears the sprite.
  void meshSpriteMaker(std::shared_ptr<MeshSpriteMaker> maker);
  float Width() const { return m_MeshWidth; }
  void Width(float width);
  float Height() const { return m_MeshHeight; }
  void Height(float height);
  Mode meshMode() const { return m_MeshMode; }
  // Refused (with a warning) when the current entry does not support the mode.
  void meshMode(Mode mode);
  // The main texture of the renderer's own material; also remembered in m_MainTexture.
  std::shared_ptr<Texture> mainTexture();
  void mainTexture(std::shared_ptr<Texture> texture);
  // The current entry's name; empty when there is none.
  std::string SpriteName() const;
  void SpriteName(const std::string& name);
  // The renderer's own material, or none.
  std::shared_ptr<Material> material();

  void Init() {}
  // Records the size, mode and texture only: no mesh, no material change.
  void Init(float width, float height, Mode mode, std::shared_ptr<Texture> tex);
  void setMaterialMainTex(std::shared_ptr<Texture> tex);
  // Stores the mode only: no check, no rebuild.
  void setMeshMode(Mode mode) { m_MeshMode = mode; }
  void selectDefaultTex();
  // Nothing is drawn until the next rebuild; size, mode and entry stay.
  void Clear();
  // A new size: a mesh on show is rebuilt at it, a cleared sprite stays cleared.
  void resize(float width, float height);
  void UpdateMesh(const std::string& texName);
  // Takes the entry named like the material's texture; lowers the mode to what it supports.
  void UpdateMesh();

  // The tiled-sliced builder's cap on repeats along one edge.
  static constexpr int kMaxRepeats = kMaxTiledRepeats;

 protected:
  void wake() override;

 private:
  void requireCompanions();
  MeshFilter& meshFilter();
  MeshRenderer& meshRenderer();
  std::shared_ptr<Material> viewMaterial() const;  // without making the renderer's own copy
  // Puts a new mesh of these arrays on the filter and keeps the arrays for the dump.
  void show(SpriteMesh built);

  std::shared_ptr<MeshSpriteData> getItemDataByName(const std::string& name) const;
  std::shared_ptr<Texture> getTextureByName(const std::string& name) const;

  void UpdateMesh(const std::shared_ptr<MeshSpriteData>& data);
  void UpdateDefaultMesh();
  void storeBorders(const SliceBorders& borders);
  void UpdateSlicedMesh(const std::shared_ptr<MeshSpriteData>& data);
  void UpdateSlicedTileMeshSuper(const std::shared_ptr<MeshSpriteData>& data);

  std::vector<glm::vec3> verticesArr;
  std::vector<glm::vec2> uvsArr;
  std::vector<std::int32_t> traingVerArr;
  std::int32_t verticesWidthNo = 0;
  std::int32_t verticesHeightNo = 0;
  bool isAdjustForX = false;
  bool isAdjustForY = false;
  float fAdjustValueX = 0;
  float fAdjustValueY = 0;
  float subHorWidth = 0;
  float horTopHeight = 0;
  float horBottomHeight = 0;
  float subVerHeight = 0;
  float verLeftWidth = 0;
  float verRightWidth = 0;
  std::int32_t VerticeArrLength = 0;
  std::shared_ptr<MeshSpriteData> m_MeshSpriteData;
  std::shared_ptr<MeshSpriteMaker> m_MeshSpriteMaker;
  float m_MeshWidth = 1;
  float m_MeshHeight = 1;
  Mode m_MeshMode = Mode::DEFAULT;
  std::shared_ptr<Texture> m_MainTexture;
  std::string m_SpriteName;
};

}  // namespace zindelo
