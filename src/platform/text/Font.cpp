/*
 * Turns a font name into a file, opens it with FreeType, and draws glyphs on demand into an atlas
 * that is mirrored in a texture. Opening runs from locate() through fromFile() to the constructor.
 * Drawing runs from glyph() or requestCharacters() through rasterise() and render() into the
 * atlas, and syncTexture() then uploads the changes once per request. A FreeType face holds one
 * pixel size at a time, so the size must be set on it before render() is called. Cached glyphs
 * keep an atlas id instead of coordinates, because a re-pack moves bitmaps; withUv() works the
 * coordinates out on each read.
 */
#include "platform/text/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <vector>

#include "platform/core/AssetLibrary.h"
#include "platform/core/JsonDescription.h"
#include "platform/core/Log.h"
#include "platform/core/ResourcePath.h"
#include "platform/io/AppPaths.h"
#include "platform/io/FileSystem.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"
#include "platform/text/FontFallback.h"

namespace zindelo {

namespace {

// Serves both as the asset name the loader asks the library for and, with ".glsl" added, as the
// path material() reads under the assets root.
constexpr const char* kShaderName = "shaders/text";
constexpr int kInitialAtlasSize = 256;
constexpr int kMaxAtlasSize = 4096;

// Well-known names of fonts that are not free, mapped to the free fonts with
// the same metrics that stand in for them.
const std::map<std::string, std::string, std::less<>>& aliases() {
  static const std::map<std::string, std::string, std::less<>> table = {
      {"Arial.ttf", "LiberationSans-Regular.ttf"},
  };
  return table;
}

// Searched after assets/fonts/, in this order: the families scripts/setup installs first.
const std::vector<std::filesystem::path>& systemFontFolders() {
  static const std::vector<std::filesystem::path> folders = {
      "/usr/share/fonts/truetype/liberation",
      "/usr/share/fonts/truetype/dejavu",
      "/usr/share/fonts/truetype/noto",
      "/usr/share/fonts/opentype/noto",
      "/usr/share/fonts/truetype/font-awesome",
      "/usr/share/fonts/truetype",
      "/usr/share/fonts/opentype",
      "/usr/share/fonts"};
  return folders;
}

const std::vector<std::string>& fontExtensions() {
  // The empty extension comes first, so a name that already carries its extension is tried as
  // written.
  static const std::vector<std::string> extensions = {"", ".ttf", ".otf"};
  return extensions;
}

// FreeType's own error texts, from the table its header generates on request.
std::string freeTypeError(FT_Error error) {
#undef FTERRORS_H_
// The FreeType error header is a list of macro calls. Undefining its include guard lets it be
// included again here, and these three macros turn the list into the braced initialiser of
// `texts`.
#define FT_ERRORDEF(e, v, s) {v, s},
#define FT_ERROR_START_LIST {
#define FT_ERROR_END_LIST }
  static const struct {
    int code;
    const char* text;
  } texts[] =
#include FT_ERRORS_H
      ;
  for (const auto& entry : texts) {
    if (entry.code == error) return entry.text;
  }
  return "error " + std::to_string(error);
}

std::weak_ptr<Font>& builtInCache() {
  // Weak, so the cache does not keep the font alive: once the last holder lets go, the next
  // builtIn() opens it again.
  static std::weak_ptr<Font> cache;
  return cache;
}

// Font assets are named by file name, extension included: "DejaVuSans.ttf".
const bool registered = [] {
  // Runs during static initialisation; the constant exists only so that its initialiser makes this
  // call. The shader is loaded only for a font that opened, and a failure is passed on unchanged.
  AssetLibrary::registerLoader<Font>([](AssetLibrary& library, const std::string& name) {
    auto font = Font::open(name, library.root());
    if (font) (*font)->setShader(library.load<Shader>(kShaderName));
    return font;
  });
  return true;
}();

}  // namespace

// Owns one FreeType library and the single face opened in it, along with the file's bytes.
struct Font::Face {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  FileSystem::Bytes bytes;  // FreeType reads the face from here for its whole life
  int pixelSize = 0;        // the size last set on the face

