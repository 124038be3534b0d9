#include "platform/devicecam/TestCameraService.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "platform/devicecam/TestPattern.h"
#include "support/TestEngine.h"

namespace zindelo {
namespace {

// The start of an engine frame at `time`, as the engine would hand it to the service.
void pump(DeviceCameraService& service, double time, std::uint64_t frame = 0) {
  service.uploadPendingFrames(FrameTime{frame, time, 1.0 / 60}, false);
}

// The white corner mark, sampled at its centre, in upright coordinates from the top-left.
bool whiteAt(const Image& image, int x, int yFromTop) {
  // Image rows count from the bottom: 45 from the top of a picture 640 high is row 594.
  const std::uint8_t* p = image.pixel(x, image.height - 1 - yFromTop);
  return p[0] == 255 && p[1] == 255 && p[2] == 255;
}

// These must match what the service renders for a 480 x 640 feed at 15 a second, as the tests
// compare whole pictures.
const TestPatternSettings kFront{true, 0, 15, {480, 640}};
const TestPatternSettings kBack{false, 1, 15, {480, 640}};

TEST(TestCameraServiceTest, HasAFrontAndABackDevice) {
  TestCameraService service;
  std::vector<CameraDevice> expected{{"Test Camera Front", true}, {"Test Camera Back", false}};
  EXPECT_EQ(service.devices(), expected);
  EXPECT_EQ(service.createFeed("", 480, 640, 15)->deviceName(), "Test Camera Front");
}

TEST(TestCameraServiceTest, FeedPlaysStopsKeepingItsLastPictureAndPlaysAgain) {
  TestCameraService service;
  auto feed = service.createFeed(TestCameraService::kFrontName, 480, 640, 15);
  EXPECT_FALSE(feed->isPlaying());
  pump(service, 0.0);
  EXPECT_EQ(feed->frameCount(), 0u);

  feed->play();
  EXPECT_TRUE(feed->isPlaying());
  pump(service, 0.0);
  EXPECT_EQ(feed->frameCount(), 1u);
  pump(service, 1.0 / 60);  // still camera frame 0: nothing new to take
  EXPECT_EQ(feed->frameCount(), 1u);
  pump(service, 4.0 / 60);  // camera frame 1
  EXPECT_EQ(feed->frameCount(), 2u);

  feed->stop();
  EXPECT_FALSE(feed->isPlaying());
  // Camera frame 15 is due by now, but a stopped feed takes nothing and keeps camera frame 1.
  pump(service, 1.0);
  EXPECT_EQ(feed->frameCount(), 2u);
  EXPECT_EQ(feed->lastFrame().pixels, TestPattern::render(kFront, 1).pixels);

  feed->play();
  pump(service, 1.0);
  EXPECT_EQ(feed->frameCount(), 3u);
  // Playing again picks up at the engine's time, 1.0 * 15 = camera frame 15, not at the frame
  // after the last one shown; the count runs on from 2.
  EXPECT_EQ(feed->lastFrame().pixels, TestPattern::render(kFront, 15).pixels);
}

TEST(TestCameraServiceTest, ReportsTheDeliveredSize) {
  // The test camera's sensor is 720 x 1280; a request is cropped from it, never scaled up.
  struct Case {
    glm::ivec2 requested, delivered;
  };
  // A request that does not fit is shrunk as a whole until it does: 720 x 1600 is too high, so
  // both sides are multiplied by 1280/1600 = 0.8 and give 576 x 1280. One that fits, like 640 x
  // 480, is delivered as asked.
  const std::vector<Case> cases{{{480, 640}, {480, 640}},
                                {{1080, 1920}, {720, 1280}},
                                {{640, 480}, {640, 480}},
                                {{100, 100}, {100, 100}},
                                {{720, 1600}, {576, 1280}}};
  for (const Case& c : cases) {
    TestCameraService service;
    auto feed = service.createFeed("", c.requested.x, c.requested.y, 15);
    EXPECT_EQ(feed->size(), c.requested) << "before the first frame";
    feed->play();
    pump(service, 0.0);
    EXPECT_EQ(feed->size(), c.delivered);
    EXPECT_EQ(glm::ivec2(feed->lastFrame().width, feed->lastFrame().height), c.delivered);
  }
}

TEST(TestCameraServiceTest, FramesAdvanceWithTimeAndRepeatForTheSameFrameNumber) {
  EXPECT_EQ(TestPattern::render(kFront, 7).pixels, TestPattern::render(kFront, 7).pixels);
  EXPECT_NE(TestPattern::render(kFront, 7).pixels, TestPattern::render(kFront, 8).pixels);
  EXPECT_NE(TestPattern::render(kFront, 7).pixels, TestPattern::render(kBack, 7).pixels);

  // One second of engine frames at 60 a second takes 15 camera frames, one upload each.
  TestCameraService service;
  auto feed = service.createFeed(TestCameraService::kBackName, 480, 640, 15);
  feed->play();
  for (int frame = 0; frame < 60; ++frame)
    pump(service, frame / 60.0, static_cast<std::uint64_t>(frame));
  // The last engine frame is at 59/60 s, and 59/60 * 15 = 14.75 gives camera frame 14, the
  // fifteenth counting from 0.
  EXPECT_EQ(feed->frameCount(), 15u);
  EXPECT_EQ(feed->lastFrame().pixels, TestPattern::render(kBack, 14).pixels);
}

TEST(TestCameraServiceTest, PicturesShowUpAndLeftAndTheBackOneComesTurned) {
  // The corner mark is 60 pixels square, 15 in from the top-left corner of an upright picture.
  Image front = TestPattern::render(kFront, 0), back = TestPattern::render(kBack, 0);
  // The mark covers 15 to 75 both ways, so its centre is at 45; the matching point in the opposite
  // corner is 480 - 1 - 45 = 434 across and 640 - 1 - 45 = 594 down.
  EXPECT_TRUE(whiteAt(front, 45, 45));
  EXPECT_FALSE(whiteAt(front, 480 - 1 - 45, 640 - 1 - 45));
  EXPECT_FALSE(whiteAt(front, 480 - 1 - 45, 45)) << "a mirrored picture would show it top-right";
  EXPECT_TRUE(whiteAt(back, 480 - 1 - 45, 640 - 1 - 45)) << "turned by 180 degrees";
  EXPECT_FALSE(whiteAt(back, 45, 45));
}

TEST(TestCameraServiceTest, RefusedAuthorisationOpensNothing) {
  TestCameraService service;
  service.setGrantsAuthorization(false);
  auto request = service.requestAuthorization();
  EXPECT_FALSE(request->done()) << "answered on a later frame";
  pump(service, 0.0);
  EXPECT_TRUE(request->done());
  EXPECT_FALSE(request->granted());
  EXPECT_FALSE(service.hasAuthorization());

  LogCapture log;
  auto feed = service.createFeed("", 480, 640, 15);
  feed->play();
  // Comparing the whole list of warnings after ten frames shows that the refusal is logged once
  // and not on each frame.
  for (int frame = 1; frame <= 10; ++frame) pump(service, frame / 60.0);
  EXPECT_FALSE(feed->isPlaying());
  EXPECT_EQ(feed->frameCount(), 0u);
  EXPECT_EQ(log.texts(LogLevel::Warning),
            std::vector<std::string>{
                "Camera 'Test Camera Front' cannot be opened: camera access refused"});
}

// Waits for authorisation in a stepped routine, as the app's camera switch does.
class AuthorisationWaiter : public Component {
 public:
  DeviceCameraService* service = nullptr;
  bool answered = false, granted = false;
  std::uint64_t answeredOn = 0;

