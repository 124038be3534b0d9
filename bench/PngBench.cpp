// PNG encode and decode of a 1080 x 1920 photo, the size of a saved booth
// picture. Run pinned to two cores (taskset -c 0,1) for the phone budget.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

#include "platform/render/Image.h"
#include "platform/render/PngCodec.h"

namespace {

using zindelo::Image;
using zindelo::PngCodec;
using zindelo::PngEncodeOptions;
using zindelo::PngFilter;
using zindelo::PngMatching;

// Deterministic stand-in for a camera photo: smooth gradients (sky, skin,
// vignette), hard-edged shapes (frame, stickers) and sensor noise, which is
// what makes photos cost more to pack than flat UI art.
Image photo(int width, int height) {
  Image image = Image::blank(width, height, 3);
  std::uint32_t seed = 12345;
  auto noise = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<int>(seed >> 29) - 4;  // -4..3
  };
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const double u = static_cast<double>(x) / width;
      const double v = static_cast<double>(y) / height;
      const double dx = u - 0.5, dy = v - 0.55;
      const double vignette = 1.0 - 0.8 * (dx * dx + dy * dy);
      double r = (120 + 90 * std::sin(3.1 * v + 1.3 * u)) * vignette;
      double g = (110 + 70 * std::cos(2.3 * u - 1.7 * v)) * vignette;
      double b = (140 + 80 * std::sin(1.9 * u * v + 2.0 * v)) * vignette;
      // A face-like disc and a sticker-like block, with hard edges.
      if (dx * dx * 3.2 + dy * dy < 0.03) r += 60, g += 30, b -= 20;
      if (x / 64 % 5 == 1 && y / 64 % 7 == 2) r = 250, g = 40, b = 90;
      if (x < 24 || y < 24 || x >= width - 24 || y >= height - 24) r = g = b = 245;
      std::uint8_t* p = image.pixel(x, y);
      const double channel[3] = {r, g, b};
      for (int c = 0; c < 3; ++c) {
        const int value = static_cast<int>(channel[c]) + noise();
        p[c] = static_cast<std::uint8_t>(value < 0 ? 0 : value > 255 ? 255 : value);
      }
    }
  }
  return image;
}

const Image& benchPhoto() {
  static const Image image = photo(1080, 1920);
  return image;
}

void BM_Encode(benchmark::State& state) {
  const Image& image = benchPhoto();
  PngEncodeOptions options;
  options.filter = static_cast<PngFilter>(state.range(0));
  options.matching = static_cast<PngMatching>(state.range(1));
  std::size_t size = 0;
  for (auto _ : state) {
    auto result = PngCodec::encode(image, options);
    if (!result.ok()) {
      state.SkipWithError(result.error().c_str());
      break;
    }
    size = result->size();
    benchmark::DoNotOptimize(result->data());
  }
  state.counters["bytes"] = static_cast<double>(size);
  state.counters["ratio"] = static_cast<double>(size) / static_cast<double>(image.byteSize());
}

void BM_Decode(benchmark::State& state) {
  const auto encoded = PngCodec::encode(benchPhoto());
  if (!encoded.ok()) {
    state.SkipWithError(encoded.error().c_str());
    return;
  }
  for (auto _ : state) {
    auto result = PngCodec::decode(*encoded);
    if (!result.ok()) {
      state.SkipWithError(result.error().c_str());
      break;
    }
    benchmark::DoNotOptimize(result->pixels.data());
  }
}

}  // namespace

// Every filter with both kinds of matching, to show what the defaults
// (filter 2 = Up, matching 0 = Runs) were chosen against. Repetitions
// report mean, median and spread; read the median.
BENCHMARK(BM_Encode)
    ->ArgNames({"filter", "matching"})
    ->ArgsProduct({benchmark::CreateDenseRange(static_cast<int>(PngFilter::None),
                                               static_cast<int>(PngFilter::Adaptive), 1),
                   {static_cast<int>(PngMatching::Runs), static_cast<int>(PngMatching::Full)}})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_Decode)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
