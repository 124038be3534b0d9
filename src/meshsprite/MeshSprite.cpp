/*
 * Builds the mesh of a resizable sprite as a plain quad, a nine-sliced mesh or a tiled one. A
 * sprite or texture name picks an entry from the maker's catalogue; UpdateMesh then chooses a
 * builder by m_MeshMode, and show() hands the result to the MeshFilter. The texture travels
 * separately, through the renderer's material. Size and mode must therefore be set before the
 * build that is to use them, and the maker before a lookup by name.
 */
#include "meshsprite/MeshSprite.h"

#include <cmath>
#include <string_view>

#include "meshsprite/NineSlicedMesh.h"
#include "platform/core/Log.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace zindelo {

using TAMSO::MeshSpriteMode;

ZINDELO_REGISTER(MeshSprite) {
  using Mode = MeshSprite::Mode;
  r.field("verticesArr", &MeshSprite::verticesArr)
      .field("uvsArr", &MeshSprite::uvsArr)
      .field("traingVerArr", &MeshSprite::traingVerArr)
      .field("verticesWidthNo", &MeshSprite::verticesWidthNo)
      .field("verticesHeightNo", &MeshSprite::verticesHeightNo)
      .field("isAdjustForX", &MeshSprite::isAdjustForX)
      .field("isAdjustForY", &MeshSprite::isAdjustForY)
      .field("fAdjustValueX", &MeshSprite::fAdjustValueX)
      .field("fAdjustValueY", &MeshSprite::fAdjustValueY)
      .field("subHorWidth", &MeshSprite::subHorWidth)
      .field("horTopHeight", &MeshSprite::horTopHeight)
      .field("horBottomHeight", &MeshSprite::horBottomHeight)
      .field("subVerHeight", &MeshSprite::subVerHeight)
      .field("verLeftWidth", &MeshSprite::verLeftWidth)
      .field("verRightWidth", &MeshSprite::verRightWidth)
      .field("VerticeArrLength", &MeshSprite::VerticeArrLength)
      .field("m_MeshSpriteData", &MeshSprite::m_MeshSpriteData)
      .field("m_MeshSpriteMaker", &MeshSprite::m_MeshSpriteMaker)
      .field("m_MeshWidth", &MeshSprite::m_MeshWidth)
      .field("m_MeshHeight", &MeshSprite::m_MeshHeight)
      .field("m_MeshMode", &MeshSprite::m_MeshMode)
      .field("m_MainTexture", &MeshSprite::m_MainTexture)
      .field("m_SpriteName", &MeshSprite::m_SpriteName);
  // Property reads for the dump and scripts look at the material without
  // making the renderer's own copy or remembering the texture: a dump must not
  // change what it shows.
  r.property(
       "meshSpriteMaker", [](const MeshSprite& s) { return s.meshSpriteMaker(); },
       [](MeshSprite& s, const std::shared_ptr<MeshSpriteMaker>& m) { s.meshSpriteMaker(m); })
      .property(
          "Width", [](const MeshSprite& s) { return s.Width(); },
          [](MeshSprite& s, float v) { s.Width(v); })
      .property(
          "Height", [](const MeshSprite& s) { return s.Height(); },
          [](MeshSprite& s, float v) { s.Height(v); })
      .property(
          "meshMode", [](const MeshSprite& s) { return s.meshMode(); },
          [](MeshSprite& s, Mode m) { s.meshMode(m); })
      .property(
          "mainTexture",
          [](const MeshSprite& s) {
            auto material = s.viewMaterial();
            return material ? material->mainTexture() : nullptr;
          },
          [](MeshSprite& s, const std::shared_ptr<Texture>& t) { s.mainTexture(t); })
      .property(
          "SpriteName", [](const MeshSprite& s) { return s.SpriteName(); },
          [](MeshSprite& s, const std::string& name) { s.SpriteName(name); })
      .property("material", [](const MeshSprite& s) { return s.viewMaterial(); });
  // Init and UpdateMesh are overloaded, so the casts are needed to say which overload each entry
  // means.
  r.operation("Init", static_cast<void (MeshSprite::*)()>(&MeshSprite::Init))
      .operation("Init",
                 static_cast<void (MeshSprite::*)(float, float, Mode, std::shared_ptr<Texture>)>(
                     &MeshSprite::Init))
      .operation("setMaterialMainTex", &MeshSprite::setMaterialMainTex)
      .operation("setMeshMode", &MeshSprite::setMeshMode)
      .operation("selectDefaultTex", &MeshSprite::selectDefaultTex)
      .operation("Clear", &MeshSprite::Clear)
      .operation("UpdateMesh",
                 static_cast<void (MeshSprite::*)(const std::string&)>(&MeshSprite::UpdateMesh))
      .operation("UpdateMesh", static_cast<void (MeshSprite::*)()>(&MeshSprite::UpdateMesh));
}

