#pragma once
// Internal to the GUI: the fonts of the Dear ImGui atlas, one per font file
// and pixel size. The atlas cannot change during a frame, so a size asked
// for mid-frame draws with the nearest baked font scaled to it in that
// frame and is baked exactly before the next. Sizes that would make the
// atlas larger than a phone's GPU takes or too big for memory stay scaled. Font names are resolved
// as the text module resolves them; a font that is missing or unreadable
// logs one warning and draws with the built-in one.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

struct ImFont;
struct ImFontAtlas;

namespace zindelo {

class GuiFonts {
 public:
  // More sizes than this are not baked; they scale the nearest.
  static constexpr std::size_t kMaxBaked = 16;
  static constexpr int kMinSize = 4;
  static constexpr int kMaxSize = 1024;
  // Larger text scales this size up: one size past it would take a large part of the atlas.
  static constexpr int kMaxBakedSize = 128;
  // A side GL ES GPUs of the last decade take (3.0 promises only 2048), and a memory budget
  // (32 MB of RGBA).
  static constexpr int kMaxAtlasSide = 4096;
  static constexpr long kMaxAtlasPixels = 4096L * 2048L;
  static constexpr int kBuiltInSize = 24;

  struct Choice {
    ImFont* font = nullptr;
    float size = 0;  // pixels to draw it at
  };

  GuiFonts(ImFontAtlas& atlas, std::filesystem::path assetsRoot);

  // Between frames: bakes what was asked for. True when the atlas was rebuilt (its picture must
  // be uploaded again).
  bool bakePending();
  // During a frame.
  Choice choose(const std::string& fontName, float size);

 private:
  using Key = std::pair<std::filesystem::path, int>;  // file, pixel size

  std::optional<std::filesystem::path> locate(const std::string& fontName);
  // Reads and checks a font file once; null when it cannot serve.
  const std::vector<std::uint8_t>* fileData(const std::filesystem::path& file);
  // Rebuilds the atlas from these; false (and nothing kept) when it would be too large.
  bool build(const std::vector<Key>& keys);
  // When building fails after all: only the library's own font, for good.
  void useLibraryFont();

  ImFontAtlas& atlas_;
  std::filesystem::path assetsRoot_;
  std::map<std::string, std::optional<std::filesystem::path>> located_;
  // The atlas reads the files again on every rebuild, so they stay loaded.
  std::map<std::filesystem::path, std::optional<std::vector<std::uint8_t>>> files_;
  std::vector<Key> keys_;  // baked, in atlas order
  std::vector<ImFont*> fonts_;
  std::set<Key> pending_;
  std::set<Key> refused_;  // too large for the atlas
  ImFont* fallback_ = nullptr;
  std::optional<std::filesystem::path> builtInFile_;
  bool failed_ = false;
};

}  // namespace zindelo
