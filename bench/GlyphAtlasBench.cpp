// The cost of a new glyph once a font's atlas is 4096 x 4096 and nearly full,
// as typing or 3D text at a large size meets it: rasterising the glyph,
// placing it (re-packing the atlas when it finds no room), bringing the
// atlas texture up to date and the GPU finishing the upload (waited for by
// reading back a tiny screen). And typing characters the font lacks: every
// one shares the font's missing-glyph box or comes from a fallback font,
// instead of each storing a box of its own in the atlas.
//
// The time per iteration is the time per glyph. Counters: slowest_ms and
// first_ms, the slowest glyph's time and the first's; repacks (atlas generations) during the timed
// glyphs; fill_start / fill_end, the share of the atlas's area its entries
// (with their gaps) cover; atlas_entries_added.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/HeadlessHost.h"
#include "platform/io/AppPaths.h"
#include "platform/render/Texture.h"
#include "platform/text/Font.h"
#include "platform/text/GlyphAtlas.h"

namespace zindelo {
namespace {

constexpr int kLargePixels = 256;  // what TextLayout rasterises large font sizes at
constexpr int kSmallPixels = 64;
constexpr double kNearlyFull = 0.85;

// A GL context for the texture uploads; the tiny screen makes reading it back
// (which waits for every GL command before it) cheap.
std::unique_ptr<HeadlessHost> glHost() {
  HostSettings settings;
  settings.engine.screenSize = {8, 8};
  return std::make_unique<HeadlessHost>(std::move(settings));
}

double fill(const GlyphAtlas& atlas) {
  double used = 0;
  for (std::size_t i = 0; i < atlas.count(); ++i) {
    const GlyphAtlas::Rect r = atlas.rect(i);
    used += static_cast<double>(r.width + GlyphAtlas::kGap) *
            static_cast<double>(r.height + GlyphAtlas::kGap);
  }
  return used / (static_cast<double>(atlas.width()) * static_cast<double>(atlas.height()));
}

std::vector<char32_t> charactersOf(const Font& font, char32_t from, char32_t to) {
  std::vector<char32_t> found;
  for (char32_t c = from; c < to; ++c) {
    if (font.hasCharacter(c)) found.push_back(c);
  }
  return found;
}

// The texture uploaded and drawn from, as the next frame would.
void drawWith(HeadlessHost& host, Font& font) {
  font.texture()->bind(0);
  host.readScreen();
}

// Times each glyph, for the slowest and the first.
class GlyphTimes {
 public:
  template <class F>
  void time(F&& typeOne) {
    const auto start = std::chrono::steady_clock::now();
    typeOne();
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (count_++ == 0) first_ = ms;
    slowest_ = std::max(slowest_, ms);
  }
  void report(benchmark::State& state) const {
    state.counters["first_ms"] = first_;
    state.counters["slowest_ms"] = slowest_;
  }

