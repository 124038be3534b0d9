#include "platform/ar/OpenCvArTracker.h"

#include <gtest/gtest.h>

#include "platform/ar/ArTestPictures.h"
#include "platform/devicecam/TestCameraService.h"
#include "support/TempDir.h"
#include "support/TestEngine.h"

namespace zindelo {
namespace {

TEST(OpenCvArTrackerTest, TheEngineHandsItEachCameraFrameInTheInputPhase) {
  auto engine = testutil::makeEngine(60);
  engine->attachDeviceCamera(std::make_unique<TestCameraService>());
  auto tracker =
      std::make_unique<OpenCvArTracker>(testutil::shippedTargets(), &engine->backgroundWork());
  const auto& worker = tracker->worker();
  engine->attachArTracker(std::move(tracker));
  auto feed = engine->deviceCamera()->createFeed(TestCameraService::kBackName, 480, 640, 15);
  feed->play();

  // One second at 60 frames a second: the 15 camera frames, each matched once, none dropped.
  for (int frame = 0; frame < 60; ++frame) {
    engine->runFrame();
    engine->backgroundWork().waitIdle();
  }
  EXPECT_GE(feed->frameCount(), 14u);
  EXPECT_EQ(worker.matched(), feed->frameCount());
  EXPECT_EQ(worker.dropped(), 0u);
  EXPECT_TRUE(engine->context().service<ArTrackerService>()->activeTrackables().empty());
}

TEST(OpenCvArTrackerTest, ReadsTheFirstFolderThatHoldsADataset) {
  // The persistent data folder without an extracted copy, then the streaming assets.
  testutil::TempDir persistent("ar-persistent");
  BackgroundWork work;
  OpenCvArTracker tracker(
      std::vector{persistent.path() / ArDataset::kFolderName, testutil::shippedDatasetDir()},
      &work);
  GreyImage still = testutil::photoBackground(480, 640, 9);
  testutil::placeTarget(still, testutil::shippedTargets()[1], {});

  tracker.submit(still);
  work.waitIdle();
  tracker.runFrame(nullptr);

  EXPECT_EQ(tracker.status("pa2"), TrackableStatus::Tracked);
}

}  // namespace
}  // namespace zindelo