  // The face belongs to the library, so it goes first. The bytes are still alive here, since
  // members are destroyed after this body. Null checks let a half-opened Face be dropped by
  // fromFile().
  ~Face() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
  // Skips the FreeType call when the size is already set. A failed call leaves `pixelSize` as it
  // was, so asking for that size again tries again. The initial 0 never matches a clamped size,
  // which is at least 1.
  bool setPixelSize(int size) {
    if (pixelSize == size) return true;
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size)) != 0) return false;
    pixelSize = size;
    return true;
  }
};

namespace {

// A bare file name ("Comfortaa-Bold.ttf") anywhere under the system font
// tree, where font packages keep their own subfolders.
std::optional<std::filesystem::path> findInFontTree(std::string_view fileName) {
  // Only the last path component is compared below, so a name with a folder in it could never
  // match.
  if (fileName.empty() || fileName.find('/') != std::string_view::npos) return std::nullopt;
  std::error_code error;
  auto options = std::filesystem::directory_options::skip_permission_denied;
  // The error code keeps the walk from throwing; a missing tree simply ends it. Directory order is
  // unspecified, so when two subfolders hold the same file name either may be found.
  for (std::filesystem::recursive_directory_iterator it("/usr/share/fonts", options, error), end;
       !error && it != end; it.increment(error)) {
    std::string name = it->path().filename().string();
    for (const std::string& extension : fontExtensions()) {
      if (name == std::string(fileName) + extension && it->is_regular_file(error))
        return it->path();
    }
  }
  return std::nullopt;
}

}  // namespace

// Tries the assets folder, then the alias, then the listed system folders, then the whole font
// tree. A file in assets/fonts/ therefore wins over an alias of the same name.
std::optional<std::filesystem::path> Font::locate(const std::string& name,
                                                  const std::filesystem::path& assetsRoot) {
  std::string_view bare = name;
  if (bare.starts_with("fonts/")) bare.remove_prefix(6);
  if (auto file = ResourcePath::resolve(bare, {assetsRoot / "fonts"}, fontExtensions())) {
    return file;
  }
  // Alias keys include the extension, so "fonts/Arial" is cut to "Arial", misses as it stands,
  // then matches with ".ttf" and leads to LiberationSans-Regular.ttf. If that file is not found,
  // the search goes on with the name itself.
  for (const std::string& extension : fontExtensions()) {
    auto alias = aliases().find(std::string(bare) + extension);
    if (alias == aliases().end()) continue;
    if (auto file = ResourcePath::resolve(alias->second, systemFontFolders(), {""})) return file;
  }
  if (auto file = ResourcePath::resolve(bare, systemFontFolders(), fontExtensions())) return file;
  return findInFontTree(bare);
}

Result<std::shared_ptr<Font>> Font::open(const std::string& name,
                                         const std::filesystem::path& assetsRoot) {
  auto file = locate(name, assetsRoot);
  if (!file) {
    std::string reason = "font " + quotedName(name) + " not found in " +
                         (assetsRoot / "fonts").string() + " or the system font folders";
    auto alias = aliases().find(name);
    if (alias != aliases().end()) {
      reason += " (it is " + alias->second + ", which scripts/setup installs)";
    }
    return Failure{reason};
  }
  return fromFile(*file, name);
}

// Each step runs only if the one before succeeded, and the first failure fills `reason`. On
// failure the Face's destructor releases whatever was opened.
Result<std::shared_ptr<Font>> Font::fromFile(const std::filesystem::path& file, std::string name) {
  std::string reason;
  auto face = std::make_unique<Face>();
  auto read = FileSystem::readAllBytes(file);
  if (!read) {
    reason = read.error();
  } else if (FT_Error e = FT_Init_FreeType(&face->library)) {
    face->library = nullptr;
    reason = "FreeType does not start: " + freeTypeError(e);
  } else {
    // The bytes move into the Face before FreeType sees them, because a memory face keeps reading
    // from the buffer it was given.
    face->bytes = std::move(read).value();
    FT_Error opened = FT_New_Memory_Face(face->library, face->bytes.data(),
                                         static_cast<FT_Long>(face->bytes.size()), 0, &face->face);
    if (opened) {
      face->face = nullptr;
      reason = "not a font file FreeType can read (" + freeTypeError(opened) + ")";
    } else if (!FT_IS_SCALABLE(face->face) || face->face->units_per_EM == 0) {
      // A zero units_per_EM is refused too, as the constructor and kerning() divide by it.
      reason = "not a scalable font";
    } else if (FT_Select_Charmap(face->face, FT_ENCODING_UNICODE) != 0) {
      reason = "the font has no Unicode character map";
    }
  }
  if (!reason.empty())
    return Failure{"font " + quotedName(name) + " (" + file.string() + "): " + reason};
  // The constructor is private, so std::make_shared cannot call it.
  return std::shared_ptr<Font>(new Font(std::move(name), file, std::move(face)));
}