namespace {

// Assets are named by their path; catalogue names are the bare file names.
std::string_view objectName(const Asset& asset) {
  // "Resources/Frame/Gold" gives "Gold"; a name without a slash is returned whole. The result is a
  // view, not a copy.
  std::string_view name = asset.name();
  auto slash = name.rfind('/');
  return slash == std::string_view::npos ? name : name.substr(slash + 1);
}

// A non-finite size would turn every vertex into NaN; it builds as 0.
float buildable(float size) {
  return std::isfinite(size) ? size : 0.0f;
}

// The texture has borders to slice along and a size to divide by.
bool sliceable(const MeshSpriteData& d) {
  // A single border below 1 is enough to make UpdateMesh fall back to the plain quad.
  return d.LeftBorder >= 1 && d.RightBorder >= 1 && d.BottomBorder >= 1 && d.TopBorder >= 1 &&
         d.texWidth > 0 && d.texHeight > 0;
}

constexpr const char* kNoTiledWarning =
    "this Texture not support Tiled sliced type,please edit it in the SpriteMaker perfab!";
constexpr const char* kNoNineWarning =
    "this Texture not support Nine Sliced sliced type,please edit it in the SpriteMaker perfab!";

}  // namespace

void MeshSprite::wake() {
  requireCompanions();
}

// The sprite cannot work without both, and the engine has no notion of
// required companions, so the sprite adds whichever is missing.
void MeshSprite::requireCompanions() {
  if (!getComponent<MeshFilter>()) sceneObject().addComponent<MeshFilter>();
  if (!getComponent<MeshRenderer>()) sceneObject().addComponent<MeshRenderer>();
}

MeshFilter& MeshSprite::meshFilter() {
  // Checked on each call and not just in wake(), because the reference below needs the component
  // to be there.
  requireCompanions();
  return *getComponent<MeshFilter>();
}

MeshRenderer& MeshSprite::meshRenderer() {
  requireCompanions();
  return *getComponent<MeshRenderer>();
}

std::shared_ptr<Material> MeshSprite::viewMaterial() const {
  // Looking must not change the sprite, so a missing renderer gives null here instead of being
  // added.
  auto* renderer = getComponent<MeshRenderer>();
  return renderer ? renderer->sharedMaterial() : nullptr;
}

std::shared_ptr<Material> MeshSprite::material() {
  return meshRenderer().material();
}

// --- properties ---

void MeshSprite::meshSpriteMaker(std::shared_ptr<MeshSpriteMaker> maker) {
  if (!maker) {
    m_MeshSpriteData = nullptr;
    m_MeshSpriteMaker = nullptr;
    mainTexture(nullptr);
    Clear();
    return;
  }
  // The new maker is kept even if the check below returns early; the data, texture and mesh then
  // stay as they were.
  m_MeshSpriteMaker = maker;
  // Without a first entry there is nothing to switch to either.
  if (maker->textureList().empty() || maker->items().empty() || !maker->items().front()) {
    Log::warning("The MeshMaker Perfab have null item,Please Edit it!");
    return;
  }
  // Texture and entry are both taken by position, the first of each list, and are not matched by
  // name.
  mainTexture(maker->textureList().front());
  auto data = maker->items().front();
  m_MeshSpriteData = data;
  // Must be set before UpdateMesh, which chooses the builder by m_MeshMode and not by the entry's
  // own mode.
  m_MeshMode = data->Mode;
  UpdateMesh(data);
}

