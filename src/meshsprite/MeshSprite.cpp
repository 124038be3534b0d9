#include "meshsprite/MeshSprite.h"

#include <array>
#include <cmath>
#include <string_view>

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
  return d.LeftBorder >= 1 && d.RightBorder >= 1 && d.BottomBorder >= 1 && d.TopBorder >= 1 &&
         d.texWidth > 0 && d.texHeight > 0;
}

// (texWidth - RightBorder - LeftBorder) and its like, without int overflow.
float pixelFraction(std::int64_t pixels, std::int32_t of) {
  return static_cast<float>(pixels) / static_cast<float>(of);
}

// Two triangles per cell of the 4 x 4 vertex grid, row by row from the bottom.
constexpr std::array<std::int32_t, 54> kNineSlicedTriangles = {
    0, 4,  5,  0, 5,  1, 1, 5,  6,  1, 6,  2,  2,  6,  7,  2,  7,  3,
    4, 8,  9,  4, 9,  5, 5, 9,  10, 5, 10, 6,  6,  10, 11, 6,  11, 7,
    8, 12, 13, 8, 13, 9, 9, 13, 14, 9, 14, 10, 10, 14, 15, 10, 15, 11};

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
  requireCompanions();
  return *getComponent<MeshFilter>();
}

MeshRenderer& MeshSprite::meshRenderer() {
  requireCompanions();
  return *getComponent<MeshRenderer>();
}

std::shared_ptr<Material> MeshSprite::viewMaterial() const {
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
  m_MeshSpriteMaker = maker;
  // Without a first entry there is nothing to switch to either.
  if (maker->textureList().empty() || maker->items().empty() || !maker->items().front()) {
    Log::warning("The MeshMaker Perfab have null item,Please Edit it!");
    return;
  }
  mainTexture(maker->textureList().front());
  auto data = maker->items().front();
  m_MeshSpriteData = data;
  m_MeshMode = data->Mode;
  UpdateMesh(data);
}

void MeshSprite::Width(float width) {
  m_MeshWidth = width;
  if (auto data = m_MeshSpriteData) {
    UpdateMesh(data);
    return;
  }
  auto texture = mainTexture();
  if (!texture) return;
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
  auto shown = viewMaterial();
  m_MainTexture = shown ? shown->mainTexture() : nullptr;
  return m_MainTexture;
}

void MeshSprite::mainTexture(std::shared_ptr<Texture> texture) {
  if (viewMaterial()) material()->setMainTexture(texture);
  m_MainTexture = std::move(texture);
}

std::string MeshSprite::SpriteName() const {
  return m_MeshSpriteData ? m_MeshSpriteData->name : std::string();
}

void MeshSprite::SpriteName(const std::string& name) {
  m_SpriteName = name;
  if (name.empty()) {
    Clear();
    return;
  }
  auto data = getItemDataByName(name);
  m_MeshSpriteData = data;
  setMaterialMainTex(getTextureByName(name));
  if (!data) return;
  m_MeshMode = data->Mode;
  UpdateMesh(data);
}

// --- operations ---

void MeshSprite::Init(float width, float height, Mode mode, std::shared_ptr<Texture> tex) {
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
  for (auto& texture : textures) {
    if (texture) mainTexture(texture);
  }
}

void MeshSprite::Clear() {
  MeshFilter& filter = meshFilter();
  if (filter.mesh) filter.mesh = nullptr;
}

void MeshSprite::UpdateMesh(const std::string& texName) {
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
    if (texture && objectName(*texture) == name) found = texture;
  }
  return found;
}

// --- builders ---