// Only success is cached: after a failure the next call tries again, and logs again if it fails.
std::shared_ptr<Font> Font::builtIn() {
  if (auto font = builtInCache().lock()) return font;
  auto font = open(kBuiltInName, AppPaths().assetsRoot());
  if (!font) {
    Log::error("The built-in font cannot be opened: " + font.error());
    return nullptr;
  }
  builtInCache() = *font;
  return *font;
}

Font::Font(std::string name, std::filesystem::path file, std::unique_ptr<Face> face)
    : Asset(std::move(name)),
      file_(std::move(file)),
      face_(std::move(face)),
      fallback_(&FontFallback::shared()),
      atlas_(kInitialAtlasSize, kMaxAtlasSize) {
  // The `face` parameter has been moved from by now, so the member is read instead.
  FT_Face f = face_->face;
  family_ = f->family_name ? f->family_name : "";
  style_ = f->style_name ? f->style_name : "";
  // Font units become ems: an ascender of 1536 in a face of 2048 units per em gives 0.75.
  const float unitsPerEm = static_cast<float>(f->units_per_EM);
  ascender_ = static_cast<float>(f->ascender) / unitsPerEm;
  descender_ = static_cast<float>(f->descender) / unitsPerEm;
  lineHeight_ = static_cast<float>(f->height) / unitsPerEm;
  // The descender is negative, so subtracting it adds: 0.9 - (-0.2) gives 1.1.
  if (lineHeight_ <= 0) lineHeight_ = ascender_ - descender_;
  // `this->name()` is needed because the parameter `name` hides the method and has already been
  // moved from.
  texture_ = std::make_shared<Texture>(atlas_.width(), atlas_.height(), TextureFormat::RGBA32,
                                       this->name() + " atlas");
  texture_->setPixels(atlas_.image());
  texture_->apply();
  // The whole picture has just been uploaded, so changes recorded so far are dropped rather than
  // sent again by the first syncTexture().
  atlas_.takeChanges();
}

// Defined here because Face is incomplete in the header, and unique_ptr needs the full type to
// delete it.
Font::~Font() = default;

bool Font::hasKerning() const {
  return FT_HAS_KERNING(face_->face);
}

bool Font::hasCharacter(char32_t codePoint) const {
  return FT_Get_Char_Index(face_->face, codePoint) != 0;
}

// Size in the upper 32 bits, code point in the lower: 'A' (0x41) at 16 pixels gives 0x1000000041.
// Callers clamp the size first, so every size past the limit shares one entry.
std::uint64_t Font::key(char32_t codePoint, int pixelSize) {
  return (static_cast<std::uint64_t>(pixelSize) << 32) | codePoint;
}

int Font::clampSize(int pixelSize) {
  return std::clamp(pixelSize, 1, kMaxPixelSize);
}

