/*
 * Turns a font name and a requested size into a baked atlas font and the size to draw it at.
 * During a frame choose() answers from what is already baked and queues missing sizes; between
 * frames bakePending() rebuilds the whole atlas with them. A rebuild destroys the previous ImFont
 * objects, so a font handed out earlier must not be kept across it. Lookups, misses included, and
 * file contents are cached, because a rebuild feeds the same bytes to the atlas again.
 */
#include "platform/gui/GuiFonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <imgui.h>
#include <imgui_freetype.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/io/FileSystem.h"
#include "platform/text/Font.h"

namespace zindelo {

namespace {

// Latin with its extensions, Greek, Cyrillic, punctuation and the euro sign: what a booth's
// labels and typed names plausibly hold, without a huge atlas per size.
const ImWchar kGlyphRanges[] = {0x0020, 0x024F, 0x0370, 0x03FF, 0x0400, 0x04FF,
                                0x2010, 0x205E, 0x20AC, 0x20AC, 0};

// The library's rasteriser trusts what it is given, so a file must open with FreeType first.
bool readableFont(const std::vector<std::uint8_t>& bytes) {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) return false;
  FT_Face face = nullptr;
  bool ok = FT_New_Memory_Face(library, bytes.data(), static_cast<FT_Long>(bytes.size()), 0,
                               &face) == 0 &&
            (face->face_flags & FT_FACE_FLAG_SCALABLE);
  if (face) FT_Done_Face(face);
  FT_Done_FreeType(library);
  return ok;
}

int pixelSize(float size) {
  // NaN would pass through clamp unchanged, and lround has no defined value for it. Otherwise 23.6
  // gives 24 and 0 gives 4.
  if (!std::isfinite(size)) return GuiFonts::kMinSize;
  float clamped = std::clamp(size, float{GuiFonts::kMinSize}, float{GuiFonts::kMaxSize});
  return static_cast<int>(std::lround(clamped));
}

}  // namespace

GuiFonts::GuiFonts(ImFontAtlas& atlas, std::filesystem::path assetsRoot)
    : atlas_(atlas), assetsRoot_(std::move(assetsRoot)) {
  atlas_.FontBuilderIO = ImGuiFreeType::GetBuilderForFreeType();
  builtInFile_ = locate(Font::kBuiltInName);
  std::vector<Key> keys;
  if (builtInFile_ && fileData(*builtInFile_)) keys.push_back({*builtInFile_, kBuiltInSize});
  if (!build(keys)) build({});
}

std::optional<std::filesystem::path> GuiFonts::locate(const std::string& fontName) {
  auto found = located_.find(fontName);
  if (found != located_.end()) return found->second;
  auto file = Font::locate(fontName, assetsRoot_);
  if (!file) Log::warning("GUI font '" + fontName + "' not found; using the built-in font");
  return located_[fontName] = file;
}

const std::vector<std::uint8_t>* GuiFonts::fileData(const std::filesystem::path& file) {
  auto found = files_.find(file);
  if (found == files_.end()) {
    auto read = FileSystem::readAllBytes(file);
    std::optional<std::vector<std::uint8_t>> data;
    if (!read) {
      Log::warning("GUI font " + file.string() + " cannot be read: " + read.error());
    } else if (!readableFont(*read)) {
      Log::warning("GUI font " + file.string() +
                   " is not a scalable font; using the built-in font");
    } else {
      data = std::move(read).value();
    }
    // A map entry keeps its address as others are added, so the pointer returned here, and the one
    // the atlas holds, stay valid.
    found = files_.emplace(file, std::move(data)).first;
  }
  return found->second ? &*found->second : nullptr;
}

bool GuiFonts::build(const std::vector<Key>& keys) {
  atlas_.Clear();
  std::vector<ImFont*> fonts;
  for (const Key& key : keys) {
    ImFontConfig config;
    config.FontDataOwnedByAtlas = false;  // files_ keeps it
    config.PixelSnapH = true;
    // Not null: keys come from the constructor and choose(), which both check fileData() first.
    const auto* data = fileData(key.first);
    // The atlas never writes into the data; the parameter is only not const.
    fonts.push_back(atlas_.AddFontFromMemoryTTF(
        const_cast<std::uint8_t*>(data->data()), static_cast<int>(data->size()),
        static_cast<float>(key.second), &config, kGlyphRanges));
  }
  ImFont* fallback = fonts.empty() ? atlas_.AddFontDefault() : fonts.front();
  if (!atlas_.Build()) {
    Log::error("GUI fonts could not be built; using the library's own font");
    useLibraryFont();
    // True although the requested fonts are gone: the atlas was rebuilt, and false would make
    // bakePending() drop a key and retry.
    return true;
  }
  // Both limits matter: 4096 by 4096 passes the side check but has 16777216 pixels against 8388608
  // allowed. On false, keys_ and fonts_ still describe the cleared atlas, so the caller must build
  // again with fewer keys.
  if (atlas_.TexWidth > kMaxAtlasSide || atlas_.TexHeight > kMaxAtlasSide ||
      long{atlas_.TexWidth} * long{atlas_.TexHeight} > kMaxAtlasPixels) {
    return false;
  }
  keys_ = keys;
  fonts_ = std::move(fonts);
  fallback_ = fallback;
  return true;
}

void GuiFonts::useLibraryFont() {
  atlas_.Clear();
  keys_.clear();
  fonts_.clear();
  pending_.clear();
  failed_ = true;
  fallback_ = atlas_.AddFontDefault();
  atlas_.Build();
}

bool GuiFonts::bakePending() {
  if (pending_.empty() || failed_) return false;
  std::vector<Key> keys = keys_;
  for (const Key& key : pending_) {
    // Pending keys come in path and size order, not in the order asked; with 15 baked, just the
    // first joins.
    if (keys.size() < kMaxBaked) keys.push_back(key);
  }
  pending_.clear();
  // The newest sizes give way first; what was baked before fitted.
  while (!build(keys)) {
    refused_.insert(keys.back());
    keys.pop_back();
  }
  return true;
}

GuiFonts::Choice GuiFonts::choose(const std::string& fontName, float size) {
  int pixels = pixelSize(size);
  auto drawn = static_cast<float>(pixels);
  if (failed_) return {fallback_, drawn};
  auto file = fontName == Font::kBuiltInName ? builtInFile_ : locate(fontName);
  if (!file || !fileData(*file)) return {fallback_, drawn};

  int baked = std::min(pixels, kMaxBakedSize);
  ImFont* nearest = nullptr;
  int nearestSize = 0;
  for (std::size_t i = 0; i < keys_.size(); ++i) {
    if (keys_[i].first != *file) continue;
    if (keys_[i].second == baked) return {fonts_[i], drawn};
    // With 24 and 48 baked, a request for 30 takes the 24 font (6 away against 18) and scales it
    // to 30; on a tie the earlier key stays.
    if (!nearest || std::abs(keys_[i].second - baked) < std::abs(nearestSize - baked)) {
      nearest = fonts_[i];
      nearestSize = keys_[i].second;
    }
  }
  Key key{*file, baked};
  // A refused key is not queued again, or each frame using that size would lead to another failed
  // rebuild.
  if (keys_.size() < kMaxBaked && !refused_.count(key)) pending_.insert(key);
  return {nearest ? nearest : fallback_, drawn};
}

}  // namespace zindelo