 private:
  int count_ = 0;
  double first_ = 0, slowest_ = 0;
};

void BM_NewGlyphInNearlyFull4096Atlas(benchmark::State& state) {
  auto host = glHost();
  if (!host->rendering()) {
    state.SkipWithError("no GL context");
    return;
  }
  auto font = Font::open("DejaVuSans.ttf", AppPaths().assetsRoot()).valueOr(nullptr);
  if (!font) {
    state.SkipWithError("DejaVuSans.ttf is missing");
    return;
  }
  const std::vector<char32_t> characters = charactersOf(*font, 0x21, 0x3000);
  std::size_t next = 0;
  // Large glyphs in batches (one texture update a batch) until the atlas is
  // at its largest and nearly full.
  while (next < characters.size() &&
         (font->atlas().width() < font->atlas().maxSize() ||
          font->atlas().height() < font->atlas().maxSize() || fill(font->atlas()) < kNearlyFull)) {
    std::u32string batch;
    for (int i = 0; i < 32 && next < characters.size(); ++i) batch.push_back(characters[next++]);
    font->requestCharacters(batch, kLargePixels);
  }
  drawWith(*host, *font);
  if (font->atlas().width() < font->atlas().maxSize()) {
    state.SkipWithError("the atlas did not fill");
    return;
  }
  const double fillStart = fill(font->atlas());
  const std::uint64_t generationStart = font->atlasGeneration();
  const std::size_t entriesStart = font->atlas().count();
  // Typed one at a time: smaller glyphs of characters not yet in at that size.
  std::size_t typed = 0;
  GlyphTimes times;
  for (auto _ : state) {
    times.time([&] {
      font->glyph(characters[typed++ % characters.size()], kSmallPixels);
      drawWith(*host, *font);
    });
  }
  times.report(state);
  state.counters["fill_start"] = fillStart;
  state.counters["fill_end"] = fill(font->atlas());
  state.counters["repacks"] = static_cast<double>(font->atlasGeneration() - generationStart);
  state.counters["atlas_entries_added"] = static_cast<double>(font->atlas().count() - entriesStart);
}

// Characters no font here has (CJK ideographs, private use), typed at a large size.
void BM_TypeCharactersNoFontHas(benchmark::State& state) {
  auto host = glHost();
  if (!host->rendering()) {
    state.SkipWithError("no GL context");
    return;
  }
  auto font = Font::open(Font::kBuiltInName, AppPaths().assetsRoot()).valueOr(nullptr);
  if (!font) {
    state.SkipWithError("the built-in font is missing");
    return;
  }
  font->glyph(U'A', kLargePixels);
  drawWith(*host, *font);
  const std::size_t entriesStart = font->atlas().count();
  char32_t c = 0xE000;  // private use: no font has these
  GlyphTimes times;
  for (auto _ : state) {
    times.time([&] {
      font->glyph(c++, kLargePixels);
      drawWith(*host, *font);
    });
  }
  times.report(state);
  state.counters["atlas_entries_added"] = static_cast<double>(font->atlas().count() - entriesStart);
  state.counters["atlas_side"] = font->atlas().width();
}

// Typing in scripts the built-in font (Liberation Sans) lacks: Arabic,
// Devanagari, Thai, Armenian, Georgian, Ethiopic, arrows and symbols.
void BM_TypeOtherScripts(benchmark::State& state) {
  auto host = glHost();
  if (!host->rendering()) {
    state.SkipWithError("no GL context");
    return;
  }
  auto font = Font::open(Font::kBuiltInName, AppPaths().assetsRoot()).valueOr(nullptr);
  if (!font) {
    state.SkipWithError("the built-in font is missing");
    return;
  }
  std::vector<char32_t> characters;
  for (auto [from, to] : {std::pair<char32_t, char32_t>{0x0627, 0x064B},
                          {0x0905, 0x0939},
                          {0x0E01, 0x0E2F},
                          {0x0531, 0x0557},
                          {0x10D0, 0x10F0},
                          {0x1200, 0x1240},
                          {0x2190, 0x21FF}}) {
    for (char32_t c = from; c < to; ++c) characters.push_back(c);
  }
  font->glyph(U'A', kSmallPixels);
  drawWith(*host, *font);
  const std::size_t entriesStart = font->atlas().count();
  std::size_t typed = 0;
  GlyphTimes times;
  for (auto _ : state) {
    times.time([&] {
      font->glyph(characters[typed++ % characters.size()], kSmallPixels);
      drawWith(*host, *font);
    });
  }
  times.report(state);
  state.counters["atlas_entries_added"] = static_cast<double>(font->atlas().count() - entriesStart);
}

BENCHMARK(BM_NewGlyphInNearlyFull4096Atlas)
    ->Iterations(150)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_TypeCharactersNoFontHas)
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_TypeOtherScripts)->Iterations(300)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace zindelo

BENCHMARK_MAIN();