// `f` must already be set to the wanted size; it may be this font's face or a fallback's. A glyph
// that fails to load or render comes back with its index and zero metrics.
Font::Cached Font::render(FT_FaceRec_* f, unsigned index) {
  Cached cached;
  cached.glyph.index = index;
  // Unhinted, so metrics are the outline's own and scale linearly with size.
  if (FT_Load_Glyph(f, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0 ||
      FT_Render_Glyph(f->glyph, FT_RENDER_MODE_NORMAL) != 0) {
    return cached;  // drawn as nothing
  }
  const FT_GlyphSlot slot = f->glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  // linearHoriAdvance is 16.16 fixed point, so 622592 / 65536 is 9.5 pixels; the fraction is kept.
  cached.glyph.advance = static_cast<float>(slot->linearHoriAdvance) / 65536.0f;
  cached.glyph.bearing = {static_cast<float>(slot->bitmap_left),
                          static_cast<float>(slot->bitmap_top)};
  const int width = static_cast<int>(bitmap.width);
  const int rows = static_cast<int>(bitmap.rows);
  // A space has no bitmap: it takes no atlas room and keeps only its metrics.
  if (width > 0 && rows > 0 && bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
    // FreeType's rows run top-down (pitch may be negative); the atlas's run bottom-up.
    std::vector<std::uint8_t> coverage(static_cast<std::size_t>(width) *
                                       static_cast<std::size_t>(rows));
    const int pitch = bitmap.pitch;
    // Pitch is the step down one row. With a pitch of -8 and 3 rows, the top row starts 16 bytes
    // after `buffer`.
    const unsigned char* top = pitch >= 0 ? bitmap.buffer : bitmap.buffer - pitch * (rows - 1);
    for (int row = 0; row < rows; ++row) {
      const unsigned char* source = top + static_cast<std::ptrdiff_t>(row) * pitch;
      // Copies `width` bytes, not a whole pitch, which may include padding. With 3 rows, source
      // row 0 lands in row 2.
      std::copy(source, source + width,
                coverage.begin() + static_cast<std::ptrdiff_t>(rows - 1 - row) * width);
    }
    cached.atlasId = atlas_.add(width, rows, std::move(coverage));
    if (cached.atlasId) {
      // The size is set only once the bitmap has a place. When the atlas is full it stays zero, so
      // visible() is false while the advance still moves the pen.
      cached.glyph.size = {width, rows};
    } else if (!atlasFullReported_) {
      atlasFullReported_ = true;
      Log::warning("Font " + quotedName(name()) +
                   ": the glyph atlas is full; further glyphs show blank");
    }
  }
  return cached;
}

// Glyph 0 is a font's missing-character glyph. The result is stored even if the size could not be
// set, so it is attempted once per size.
const Font::Cached& Font::missingBox(int pixelSize) {
  auto found = missingBoxes_.find(pixelSize);
  if (found != missingBoxes_.end()) return found->second;
  Cached box;
  if (face_->setPixelSize(pixelSize)) box = render(face_->face, 0);
  return missingBoxes_.emplace(pixelSize, box).first->second;
}

void Font::rasterise(char32_t codePoint, int pixelSize) {
  // The reference stays valid to the end, since nothing below inserts into `glyphs_`. A character
  // that fails keeps this blank entry and is not retried.
  Cached& cached = glyphs_[key(codePoint, pixelSize)];  // asked for once, whatever comes of it
  if (const FT_UInt index = FT_Get_Char_Index(face_->face, codePoint); index != 0) {
    if (face_->setPixelSize(pixelSize)) cached = render(face_->face, index);
    // Set again so that the entry names its glyph even when the size could not be set and render()
    // never ran.
    cached.glyph.index = index;
    return;
  }
  // Control characters are no one's to draw (some fonts map NUL and CR to empty glyphs).
  const bool control = codePoint < 0x20 || (codePoint >= 0x7F && codePoint < 0xA0);
  if (fallback_ && !control) {
    // If a fallback lookup, its face or its glyph index comes up empty, control drops through to
    // the box below.
    if (auto font = fallback_->find(codePoint)) {
      if (FT_Face f = fallback_->face(*font, pixelSize)) {
        if (const FT_UInt index = FT_Get_Char_Index(f, codePoint); index != 0) {
          cached = render(f, index);
          cached.glyph.fallback = true;
          return;
        }
      }
    }
  }
  // No font has it: the face's own box, one atlas entry for every such character.
  cached = missingBox(pixelSize);
}

void Font::syncTexture(std::uint64_t generationBefore) {
  const GlyphAtlas::Changes changes = atlas_.takeChanges();
  if (changes.empty()) return;
  const glm::ivec2 size(atlas_.width(), atlas_.height());
  if (changes.all || texture_->size() != size) {
    // The same Texture object is resized, never replaced, so materials and others holding it stay
    // valid.
    if (texture_->size() != size) texture_->resize(size.x, size.y);
    texture_->updateRegion(atlas_.image(), {0, 0}, size);
  } else {
    for (const GlyphAtlas::Rect& r : changes.regions) {
      texture_->updateRegion(atlas_.image(), {r.x, r.y}, {r.width, r.height});
    }
  }
  // Raised last, so listeners that ask for coordinates find the texture already matching the
  // atlas.
  if (atlas_.generation() != generationBefore) atlasRebuilt_.raise();
}

void Font::requestCharacters(std::u32string_view characters, int pixelSize) {
  pixelSize = clampSize(pixelSize);
  // Read before the loop, so a re-pack caused by any character in the batch is noticed. A repeated
  // character is found in the cache the second time.
  const std::uint64_t generationBefore = atlas_.generation();
  for (char32_t c : characters) {
    if (!glyphs_.contains(key(c, pixelSize))) rasterise(c, pixelSize);
  }
  syncTexture(generationBefore);
}

// Divides the current rectangle by the current atlas size: x 64 and width 32 in a 256-texel atlas
// give u from 0.25 to 0.375. Glyphs without an atlas entry keep zero coordinates.
Glyph Font::withUv(const Cached& cached) const {
  Glyph glyph = cached.glyph;
  if (cached.atlasId) {
    GlyphAtlas::Rect r = atlas_.rect(*cached.atlasId);
    const glm::vec2 size(static_cast<float>(atlas_.width()), static_cast<float>(atlas_.height()));
    glyph.uvMin = glm::vec2(static_cast<float>(r.x), static_cast<float>(r.y)) / size;
    glyph.uvMax =
        glm::vec2(static_cast<float>(r.x + r.width), static_cast<float>(r.y + r.height)) / size;
  }
  return glyph;
}

Glyph Font::glyph(char32_t codePoint, int pixelSize) {
  pixelSize = clampSize(pixelSize);
  auto found = glyphs_.find(key(codePoint, pixelSize));
  if (found == glyphs_.end()) {
    const char32_t one[] = {codePoint};
    requestCharacters(std::u32string_view(one, 1), pixelSize);
    // Looked up again because the insertion may have rehashed the map. rasterise() stores an entry
    // whatever the outcome, so this always finds one.
    found = glyphs_.find(key(codePoint, pixelSize));
  }
  return withUv(found->second);
}

std::optional<Glyph> Font::findGlyph(char32_t codePoint, int pixelSize) const {
  auto found = glyphs_.find(key(codePoint, clampSize(pixelSize)));
  if (found == glyphs_.end()) return std::nullopt;
  return withUv(found->second);
}

// Both characters are looked up in the font's own face, so one drawn from a fallback counts as
// glyph 0 here.
float Font::kerning(char32_t left, char32_t right, int pixelSize) const {
  FT_Face f = face_->face;
  if (!FT_HAS_KERNING(f)) return 0;
  FT_Vector delta{};
  // Unscaled: the font's own units, turned into pixels here so kerning scales exactly.
  if (FT_Get_Kerning(f, FT_Get_Char_Index(f, left), FT_Get_Char_Index(f, right),
                     FT_KERNING_UNSCALED, &delta) != 0) {
    return 0;
  }
  // For example, -128 units at 32 pixels with 2048 units per em is -2 pixels.
  return static_cast<float>(delta.x) * static_cast<float>(clampSize(pixelSize)) /
         static_cast<float>(f->units_per_EM);
}

// Made once and kept, so a setShader() after the first call does not reach it. The file is read
// only when no shader was set; if that fails, the material is still made, with a null shader.
std::shared_ptr<Material> Font::material() {
  if (material_) return material_;
  if (!shader_) {
    const std::filesystem::path file =
        AppPaths().assetsRoot() / (std::string(kShaderName) + ".glsl");
    auto read = FileSystem::readAllBytes(file);
    if (read) {
      shader_ = std::make_shared<Shader>(kShaderName, std::string(read->begin(), read->end()));
    } else {
      Log::error("Font " + quotedName(name()) +
                 ": the text shader cannot be read: " + read.error());
    }
  }
  material_ = std::make_shared<Material>(shader_, name() + " material");
  material_->setMainTexture(texture_);
  return material_;
}

nlohmann::ordered_json Font::describe() const {
  return {{"name", name()}, {"family", family_}, {"style", style_}};
}

}  // namespace zindelo