  Routine ask() {
    auto request = service->requestAuthorization();
    // By reference: the request lives in the routine's frame.
    co_await WaitUntil{[&] { return request->done(); }};
    answered = true;
    // Read from the service and not from the request, so the service's own answer must be up to
    // date when the wait ends.
    granted = service->hasAuthorization();
    answeredOn = context().time().frame;
  }
};

TEST(TestCameraServiceTest, StepsRoutinesWaitForTheAuthorisationAnswer) {
  for (bool grants : {true, false}) {
    auto engine = testutil::makeEngine();
    TestCameraService service;
    service.setGrantsAuthorization(grants);
    auto& waiter = *engine->scene().createObject("Camera").addComponent<AuthorisationWaiter>();
    // ask() calls through this pointer, so it must be set before the routine starts.
    waiter.service = &service;
    waiter.startRoutine(waiter.ask());
    EXPECT_FALSE(waiter.answered);
    for (int i = 0; i < 3; ++i) {
      // Where the engine will call it: before the frame's phases.
      pump(service, engine->time().time, engine->time().frame);
      engine->runFrame();
    }
    EXPECT_TRUE(waiter.answered);
    EXPECT_EQ(waiter.granted, grants);
    // A late answer could still fall within the three frames run and would show up here as a
    // larger number.
    EXPECT_EQ(waiter.answeredOn, 1u);
  }
}

TEST(TestCameraServiceTest, ADeviceThatGoesAwayStopsItsFeedWithOneWarning) {
  TestCameraService service;
  auto feed = service.createFeed(TestCameraService::kFrontName, 480, 640, 15);
  feed->play();
  pump(service, 0.0);
  Image before = feed->lastFrame();

  LogCapture log;
  // Only the back camera is left, so the feed's device is missing from here on; the 30 pumps must
  // log one warning between them.
  service.setDevices({{TestCameraService::kBackName, false}});
  for (int frame = 1; frame <= 30; ++frame) pump(service, frame / 60.0);
  EXPECT_FALSE(feed->isPlaying());
  EXPECT_EQ(log.texts(LogLevel::Warning),
            std::vector<std::string>{"Camera 'Test Camera Front' stopped: the device went away"});
  EXPECT_EQ(feed->lastFrame().pixels, before.pixels) << "the last picture stays";

  // Playing while it is still away fails once more, and does nothing else.
  feed->play();
  pump(service, 0.6);
  EXPECT_FALSE(feed->isPlaying());
  EXPECT_EQ(log.count(LogLevel::Warning), 2u);

  // Back again: a later open succeeds.
  service.setDevices(TestCameraService::builtInDevices());
  feed->play();
  pump(service, 1.0);
  EXPECT_TRUE(feed->isPlaying());
  // One picture before the device went and one now: the failed play in between added none.
  EXPECT_EQ(feed->frameCount(), 2u);
  EXPECT_EQ(log.count(LogLevel::Warning), 2u);
}

TEST(TestCameraServiceTest, FeedsLiveAsLongAsTheirHolders) {
  TestCameraService service;
  auto kept = service.createFeed("", 480, 640, 15);
  // The returned feed is dropped at the end of this statement, and the service must not keep it
  // alive: only `kept` is still listed.
  service.createFeed("", 480, 640, 15);
  ASSERT_EQ(service.liveFeeds().size(), 1u);
  EXPECT_EQ(service.liveFeeds().front(), kept);
}

// A device that goes away while playing is tried again 1, 2, 4, 8, 16, then every 30 s after it
// stopped: it comes back at the first try after its return, with one warning and one info line.
TEST(TestCameraServiceTest, AnInterruptedCameraIsTriedAgainWithLongerWaitsUpToHalfAMinute) {
  constexpr double kStep = 0.05;
  constexpr double kStoppedAt = 0.1;
  struct Case {
    double backAt;
    double playsAgainAt;  // the try after it: the stop's time plus the waits so far
  };
  const Case cases[] = {
      {0.5, kStoppedAt + 1},
      {2.0, kStoppedAt + 1 + 2},
      {20.0, kStoppedAt + 1 + 2 + 4 + 8 + 16},
      {40.0, kStoppedAt + 1 + 2 + 4 + 8 + 16 + 30},
      {70.0, kStoppedAt + 1 + 2 + 4 + 8 + 16 + 30 + 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.backAt);
    TestCameraService service;
    auto feed = service.createFeed(TestCameraService::kFrontName, 480, 640, 15);
    feed->play();
    pump(service, 0.0);
    LogCapture log;
    service.setDevices({{TestCameraService::kBackName, false}});
    pump(service, kStoppedAt);
    ASSERT_FALSE(feed->isPlaying());
    EXPECT_TRUE(feed->isInterrupted());
    const std::uint64_t shown = feed->frameCount();
    double t = kStoppedAt;
    for (; feed->frameCount() == shown && t < 200; t += kStep) {
      if (t >= c.backAt) service.setDevices(TestCameraService::builtInDevices());
      pump(service, t);
    }
    // Each wait counts from the frame of the try before it: up to a step late, once a try.
    EXPECT_NEAR(t - kStep, c.playsAgainAt, kStep * 8);
    EXPECT_TRUE(feed->isPlaying());
    EXPECT_FALSE(feed->isInterrupted());
    EXPECT_EQ(log.texts(LogLevel::Warning),
              std::vector<std::string>{"Camera 'Test Camera Front' stopped: the device went away"});
    EXPECT_TRUE(log.contains("Camera 'Test Camera Front' is back"));
  }
}

// The app's stop (a freeze, a camera switch) ends the interruption: nothing opens behind its back.
TEST(TestCameraServiceTest, StoppingAnInterruptedCameraEndsItsTries) {
  TestCameraService service;
  auto feed = service.createFeed(TestCameraService::kFrontName, 480, 640, 15);
  feed->play();
  pump(service, 0.0);
  service.setDevices({{TestCameraService::kBackName, false}});
  pump(service, 0.1);
  ASSERT_TRUE(feed->isInterrupted());
  feed->stop();
  EXPECT_FALSE(feed->isInterrupted());
  service.setDevices(TestCameraService::builtInDevices());
  for (double t = 0.2; t < 5; t += 0.1) pump(service, t);
  EXPECT_FALSE(feed->isPlaying());
}

}  // namespace
}  // namespace zindelo
