/*
 * Keeps a mesh of textured quads in step with a text, its font and its settings. refresh runs on
 * wake, on enable, on every tick and from the setters once awake: it updates the cached layout,
 * follows the font's atlas event and rewrites the mesh only if something it shows has changed. The
 * layout is cached under a key of everything it depends on, including the atlas generation. When
 * another text re-packs the atlas, onAtlasRebuilt takes a shorter way and rereads just the texture
 * coordinates.
 */
#include "platform/text/TextMesh.h"

#include <string>
#include <vector>

#include "platform/core/AssetLibrary.h"
#include "platform/core/EngineContext.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Utf8.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace zindelo {

namespace {

// Pixels per em glyphs are rasterised at for a font size.
int rasterSize(int fontSize) {
  // Font sizes share three raster sizes, so sizes 65 to 128 all use the same 128-pixel glyphs.
  // Above 256 the glyphs are scaled up.
  if (fontSize <= 64) return 64;
  if (fontSize <= 128) return 128;
  return 256;
}

}  // namespace

// Fields are bound to the members themselves, so a write through one runs no setter; the next
// refresh picks it up by comparing the key and colour. The Text and Color properties go through
// the setters.
ZINDELO_REGISTER(TextMesh) {
  r.field("text", &TextMesh::text_)
      .field("font", &TextMesh::font_)
      .field("fontSize", &TextMesh::fontSize_)
      .field("characterSize", &TextMesh::characterSize_)
      .field("lineSpacing", &TextMesh::lineSpacing_)
      .field("anchor", &TextMesh::anchor_)
      .field("alignment", &TextMesh::alignment_)
      .field("color", &TextMesh::color_)
      .property("Text", &TextMesh::text, &TextMesh::setText)
      .property("Color", &TextMesh::color, &TextMesh::setColor)
      .property("BoundsCenter", [](const TextMesh& t) { return t.bounds().center(); })
      .property("BoundsSize", [](const TextMesh& t) { return t.bounds().size(); });
}

// Before wake a setter only stores its value, and the refresh in wake builds from whatever is set
// by then. The other setters work the same way.
void TextMesh::setText(std::string text) {
  text_ = std::move(text);
  if (awake_) refresh();
}

void TextMesh::setFont(std::shared_ptr<Font> font) {
  font_ = std::move(font);
  if (awake_) refresh();
}

void TextMesh::setFontSize(int size) {
  fontSize_ = size;
  if (awake_) refresh();
}

void TextMesh::setCharacterSize(float size) {
  characterSize_ = size;
  if (awake_) refresh();
}

void TextMesh::setLineSpacing(float spacing) {
  lineSpacing_ = spacing;
  if (awake_) refresh();
}

void TextMesh::setAnchor(TextAnchor anchor) {
  anchor_ = anchor;
  if (awake_) refresh();
}

void TextMesh::setAlignment(TextAlignment alignment) {
  alignment_ = alignment;
  if (awake_) refresh();
}

void TextMesh::setColor(const Color& color) {
  color_ = color;
  if (awake_) refresh();
}

// An assigned font wins, and the built-in one is then not loaded. The result is null when neither
// is available, which layout and attachRenderer allow for.
std::shared_ptr<Font> TextMesh::usedFont() const {
  if (font_) return font_;
  // Asked once: a missing built-in font is reported once, not every frame. In
  // a scene it comes from the scene's assets, so it shares its atlas with
  // everything else there that names "Arial.ttf".
  if (!builtIn_ && !builtInMissing_) {
    if (scene()) {
      auto loaded = context().assets().tryLoad<Font>(Font::kBuiltInName);
      if (!loaded) Log::error("TextMesh on '" + sceneObject().path() + "': " + loaded.error());
      builtIn_ = std::move(loaded).valueOr(nullptr);
    } else {
      builtIn_ = Font::builtIn();
    }
    builtInMissing_ = !builtIn_;
  }
  return builtIn_;
}

TextLayout::Settings TextMesh::layoutSettings() const {
  // A font size of zero or less means the default size.
  const int size = fontSize_ > 0 ? fontSize_ : Font::kDefaultSize;
  TextLayout::Settings settings;
  settings.pixelSize = rasterSize(size);
  // em comes from the font size itself, not the raster size: size 100 is drawn from 128-pixel
  // glyphs but laid out as 100.
  settings.em = kEmPerFontSize * static_cast<float>(size) * characterSize_;
  settings.lineSpacing = lineSpacing_;
  settings.anchor = anchor_;
  settings.alignment = alignment_;
  return settings;
}

// Colour is left out because it changes only vertex colours; refresh compares it separately. A new
// setting that affects the layout must get into this key, or changing it would leave the old
// layout in place.
TextMesh::LayoutKey TextMesh::currentKey() const {
  LayoutKey key{text_, usedFont(), layoutSettings(), 0};
  if (key.font) key.atlasGeneration = key.font->atlasGeneration();
  return key;
}

const TextLayout& TextMesh::layout() const {
  LayoutKey key = currentKey();
  if (layoutKey_ && *layoutKey_ == key) return layout_;
  if (key.font) {
    // Rasterising glyphs here can re-pack the atlas and call onAtlasRebuilt on this very object;
    // the flag makes it return while layout_ is being replaced.
    laying_ = true;
    const std::u32string text = Utf8::decode(text_);
    TextLayout::requestGlyphs(*key.font, text, key.settings);
    layout_ = TextLayout::build(*key.font, text, key.settings);
    laying_ = false;
    // The layout may have grown the atlas itself; its coordinates are of the atlas as it is now.
    key.atlasGeneration = key.font->atlasGeneration();
  } else {
    layout_ = {};
  }
  layoutKey_ = std::move(key);
  return layout_;
}