void MeshSprite::Width(float width) {
  // Stored first, so the new width counts for later builds even when nothing can be built now.
  m_MeshWidth = width;
  if (auto data = m_MeshSpriteData) {
    UpdateMesh(data);
    return;
  }
  auto texture = mainTexture();
  if (!texture) return;
  // Without a current entry, the texture on the material names the one to use. The mode is left as
  // it is.
  auto data = getItemDataByName(std::string(objectName(*texture)));
  m_MeshSpriteData = data;
  if (data) UpdateMesh(data);
}

void MeshSprite::Height(float height) {
  m_MeshHeight = height;
  if (auto data = m_MeshSpriteData) {
    UpdateMesh(data);
    return;
  }
  auto texture = mainTexture();
  if (!texture) return;
  auto data = getItemDataByName(std::string(objectName(*texture)));
  m_MeshSpriteData = data;
  if (!data) {
    Log::info("texture is null");
    return;
  }
  UpdateMesh(data);
}

void MeshSprite::meshMode(Mode mode) {
  Mode old = m_MeshMode;
  m_MeshMode = mode;
  if (auto data = m_MeshSpriteData) {
    // An entry supports its own mode and the simpler ones: tiled allows all three, nine-sliced
    // allows itself and DEFAULT, and DEFAULT allows neither sliced mode. Asking a NINE_SLICED
    // entry for TILED_SLICED restores the old mode and leaves the mesh alone.
    Mode supported = data->Mode;
    if ((supported == Mode::NINE_SLICED || supported == Mode::DEFAULT) &&
        mode == Mode::TILED_SLICED) {
      m_MeshMode = old;
      Log::warning(kNoTiledWarning);
      return;
    }
    if (supported == Mode::DEFAULT && mode == Mode::NINE_SLICED) {
      m_MeshMode = old;
      Log::warning(kNoNineWarning);
      return;
    }
    UpdateMesh(data);
    return;
  }
  // With no entry to check against, the requested mode is kept even if the lookup finds nothing.
  auto texture = mainTexture();
  if (!texture) {
    Log::info("texture is null");
    return;
  }
  auto data = getItemDataByName(std::string(objectName(*texture)));
  m_MeshSpriteData = data;
  if (data) UpdateMesh(data);
}

std::shared_ptr<Texture> MeshSprite::mainTexture() {
  // Reading also updates m_MainTexture from the material. A texture that Init only remembered is
  // replaced here by what the material shows, or by null without a material.
  auto shown = viewMaterial();
  m_MainTexture = shown ? shown->mainTexture() : nullptr;
  return m_MainTexture;
}

void MeshSprite::mainTexture(std::shared_ptr<Texture> texture) {
  // The test looks at the shared material, while the write goes to the renderer's own. Without a
  // material the texture is only remembered.
  if (viewMaterial()) material()->setMainTexture(texture);
  m_MainTexture = std::move(texture);
}

std::string MeshSprite::SpriteName() const {
  // Read from the current entry, not from m_SpriteName: after a name the catalogue lacks, this
  // returns an empty string.
  return m_MeshSpriteData ? m_MeshSpriteData->name : std::string();
}

void MeshSprite::SpriteName(const std::string& name) {
  m_SpriteName = name;
  if (name.empty()) {
    // Only the mesh goes. The entry and texture stay, so setting Width or Height afterwards builds
    // the mesh again.
    Clear();
    return;
  }
  auto data = getItemDataByName(name);
  m_MeshSpriteData = data;
  // Done before the entry is checked: a name with a texture but no entry changes the picture on
  // the old mesh, and a name with neither puts null on the material.
  setMaterialMainTex(getTextureByName(name));
  if (!data) return;
  m_MeshMode = data->Mode;
  UpdateMesh(data);
}