void MeshSprite::UpdateMesh(const std::shared_ptr<MeshSpriteData>& data) {
  switch (m_MeshMode) {
    case Mode::DEFAULT:
      UpdateDefaultMesh();
      break;
    case Mode::NINE_SLICED:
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

std::shared_ptr<Mesh> MeshSprite::newMesh() {
  auto mesh = std::make_shared<Mesh>();
  meshFilter().mesh = mesh;
  return mesh;
}

void MeshSprite::finishMesh(Mesh& mesh) {
  if (!verticesArr.empty()) mesh.setVertices(verticesArr);
  if (!uvsArr.empty()) mesh.setUv(uvsArr);
  if (!traingVerArr.empty()) mesh.setTriangles({traingVerArr.begin(), traingVerArr.end()});
  mesh.recalculateNormals();
}

void MeshSprite::UpdateDefaultMesh() {
  float w = buildable(m_MeshWidth), h = buildable(m_MeshHeight);
  auto mesh = newMesh();
  verticesArr = {{0, 0, 0}, {w, 0, 0}, {0, h, 0}, {w, h, 0}};
  for (auto& v : verticesArr) v -= glm::vec3(w * 0.5f, h * 0.5f, 0);
  uvsArr = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  traingVerArr = {0, 2, 3, 0, 3, 1};
  finishMesh(*mesh);
}

void MeshSprite::computeBorderFractions(const MeshSpriteData& d) {
  subHorWidth = pixelFraction(std::int64_t{d.texWidth} - d.RightBorder - d.LeftBorder, d.texWidth);
  horTopHeight = pixelFraction(d.TopBorder, d.texHeight);
  horBottomHeight = pixelFraction(d.BottomBorder, d.texHeight);
  subVerHeight =
      pixelFraction(std::int64_t{d.texHeight} - d.TopBorder - d.BottomBorder, d.texHeight);
  verLeftWidth = pixelFraction(d.LeftBorder, d.texWidth);
  verRightWidth = pixelFraction(d.RightBorder, d.texWidth);
}

void MeshSprite::UpdateSlicedMesh(const std::shared_ptr<MeshSpriteData>& data) {
  if (!data) return;
  computeBorderFractions(*data);
  auto mesh = newMesh();
  float w = buildable(m_MeshWidth), h = buildable(m_MeshHeight);
  float vl = verLeftWidth, vr = verRightWidth, ht = horTopHeight, hb = horBottomHeight;
  // Too small for both borders: they shrink in proportion and the middle
  // vanishes, rather than the columns crossing and the middle folding over.
  float left = vl, right = vr, low = ht, high = hb;
  if (w < vl + vr) {
    float s = w / (vl + vr);
    left = vl * s;
    right = vr * s;
  }
  if (h < ht + hb) {
    float s = h / (ht + hb);
    low = ht * s;
    high = hb * s;
  }
  const float xs[4] = {0, left, w - right, w};
  const float ys[4] = {0, low, h - high, h};
  const float us[4] = {0, vl, 1 - vr, 1};
  const float vs[4] = {0, ht, 1 - hb, 1};
  verticesArr.clear();
  uvsArr.clear();
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      verticesArr.push_back({xs[c] - w * 0.5f, ys[r] - h * 0.5f, 0});
      uvsArr.push_back({us[c], vs[r]});
    }
  }
  traingVerArr.assign(kNineSlicedTriangles.begin(), kNineSlicedTriangles.end());
  finishMesh(*mesh);
}

MeshSprite::AxisLines MeshSprite::layoutAxis(float extent, float nearBorder, float farBorder,
                                             float repeatLength) {
  AxisLines axis;
  float d = extent, b1 = nearBorder, b2 = farBorder, c = repeatLength;
  float nearAt = b1, farAt = b2, step = c;
  int n = 1;
  float f = 0;
  float room = (d - b1) - b2;
  if (c > 0 && room > 0) {
    float q = room / c;
    if (q > static_cast<float>(kMaxRepeats)) {
      n = kMaxRepeats;
      step = room / static_cast<float>(n);
    } else {
      n = static_cast<int>(std::ceil(q));
      f = q - std::floor(q);
    }
  } else if (room < 0) {
    // No room for both borders: they shrink in proportion around one empty repeat.
    float s = d / (b1 + b2);
    nearAt = b1 * s;
    farAt = b2 * s;
  }
  // Otherwise (exactly the borders, or no middle strip in the texture to
  // repeat) one repeat spans the middle, stretched like a nine-sliced edge.
  axis.repeats = n;
  axis.fraction = f;
  axis.mirrored = n % 2 == 0;
  auto lines = static_cast<std::size_t>(n + 4);
  axis.position.resize(lines);
  axis.coord.resize(lines);
  auto repeatEnd = [&](int k) { return k % 2 == 1 ? b1 : 1 - b2; };
  axis.position[0] = 0;
  axis.coord[0] = 0;
  axis.position[1] = nearAt;
  axis.coord[1] = b1;
  for (int k = 2; k <= n; ++k) {
    axis.position[static_cast<std::size_t>(k)] = nearAt + step * static_cast<float>(k - 1);
    axis.coord[static_cast<std::size_t>(k)] = repeatEnd(k);
  }
  auto last = static_cast<std::size_t>(n + 1);
  axis.position[last] = d - farAt;
  axis.coord[last] = f > 0 ? b1 + (1 - b1 - b2) * (axis.mirrored ? 1 - f : f) : repeatEnd(n + 1);
  axis.position[last + 1] = d - farAt;
  axis.coord[last + 1] = 1 - b2;
  axis.position[last + 2] = d;
  axis.coord[last + 2] = 1;
  return axis;
}

