#pragma once
// A scalable font file (.ttf, .otf) read with FreeType, and the atlas its
// glyphs are rasterised into on demand: an RGBA texture, white with the
// coverage in alpha, shared by everything drawn with the font.
//
// Names: "DejaVuSans.ttf" is looked up in assets/fonts/ first, then in the
// system font folders (/usr/share/fonts/truetype/{liberation,dejavu,noto}/
// and the rest of /usr/share/fonts, subfolders included). The built-in "Arial.ttf" is Liberation
// Sans, a free font with the same metrics, under that name.
//
// Characters the face lacks come from the other installed fonts
// (text/FontFallback: DejaVu, then Noto), rasterised into this font's atlas
// at the same size; a character no font has shows the face's missing-glyph
// box, one atlas entry per size however many characters share it.
//
// The atlas texture follows the atlas by uploading only what changed: the
// new glyphs' rectangles, or everything after the atlas grew or was re-packed.
//
// Units: vertical metrics are in ems (multiples of the font size); glyph
// metrics are in pixels at the size they were rasterised at. Metrics come
// from unhinted outlines, so they scale exactly with the size.
// Main thread only.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include <glm/vec2.hpp>

#include "platform/core/Asset.h"
#include "platform/core/Event.h"
#include "platform/core/Result.h"
#include "platform/text/GlyphAtlas.h"

struct FT_FaceRec_;  // FreeType's face, in private declarations only

namespace zindelo {

class FontFallback;
class Material;
class Shader;
class Texture;

struct Glyph {
  unsigned index = 0;     // in the face that drew it; 0 is the "missing character" box
  bool fallback = false;  // drawn from a fallback font: the font's own face lacks the character
  float advance = 0;      // pen movement to the next glyph, pixels
  glm::vec2 bearing{0};   // top-left corner of the bitmap from the pen on the baseline, y up
  glm::ivec2 size{0};     // bitmap size in pixels; zero for blanks such as a space
  glm::vec2 uvMin{0};     // bottom-left of the bitmap in the atlas
  glm::vec2 uvMax{0};     // top-right
  bool visible() const { return size.x > 0 && size.y > 0; }
};

class Font : public Asset {
 public:
  static constexpr const char* kBuiltInName = "Arial.ttf";
  static constexpr int kDefaultSize = 13;
  // Sizes past this are rasterised at this size: an atlas page must hold a glyph.
  static constexpr int kMaxPixelSize = 512;

  // Finds and opens a font by name; fails when it is missing or not a
  // readable scalable font.
  static Result<std::shared_ptr<Font>> open(const std::string& name,
                                            const std::filesystem::path& assetsRoot);
  // The file a name stands for, if there is one.
  static std::optional<std::filesystem::path> locate(const std::string& name,
                                                     const std::filesystem::path& assetsRoot);
  static Result<std::shared_ptr<Font>> fromFile(const std::filesystem::path& file,
                                                std::string name);
  // "Arial.ttf" from the app's assets root; shared while anyone holds it, null
  // (and an error in the log) when it cannot be opened.
  static std::shared_ptr<Font> builtIn();

  ~Font() override;

  const std::filesystem::path& file() const { return file_; }
  const std::string& familyName() const { return family_; }
  const std::string& styleName() const { return style_; }
  int defaultSize() const { return kDefaultSize; }

  // Vertical metrics in ems, y up from the baseline.
  float ascender() const { return ascender_; }
  float descender() const { return descender_; }    // below the baseline: negative
  float lineHeight() const { return lineHeight_; }  // baseline to baseline
  bool hasKerning() const;
  // In the font's own face (not counting the fallback fonts).
  bool hasCharacter(char32_t codePoint) const;
  // Where characters the face lacks come from; FontFallback::shared() unless
  // set, none (every such character shows the box) when null. Affects glyphs
  // rasterised afterwards.
  void setFallback(FontFallback* fallback) { fallback_ = fallback; }

  // Rasterises the characters not yet in the atlas at this pixel size.
  void requestCharacters(std::u32string_view characters, int pixelSize);
  // A glyph's metrics and its place in the atlas, rasterised first if needed.
  // Texture coordinates hold until atlasGeneration() changes.
  Glyph glyph(char32_t codePoint, int pixelSize);
  // Only what is already rasterised; none otherwise.
  std::optional<Glyph> findGlyph(char32_t codePoint, int pixelSize) const;
  // Pen adjustment between two characters, pixels at that size (0 without kerning).
  float kerning(char32_t left, char32_t right, int pixelSize) const;

  const std::shared_ptr<Texture>& texture() const { return texture_; }
  const GlyphAtlas& atlas() const { return atlas_; }
  std::uint64_t atlasGeneration() const { return atlas_.generation(); }
  // Raised after glyphs moved in the atlas, so meshes can refresh their texture coordinates.
  Event<>& atlasRebuilt() { return atlasRebuilt_; }

  // The material everything drawn with this font shares: shader "shaders/text"
  // with the atlas as main texture.
  std::shared_ptr<Material> material();
  // The shader material() uses; by default read from the assets root.
  void setShader(std::shared_ptr<Shader> shader) { shader_ = std::move(shader); }

  nlohmann::ordered_json describe() const override;

 private:
  struct Face;
  struct Cached {
    Glyph glyph;
    std::optional<std::size_t> atlasId;
  };

  Font(std::string name, std::filesystem::path file, std::unique_ptr<Face> face);
  static std::uint64_t key(char32_t codePoint, int pixelSize);
  static int clampSize(int pixelSize);
  // Rasterises one glyph into the atlas (or finds the shared box) and caches its metrics.
  void rasterise(char32_t codePoint, int pixelSize);
  // Renders glyph `index` of `face` (set to the size) into the atlas.
  Cached render(FT_FaceRec_* face, unsigned index);
  // The missing-glyph box at a size, rasterised once and shared.
  const Cached& missingBox(int pixelSize);
  Glyph withUv(const Cached& cached) const;
  // Brings the texture in line with the atlas and tells listeners about moves.
  void syncTexture(std::uint64_t generationBefore);

  std::filesystem::path file_;
  std::unique_ptr<Face> face_;
  std::string family_;
  std::string style_;
  float ascender_ = 0;
  float descender_ = 0;
  float lineHeight_ = 0;
  std::unordered_map<std::uint64_t, Cached> glyphs_;
  std::unordered_map<int, Cached> missingBoxes_;  // by pixel size
  FontFallback* fallback_;
  GlyphAtlas atlas_;
  bool atlasFullReported_ = false;
  std::shared_ptr<Texture> texture_;
  std::shared_ptr<Shader> shader_;
  std::shared_ptr<Material> material_;
  Event<> atlasRebuilt_;
};

}  // namespace zindelo