// --- operations ---

void MeshSprite::Init(float width, float height, Mode mode, std::shared_ptr<Texture> tex) {
  // Nothing is built and the material is not touched; these values wait for a later build.
  m_MeshWidth = width;
  m_MeshHeight = height;
  m_MeshMode = mode;
  m_MainTexture = std::move(tex);
}

void MeshSprite::setMaterialMainTex(std::shared_ptr<Texture> tex) {
  m_MainTexture = tex;
  // A renderer without a material has nowhere to show it.
  if (viewMaterial()) material()->setMainTexture(std::move(tex));
}

void MeshSprite::selectDefaultTex() {
  if (!m_MeshSpriteMaker) return;
  auto textures = m_MeshSpriteMaker->textureList();
  // The loop does not stop at the first hit, so the last non-null texture stays: from A, null, B
  // the result is B.
  for (auto& texture : textures) {
    if (texture) mainTexture(texture);
  }
}

void MeshSprite::Clear() {
  // The entry, size and vertex arrays are kept; just the filter's mesh is dropped.
  MeshFilter& filter = meshFilter();
  if (filter.mesh) filter.mesh = nullptr;
}

void MeshSprite::resize(float width, float height) {
  m_MeshWidth = width;
  m_MeshHeight = height;
  MeshFilter& filter = meshFilter();
  // A cleared sprite stays cleared: unlike Width and Height, this rebuilds only when a mesh is on
  // show. Both sizes are stored first, so one build covers both.
  if (filter.mesh && m_MeshSpriteData) UpdateMesh(m_MeshSpriteData);
}

void MeshSprite::UpdateMesh(const std::string& texName) {
  // An unknown name leaves the entry, mode and mesh untouched.
  auto data = getItemDataByName(texName);
  if (!data) {
    Log::info("currieng mesh data is null");
    return;
  }
  m_MeshSpriteData = data;
  m_MeshMode = data->Mode;
  UpdateMesh(data);
}

void MeshSprite::UpdateMesh() {
  auto shown = viewMaterial();
  auto texture = shown ? shown->mainTexture() : nullptr;
  // No texture on the material: there is no entry named like it either.
  auto data = texture ? getItemDataByName(std::string(objectName(*texture))) : nullptr;
  if (!data) {
    Log::info("current mesh data is null");
    return;
  }
  // The entry can lower the current mode but not raise it, whereas UpdateMesh(name) takes the
  // entry's mode outright. This relies on the numeric order of the enum's values.
  if (static_cast<int>(data->Mode) < static_cast<int>(m_MeshMode)) m_MeshMode = data->Mode;
  m_MeshSpriteData = data;
  UpdateMesh(data);
}

// --- lookups: the last match wins; empty entries and slots match nothing ---

std::shared_ptr<MeshSpriteData> MeshSprite::getItemDataByName(const std::string& name) const {
  if (!m_MeshSpriteMaker) {
    Log::info("curreing list is length is null" + name);
    return nullptr;
  }
  std::shared_ptr<MeshSpriteData> found;
  for (auto& item : m_MeshSpriteMaker->items()) {
    if (item && item->name == name) found = item;
  }
  return found;
}

std::shared_ptr<Texture> MeshSprite::getTextureByName(const std::string& name) const {
  if (!m_MeshSpriteMaker) {
    Log::info("curreing list is length is null" + name);
    return nullptr;
  }
  std::shared_ptr<Texture> found;
  for (auto& texture : m_MeshSpriteMaker->textureList()) {
    // Texture names are paths and the wanted name is bare, so the folder part is cut off before
    // comparing.
    if (texture && objectName(*texture) == name) found = texture;
  }
  return found;
}

// --- builders ---

