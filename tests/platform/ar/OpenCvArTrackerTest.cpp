#include "platform/ar/OpenCvArTracker.h"

#include <gtest/gtest.h>

#include "platform/ar/ArTestPictures.h"
#include "platform/devicecam/TestCameraService.h"
#include "support/TempDir.h"
#include "support/TestEngine.h"

namespace zindelo {
namespace {

TEST(OpenCvArTrackerTest, TheEngineHandsItTheNewestCameraFrameAtItsPace) {
  auto engine = testutil::makeEngine(60);
  engine->attachDeviceCamera(std::make_unique<TestCameraService>());
  auto tracker =
      std::make_unique<OpenCvArTracker>(testutil::shippedTargets(), &engine->backgroundWork());
  const auto& worker = tracker->worker();
  engine->attachArTracker(std::move(tracker));
  auto feed = engine->deviceCamera()->createFeed(TestCameraService::kBackName, 480, 640, 15);
  feed->play();

  auto* service = engine->context().service<ArTrackerService>();
  // Nothing asks for the trackables: no picture is matched.
  for (int frame = 0; frame < 30; ++frame) engine->runFrame();
  EXPECT_EQ(worker.matched(), 0u);

  // One second at 60 frames a second, read each frame as a scene with AR content does: of the 15
  // camera frames, one every kFramesPerMatch frames is matched, none dropped.
  const auto framesBefore = feed->frameCount();
  for (int frame = 0; frame < 60; ++frame) {
    (void)service->activeTrackables();
    engine->runFrame();
    engine->backgroundWork().waitIdle();
  }
  EXPECT_GE(feed->frameCount() - framesBefore, 14u);
  EXPECT_EQ(worker.matched(), 60u / OpenCvArTracker::kFramesPerMatch);
  EXPECT_EQ(worker.dropped(), 0u);
  EXPECT_TRUE(service->activeTrackables().empty());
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
  (void)tracker.activeTrackables();  // a component reading the list, as every frame
  tracker.runFrame(nullptr);

  EXPECT_EQ(tracker.status("pa2"), TrackableStatus::Tracked);
}

}  // namespace
}  // namespace zindelo