Bounds TextMesh::bounds() const {
  return layout().bounds();
}

void TextMesh::wake() {
  awake_ = true;
  refresh();
}

void TextMesh::enable() {
  refresh();
}

void TextMesh::tick() {
  refresh();
}

// Unsubscribes, so the font's event does not call into a destroyed object.
void TextMesh::destroyed() {
  follow(nullptr);
}

// layout() always leaves layoutKey_ set, which the lines after it and writeMesh depend on. The
// filter is checked too, so a removed MeshFilter or a swapped mesh is put right on the next
// refresh.
void TextMesh::refresh() {
  layout();
  follow(layoutKey_->font);
  auto* filter = getComponent<MeshFilter>();
  if (meshKey_ == layoutKey_ && meshColor_ == color_ && filter && filter->mesh == mesh_) return;
  writeMesh();
}

void TextMesh::writeMesh() {
  if (!mesh_) mesh_ = std::make_shared<Mesh>("TextMesh " + sceneObject().name());
  auto* filter = getComponent<MeshFilter>();
  if (!filter) filter = sceneObject().addComponent<MeshFilter>();
  filter->mesh = mesh_;
  attachRenderer(layoutKey_->font);

  const auto& quads = layout_.quads();
  std::vector<glm::vec3> vertices;
  std::vector<glm::vec2> uv;
  std::vector<std::uint32_t> triangles;
  vertices.reserve(quads.size() * 4);
  uv.reserve(quads.size() * 4);
  triangles.reserve(quads.size() * 6);
  for (const TextLayout::Quad& q : quads) {
    // Each quad has four vertices of its own, counted from its bottom-left corner. The second quad
    // starts at 4, so its triangles are 4, 6, 5 and 4, 7, 6.
    const auto first = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(), {{q.min.x, q.min.y, 0},
                                     {q.max.x, q.min.y, 0},
                                     {q.max.x, q.max.y, 0},
                                     {q.min.x, q.max.y, 0}});
    uv.insert(uv.end(), {q.uvMin, {q.uvMax.x, q.uvMin.y}, q.uvMax, {q.uvMin.x, q.uvMax.y}});
    // The winding of Mesh::quad(): front faces toward -z.
    for (std::uint32_t i : {0u, 2u, 1u, 0u, 3u, 2u}) triangles.push_back(first + i);
  }
  mesh_->clear();
  mesh_->setVertices(std::move(vertices));
  mesh_->setUv(std::move(uv));
  // The count is read from the mesh because the local vector has been moved from.
  mesh_->setColors(std::vector<glm::vec4>(mesh_->vertices().size(),
                                          glm::vec4(color_.r, color_.g, color_.b, color_.a)));
  mesh_->setTriangles(std::move(triangles));
  // Records what the mesh now shows, so refresh can skip the rewrite until the key or colour
  // differs.
  meshKey_ = layoutKey_;
  meshColor_ = color_;
}

void TextMesh::attachRenderer(const std::shared_ptr<Font>& font) {
  auto* renderer = getComponent<MeshRenderer>();
  if (!renderer) renderer = sceneObject().addComponent<MeshRenderer>();
  // Once this font is recorded, any material the renderer has is left alone, so one assigned by
  // hand survives later rewrites.
  if (!font || (rendererFont_.lock() == font && renderer->sharedMaterial())) return;
  std::shared_ptr<Material> current = renderer->sharedMaterial();
  std::shared_ptr<Font> previous = rendererFont_.lock();
  // The font's material goes in only where there is none or where this component had put the
  // previous one. A material that shows neither font's atlas stays unchanged.
  if (!current || current == rendererMaterial_.lock()) {
    renderer->setSharedMaterial(font->material());
  } else if (previous && current->mainTexture() == previous->texture()) {
    // The renderer's own copy of the old font's material: keep it, show the new atlas.
    current->setMainTexture(font->texture());
  }
  rendererFont_ = font;
  rendererMaterial_ = font->material();
}

// At most one font is followed at a time; calling this again with the same font does not subscribe
// twice.
void TextMesh::follow(const std::shared_ptr<Font>& font) {
  if (followed_ == font) return;
  if (followed_) followed_->atlasRebuilt().remove(Delegate<>(this, &TextMesh::onAtlasRebuilt));
  followed_ = font;
  if (followed_) followed_->atlasRebuilt().add(Delegate<>(this, &TextMesh::onAtlasRebuilt));
}

void TextMesh::onAtlasRebuilt() {
  // Another text grew the atlas: only texture coordinates moved, and the mesh
  // must follow before the next draw, which may come before this object's next tick.
  if (laying_ || !layoutKey_ || !layoutKey_->font) return;
  layout_.refreshUv(*layoutKey_->font);
  // With the new generation in the key, the next layout() finds its cache valid and does not lay
  // the text out again.
  layoutKey_->atlasGeneration = layoutKey_->font->atlasGeneration();
  // There is no mesh before the first writeMesh, which will then use the refreshed coordinates.
  if (mesh_) writeMesh();
}

}  // namespace zindelo
