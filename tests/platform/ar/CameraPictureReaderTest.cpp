/*
 * Checks that the reader hands out each camera frame once, upright, from the feed that began
 * playing last. A test camera service stands in for the devices, and pump moves it to a given time
 * and uploads what is due. The reader is then asked for a picture, and gives none when no feed
 * plays or the frame was already taken.
 */
#include "platform/ar/CameraPictureReader.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/devicecam/TestCameraService.h"

namespace zindelo {
namespace {

void pump(DeviceCameraService& cameras, double time) {
  cameras.uploadPendingFrames(FrameTime{0, time, 1.0 / 60}, false);
}

// The test camera's white corner mark is at the top left of the upright picture.
bool cornerMarkTopLeft(const GreyImage& picture) {
  auto at = [&](int x, int y) { return picture.pixels[std::size_t(y * picture.width + x)]; };
  // In a picture 480 wide, 434 mirrors 45. A mirrored, upside-down or quarter-turned picture puts
  // the mark in another corner and fails.
  return at(45, 45) == 255 && at(picture.width - 46, 45) != 255 &&
         at(45, picture.height - 46) != 255;
}

TEST(CameraPictureReaderTest, GivesEachCameraFrameOnceUprightForEitherFacing) {
  for (const char* device : {TestCameraService::kFrontName, TestCameraService::kBackName}) {
    TestCameraService cameras;
    auto feed = cameras.createFeed(device, 480, 640, 15);
    CameraPictureReader reader;
    pump(cameras, 0);
    EXPECT_FALSE(reader.next(cameras)) << device << ": no feed plays yet";

    feed->play();
    pump(cameras, 0);
    auto picture = reader.next(cameras);
    ASSERT_TRUE(picture) << device;
    EXPECT_EQ(picture->width, 480);
    EXPECT_EQ(picture->height, 640);
    EXPECT_TRUE(cornerMarkTopLeft(*picture)) << device;
    EXPECT_FALSE(reader.next(cameras)) << device << ": the same camera frame again";

    // At 15 frames a second, one second on is well past the next frame.
    pump(cameras, 1.0);
    EXPECT_TRUE(reader.next(cameras)) << device;
  }
}

TEST(CameraPictureReaderTest, FollowsTheNewestPlayingFeed) {
  TestCameraService cameras;
  auto front = cameras.createFeed(TestCameraService::kFrontName, 480, 640, 15);
  // The feeds differ in size, so the width tells which one was read.
  auto back = cameras.createFeed(TestCameraService::kBackName, 240, 320, 15);
  front->play();
  back->play();
  pump(cameras, 0);
  CameraPictureReader reader;
  EXPECT_EQ(reader.next(cameras)->width, 240);

  back->stop();
  pump(cameras, 1.0);
  EXPECT_EQ(reader.next(cameras)->width, 480);
}

}  // namespace
}  // namespace zindelo
