// The tracker's cost per 480 x 640 camera picture on one core: matching a
// picture that shows no target, one or both (features, matches against both
// targets, homographies, poses), and turning a feed picture upright and grey. Run pinned to one
// core (taskset -c 0); OpenCV's own threads are off, as in the app.

#include <benchmark/benchmark.h>

#include <opencv2/core.hpp>

#include "../tests/platform/ar/ArTestPictures.h"
#include "platform/ar/TargetMatcher.h"
#include "platform/ar/UprightGrey.h"

namespace {

using namespace zindelo;

void BM_MatchPicture(benchmark::State& state) {
  cv::setNumThreads(1);
  const auto targets = testutil::shippedTargets();
  GreyImage picture = testutil::photoBackground(480, 640, 3);
  if (state.range(0) == 1) testutil::placeTarget(picture, targets[0], {0.4, 20, 10, {0.01, 0.02}});
  if (state.range(0) == 2) {
    testutil::placeTarget(picture, targets[0], {0.5, 15, 0, {0, -0.11}});
    testutil::placeTarget(picture, targets[1], {0.5, -10, 10, {0, 0.11}});
  }
  TargetMatcher matcher(targets);
  std::size_t found = 0;
  for (auto _ : state) {
    found = matcher.match(picture).size();
    benchmark::DoNotOptimize(found);
  }
  state.SetLabel(std::to_string(found) + " found");
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MatchPicture)
    ->ArgName("targets")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond);

void BM_UprightGrey(benchmark::State& state) {
  cv::setNumThreads(1);
  Image feed = Image::blank(480, 640, 4);
  for (std::size_t i = 0; i < feed.pixels.size(); ++i) feed.pixels[i] = std::uint8_t(i * 31);
  const bool turnedHalf = state.range(0) != 0;
  for (auto _ : state) {
    auto grey = uprightGrey(feed, turnedHalf);
    benchmark::DoNotOptimize(grey.pixels.data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_UprightGrey)->ArgName("back")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