void MeshSprite::UpdateMesh(const std::shared_ptr<MeshSpriteData>& data) {
  // Callers settle m_MeshMode beforehand. The plain quad needs no entry, so DEFAULT builds even
  // when data is null.
  switch (m_MeshMode) {
    case Mode::DEFAULT:
      UpdateDefaultMesh();
      break;
    case Mode::NINE_SLICED:
      // An entry that cannot be sliced gets the quad. A null entry goes on to the sliced builder,
      // which returns at once and leaves the mesh as it is.
      if (data && !sliceable(*data))
        UpdateDefaultMesh();
      else
        UpdateSlicedMesh(data);
      break;
    case Mode::TILED_SLICED:
      if (data && !sliceable(*data))
        UpdateDefaultMesh();
      else
        UpdateSlicedTileMeshSuper(data);
      break;
    default:
      break;  // NONE: the current mesh stays
  }
}

void MeshSprite::show(SpriteMesh built) {
  // A new mesh for each build, so a holder of the previous one does not see it change.
  auto mesh = std::make_shared<Mesh>();
  meshFilter().mesh = mesh;
  // Must run before the moves below, which take the arrays out of built.
  built.writeTo(*mesh);
  verticesArr = std::move(built.vertices);
  uvsArr = std::move(built.uvs);
  traingVerArr = std::move(built.triangles);
}

void MeshSprite::UpdateDefaultMesh() {
  // Only the build sees the cleaned size; the members keep the value they were given.
  float w = buildable(m_MeshWidth), h = buildable(m_MeshHeight);
  SpriteMesh quad;
  // Corner order is bottom left, bottom right, top left, top right, and the uvs below follow it.
  // The loop then centres the quad on the origin: 4 by 2 runs from (-2, -1) to (2, 1).
  quad.vertices = {{0, 0, 0}, {w, 0, 0}, {0, h, 0}, {w, h, 0}};
  for (auto& v : quad.vertices) v -= glm::vec3(w * 0.5f, h * 0.5f, 0);
  quad.uvs = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  // Both triangles share the diagonal from 0 to 3 and wind the same way, clockwise with x to the
  // right and y up. Reversing one would make it face the other way.
  quad.triangles = {0, 2, 3, 0, 3, 1};
  show(std::move(quad));
}

// The border fractions stay in the dump until the next sliced build.
void MeshSprite::storeBorders(const SliceBorders& borders) {
  subHorWidth = borders.middleWidth;
  horTopHeight = borders.top;
  horBottomHeight = borders.bottom;
  subVerHeight = borders.middleHeight;
  verLeftWidth = borders.left;
  verRightWidth = borders.right;
}

void MeshSprite::UpdateSlicedMesh(const std::shared_ptr<MeshSpriteData>& data) {
  if (!data) return;
  // UpdateMesh has already sent entries without usable borders or texture size to the plain quad.
  SliceBorders borders = SliceBorders::of(*data);
  storeBorders(borders);
  show(nineSlicedMesh(buildable(m_MeshWidth), buildable(m_MeshHeight), borders));
}

void MeshSprite::UpdateSlicedTileMeshSuper(const std::shared_ptr<MeshSpriteData>& data) {
  if (!data) return;
  SliceBorders borders = SliceBorders::of(*data);
  storeBorders(borders);
  TiledSlicedMesh built = tiledSlicedMesh(buildable(m_MeshWidth), buildable(m_MeshHeight), borders);
  // The 4 are the grid lines a nine-slice has without repeats; each repeat adds one to the count.
  // A later quad or nine-sliced build leaves these tiling numbers as they are.
  verticesWidthNo = built.columns.repeats + 4;
  fAdjustValueX = built.columns.fraction;
  isAdjustForX = built.columns.mirrored;
  verticesHeightNo = built.rows.repeats + 4;
  fAdjustValueY = built.rows.fraction;
  isAdjustForY = built.rows.mirrored;
  // Worked out from the two counts, not read from the mesh. With 3 column and 2 row repeats the
  // counts are 7 and 6, giving 4 * 13 - 16 = 36; without repeats it is 4 * 8 - 16 = 16, a 4 by 4
  // grid.
  VerticeArrLength = 4 * (verticesWidthNo + verticesHeightNo) - 16;
  show(std::move(built.mesh));
}

}  // namespace zindelo
