/*
 * Drives a pacer frame by frame and compares its count of pending fences with one worked out from
 * the settings. Both tests skip when the host cannot render.
 */
#include "platform/render/FramePacer.h"

#include <gtest/gtest.h>

#include "platform/render/RenderTestScene.h"
#include "platform/render/Renderer.h"

namespace zindelo {
namespace {

TEST(FramePacerTest, KeepsAtMostTheFencesInFlight) {
  auto host = testutil::makeRenderHost({64, 64});
  if (!host->rendering()) GTEST_SKIP() << "no GL context";
  testutil::addMainCamera(host->engine().scene());
  for (FramePacing pacing : {FramePacing{1, 2}, FramePacing{4, 2}, FramePacing{3, 1}}) {
    FramePacer pacer(pacing);
    for (int frame = 1; frame <= 40; ++frame) {
      host->engine().runFrame();  // drawn, not paced by the host
      pacer.endFrame();
      // The division rounds down, so a fence counts only once its whole group of frames has ended.
      // With {4, 2}, frame 7 gives 1, frame 8 gives 2, and frame 12 gives 3, which the min holds
      // at 2.
      const auto fenced = static_cast<std::size_t>(frame / pacing.framesPerFence);
      EXPECT_EQ(pacer.pending(), std::min(fenced, static_cast<std::size_t>(pacing.fencesInFlight)))
          << "frame " << frame;
    }
    pacer.finishAll();
    EXPECT_EQ(pacer.pending(), 0u);
  }
}

TEST(FramePacerTest, NonsenseSettingsBecomeTheSmallestThatWork) {
  auto host = testutil::makeRenderHost({16, 16});
  if (!host->rendering()) GTEST_SKIP() << "no GL context";
  FramePacer pacer({0, -3});
  EXPECT_EQ(pacer.pacing().framesPerFence, 1);
  EXPECT_EQ(pacer.pacing().fencesInFlight, 1);
  for (int i = 0; i < 5; ++i) pacer.endFrame();
  EXPECT_EQ(pacer.pending(), 1u);
}

}  // namespace
}  // namespace zindelo