void MeshSprite::UpdateSlicedTileMeshSuper(const std::shared_ptr<MeshSpriteData>& data) {
  if (!data) return;
  computeBorderFractions(*data);
  auto mesh = newMesh();
  isAdjustForX = false;
  isAdjustForY = false;
  columns_ = layoutAxis(buildable(m_MeshWidth), verLeftWidth, verRightWidth, subHorWidth);
  rows_ = layoutAxis(buildable(m_MeshHeight), horTopHeight, horBottomHeight, subVerHeight);
  verticesWidthNo = columns_.repeats + 4;
  fAdjustValueX = columns_.fraction;
  isAdjustForX = columns_.mirrored;
  verticesHeightNo = rows_.repeats + 4;
  fAdjustValueY = rows_.fraction;
  isAdjustForY = rows_.mirrored;
  VerticeArrLength = 4 * (verticesWidthNo + verticesHeightNo) - 16;
  createVerticeSuper();
  createTrianglesSuper();
  CreateUVSuper();
  finishMesh(*mesh);
}

namespace {

// The edge ring in block order: rows 0 and 1 whole, the middle rows' two
// outer columns on each side, the top two rows whole.
template <class Visit>
void eachRingVertex(int wn, int hn, Visit&& visit) {
  for (int ry = 0; ry < 2; ++ry) {
    for (int cx = 0; cx < wn; ++cx) visit(cx, ry);
  }
  for (int ry = 2; ry <= hn - 3; ++ry) {
    for (int cx : {0, 1, wn - 2, wn - 1}) visit(cx, ry);
  }
  for (int ry = hn - 2; ry < hn; ++ry) {
    for (int cx = 0; cx < wn; ++cx) visit(cx, ry);
  }
}

}  // namespace

void MeshSprite::createVerticeSuper() {
  float halfW = columns_.position.back() * 0.5f, halfH = rows_.position.back() * 0.5f;
  verticesArr.clear();
  verticesArr.reserve(static_cast<std::size_t>(VerticeArrLength));
  eachRingVertex(verticesWidthNo, verticesHeightNo, [&](int cx, int ry) {
    verticesArr.push_back({columns_.position[static_cast<std::size_t>(cx)],
                           rows_.position[static_cast<std::size_t>(ry)], 0});
  });
  for (auto& v : verticesArr) v -= glm::vec3(halfW, halfH, 0);
}

void MeshSprite::CreateUVSuper() {
  uvsArr.clear();
  uvsArr.reserve(static_cast<std::size_t>(VerticeArrLength));
  eachRingVertex(verticesWidthNo, verticesHeightNo, [&](int cx, int ry) {
    uvsArr.push_back(
        {columns_.coord[static_cast<std::size_t>(cx)], rows_.coord[static_cast<std::size_t>(ry)]});
  });
}

void MeshSprite::createTrianglesSuper() {
  const std::int32_t wn = verticesWidthNo, hn = verticesHeightNo;
  const std::int32_t base = 2 * wn + 4 * (hn - 4);
  traingVerArr.clear();
  traingVerArr.reserve(static_cast<std::size_t>(3 * (4 * (wn + hn) - 18)));
  auto cell = [this](std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) {
    traingVerArr.insert(traingVerArr.end(), {a, b, c, a, c, d});
  };
  for (std::int32_t cx = 0; cx <= wn - 2; ++cx) cell(cx, wn + cx, wn + cx + 1, cx + 1);
  for (std::int32_t cx = 0; cx <= wn - 2; ++cx) {
    cell(base + cx, base + cx + wn, base + cx + wn + 1, base + cx + 1);
  }
  cell(wn, 2 * wn, 2 * wn + 1, wn + 1);
  cell(2 * wn - 2, 2 * wn + 2, 2 * wn + 3, 2 * wn - 1);
  for (std::int32_t j = 0; j <= hn - 6; ++j) {
    std::int32_t d = 2 * wn + 4 * j;
    cell(d, d + 4, d + 5, d + 1);
  }
  for (std::int32_t j = 0; j <= hn - 6; ++j) {
    std::int32_t d = 2 * wn + 4 * j;
    cell(d + 2, d + 6, d + 7, d + 3);
  }
  const std::int32_t p = wn + 1, q = 2 * wn + 4 * (hn - 5) + 1, s = base + wn - 3, t = 2 * wn - 2;
  traingVerArr.insert(traingVerArr.end(), {p, q, s, p, s, t});
}

}  // namespace zindelo
