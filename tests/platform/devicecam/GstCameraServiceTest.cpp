#include "platform/devicecam/GstCameraService.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Log.h"
#include "platform/devicecam/CameraFeed.h"
#include "platform/devicecam/CameraSetting.h"
#include "platform/devicecam/GstFrameSource.h"
#include "platform/devicecam/GstTestMedia.h"
#include "platform/devicecam/TestCameraService.h"
#include "platform/render/PngCodec.h"

namespace zindelo {
namespace {

using testutil::makeTestVideo;
using testutil::pumpUntil;

struct Rgb {
  int r, g, b;
};

// A pixel of a picture in upright coordinates from the top-left.
Rgb at(const Image& image, int x, int yFromTop) {
  const std::uint8_t* p = image.pixel(x, image.height - 1 - yFromTop);
  return {p[0], p[1], p[2]};
}

// SMPTE bars at 75 %: yellow is the second bar, red the sixth.
bool yellow(Rgb c) {
  return c.r > 150 && c.g > 150 && c.b < 70;
}
bool red(Rgb c) {
  return c.r > 150 && c.g < 70 && c.b < 70;
}

class GstCameraServiceTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    landscape_ = makeTestVideo("bars-640x480.avi", 640, 480, 10);
    hd_ = makeTestVideo("bars-1280x720.avi", 1280, 720, 3);
  }
  static void TearDownTestSuite() {
    std::error_code ignored;
    std::filesystem::remove_all(testutil::mediaDir(), ignored);
  }
  void SetUp() override {
    if (landscape_.empty() || hd_.empty())
      GTEST_SKIP() << "GStreamer cannot make the test videos here";
  }
  static inline std::filesystem::path landscape_, hd_;
};

TEST_F(GstCameraServiceTest, AVideoFilePlaysThroughTheDevicePipeline) {
  auto service = GstCameraService::forFile(landscape_.string());
  EXPECT_EQ(service->devices(), (std::vector<CameraDevice>{{landscape_.string(), true}}));
  auto feed = service->createFeed("", 480, 640, 15);
  EXPECT_EQ(feed->deviceName(), landscape_.string());
  LogCapture log;
  feed->play();
  ASSERT_TRUE(pumpUntil(*service, [&] { return feed->frameCount() >= 1; }));
  // A landscape 640 x 480 picture gives the centre 360 x 480 of the portrait request, unscaled.
  EXPECT_EQ(feed->size(), glm::ivec2(360, 480));
  const Image& picture = feed->lastFrame();
  EXPECT_TRUE(yellow(at(picture, 4, 20))) << "upright and not mirrored: yellow at the top-left";
  EXPECT_TRUE(red(at(picture, 355, 20))) << "and red at the top-right";
  EXPECT_FALSE(yellow(at(picture, 4, 475))) << "the bottom rows are the bars' bottom rows";
  EXPECT_EQ(log.count(LogLevel::Warning), 0u);
  feed->stop();
  EXPECT_FALSE(feed->isPlaying());
}

TEST_F(GstCameraServiceTest, AVideoFileLoops) {
  auto service = GstCameraService::forFile(landscape_.string());
  auto feed = service->createFeed("", 480, 640, 30);
  feed->play();
  // The file holds 10 frames.
  EXPECT_TRUE(pumpUntil(*service, [&] { return feed->frameCount() > 14; }));
  EXPECT_TRUE(feed->isPlaying());
}

TEST_F(GstCameraServiceTest, AStillPictureLoopsWithoutSpinning) {
  auto still = makeTestVideo("still.avi", 640, 480, 1);
  ASSERT_FALSE(still.empty());
  auto service = GstCameraService::forFile(still.string());
  auto feed = service->createFeed("", 480, 640, 15);
  feed->play();
  auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(pumpUntil(*service, [&] { return feed->frameCount() >= 3; }));
  // One frame per loop, and a loop lasts at least half a second.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(900));
  EXPECT_TRUE(feed->isPlaying());
  auto stopping = std::chrono::steady_clock::now();
  feed->stop();
  EXPECT_LT(std::chrono::steady_clock::now() - stopping, std::chrono::milliseconds(400));
}

// The fault (tests/data/faults/README.md): a PNG given as a video made GStreamer's videorate
// abort the process. It is a camera that shows the picture, frame after frame at the asked rate.
TEST_F(GstCameraServiceTest, AStillPictureFileIsACameraShowingThatPicture) {
  const std::filesystem::path file = ZINDELO_TESTDATA_DIR "/faults/camera_still_image.png";
  Result<Image> png = PngCodec::decodeFile(file);
  ASSERT_TRUE(png.ok()) << png.error();
  ASSERT_EQ(png->width, 256);
  ASSERT_EQ(png->height, 256);
  ASSERT_EQ(png->channels, 4);

  auto service = GstCameraService::forFile(file.string());
  auto feed = service->createFeed("", 480, 640, 15);
  LogCapture log;
  feed->play();
  ASSERT_TRUE(feed->isPlaying());
  auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(pumpUntil(*service, [&] { return feed->frameCount() >= 6; }));
  // On the clock at 15 a second: the sixth frame comes a third of a second after the first.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(250));

  // 256 x 256 gives the centre 192 x 256 of the portrait request, unscaled: columns 32 to 223,
  // pixel for pixel (alpha too: the picture's middle is transparent).
  const Image& shown = feed->lastFrame();
  ASSERT_EQ(feed->size(), glm::ivec2(192, 256));
  ASSERT_EQ(shown.channels, 4);
  int differing = 0;
  for (int y = 0; y < shown.height; ++y) {
    for (int x = 0; x < shown.width; ++x) {
      if (!std::equal(shown.pixel(x, y), shown.pixel(x, y) + 4, png->pixel(x + 32, y))) {
        ++differing;
      }
    }
  }
  EXPECT_EQ(differing, 0);
  EXPECT_TRUE(feed->isPlaying());
  EXPECT_EQ(log.count(LogLevel::Warning), 0u) << log.texts(LogLevel::Warning).front();

  auto stopping = std::chrono::steady_clock::now();
  feed->stop();
  EXPECT_LT(std::chrono::steady_clock::now() - stopping, std::chrono::milliseconds(400));
  EXPECT_FALSE(feed->isPlaying());
  // A stopped feed keeps its picture; playing again shows it again.
  EXPECT_EQ(feed->lastFrame().width, 192);
  std::uint64_t before = feed->frameCount();
  feed->play();
  ASSERT_TRUE(pumpUntil(*service, [&] { return feed->frameCount() >= before + 2; }));
}

// A JPEG is a still camera like the PNG. One frame in a video file with no frame rate (0/1) and no
// duration, as GStreamer's test source makes at that rate, made videorate abort too; it is a video,
// which loops. Either way the bars arrive and the feed goes on.
TEST_F(GstCameraServiceTest, PicturesWithoutARateShowTheirPicture) {
  const std::string bars =
      "videotestsrc pattern=smpte num-buffers=1 ! video/x-raw,width=640,height=480";
  const struct {
    const char* file;
    std::string pipeline;
  } cases[] = {
      {"bars.jpg", bars + " ! jpegenc"},
      {"rateless.mkv", bars + ",framerate=0/1 ! jpegenc ! matroskamux"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    auto file = testutil::makeMedia(c.file, c.pipeline);
    ASSERT_FALSE(file.empty());
    auto service = GstCameraService::forFile(file.string());
    auto feed = service->createFeed("", 480, 640, 15);
    LogCapture log;
    feed->play();
    ASSERT_TRUE(pumpUntil(*service, [&] { return feed->frameCount() >= 2; }));
    EXPECT_EQ(feed->size(), glm::ivec2(360, 480));
    EXPECT_TRUE(yellow(at(feed->lastFrame(), 4, 20)));
    EXPECT_TRUE(red(at(feed->lastFrame(), 355, 20)));
    EXPECT_TRUE(feed->isPlaying());
    EXPECT_EQ(log.count(LogLevel::Warning), 0u);
  }
}

// A 30-a-second video asked for at 10 a second shows every third frame.
TEST_F(GstCameraServiceTest, FramesComeNoFasterThanAsked) {
  auto clip = makeTestVideo("bars-160x120.avi", 160, 120, 90);
  ASSERT_FALSE(clip.empty());
  auto service = GstCameraService::forFile(clip.string());
  auto feed = service->createFeed("", 120, 160, 10);
  feed->play();
  ASSERT_TRUE(pumpUntil(*service, [&] { return feed->frameCount() >= 1; }));
  auto first = std::chrono::steady_clock::now();
  std::uint64_t atFirst = feed->frameCount();
  pumpUntil(
      *service, [] { return false; }, 1.5);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - first).count();
  std::uint64_t shown = feed->frameCount() - atFirst;
  // The mailbox may skip a frame the main thread missed, never add one.
  EXPECT_LE(static_cast<double>(shown), seconds * 10 + 2) << shown << " in " << seconds << " s";
  EXPECT_GE(shown, 5u) << shown << " in " << seconds << " s";
  EXPECT_TRUE(feed->isPlaying());
}

TEST_F(GstCameraServiceTest, ALargerPictureIsCroppedAndScaledToTheRequest) {
  auto service = GstCameraService::forFile(hd_.string());
  auto feed = service->createFeed("", 480, 640, 15);
  feed->play();
  ASSERT_TRUE(pumpUntil(*service, [&] { return feed->frameCount() >= 1; }));
  EXPECT_EQ(feed->size(), glm::ivec2(480, 640));
  // The crop spans x 370..910 of 1280: the cyan bar (third) to the magenta one (fifth).
  Rgb left = at(feed->lastFrame(), 4, 20), right = at(feed->lastFrame(), 468, 20);
  EXPECT_TRUE(left.r < 70 && left.g > 150 && left.b > 150)
      << left.r << "," << left.g << "," << left.b;
  EXPECT_TRUE(right.r > 150 && right.g < 70 && right.b > 150)
      << right.r << "," << right.g << "," << right.b;
}

// Asked for its own shape, as the desktop asks, a file camera keeps its size and orientation.
TEST_F(GstCameraServiceTest, AFileInItsOwnShapeKeepsItsSize) {
  for (const auto& [file, size] :
       {std::pair{landscape_, glm::ivec2(640, 480)}, std::pair{hd_, glm::ivec2(1280, 720)}}) {
    SCOPED_TRACE(file.string());
    auto service = GstCameraService::forFile(file.string());
    auto feed = service->createFeed("", FeedRequest::ownShapeWithin({1920, 1080}, 15));
    feed->play();
    ASSERT_TRUE(pumpUntil(*service, [&] { return feed->frameCount() >= 1; }));
    EXPECT_EQ(feed->size(), size);
    EXPECT_TRUE(yellow(at(feed->lastFrame(), size.x / 7 + 4, 20))) << "the second bar whole";
  }
}

// A camera whose picture changes size mid-stream (pictures of two sizes in turn): each picture
// reaches the feed whole in its own size, with a line each time, and the feed plays on.
TEST_F(GstCameraServiceTest, ACameraWhosePictureChangesSizeMidStreamIsFollowed) {
  auto wide = testutil::makeMedia("size0.jpg",
                                  "videotestsrc num-buffers=1 ! video/x-raw,width=320,height=240 "
                                  "! jpegenc");
  auto tall = testutil::makeMedia("size1.jpg",
                                  "videotestsrc num-buffers=1 ! video/x-raw,width=240,height=320 "
                                  "! jpegenc");
  ASSERT_FALSE(wide.empty() || tall.empty());
  GstSourceInfo source;
  source.name = "Stand-in";
  source.launch = "multifilesrc location=\"" + (testutil::mediaDir() / "size%d.jpg").string() +
                  "\" index=0 stop-index=1 loop=true caps=image/jpeg,framerate=30/1";
  const FeedRequest own = FeedRequest::ownShapeWithin({1920, 1080}, 30);
  CameraFeed feed("Stand-in", own, std::make_unique<GstFrameSource>(source, own));
  LogCapture log;
  feed.play();
  ASSERT_TRUE(feed.isPlaying());
  std::vector<glm::ivec2> seen;
  auto start = std::chrono::steady_clock::now();
  for (double t = 0; seen.size() < 4 && t < 10;) {
    t = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::uint64_t before = feed.frameCount();
    feed.uploadPending(FrameTime{0, t, 0.005}, false);
    if (feed.frameCount() != before && (seen.empty() || seen.back() != feed.size()))
      seen.push_back(feed.size());
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_EQ(seen.size(), 4u);
  for (std::size_t i = 1; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i], glm::ivec2(seen[i - 1].y, seen[i - 1].x));
    EXPECT_TRUE(seen[i] == glm::ivec2(320, 240) || seen[i] == glm::ivec2(240, 320));
  }
  EXPECT_TRUE(feed.isPlaying());
  EXPECT_TRUE(log.contains("Camera 'Stand-in' changed its picture from 320 x 240 to 240 x 320"));
  EXPECT_TRUE(log.contains("Camera 'Stand-in' changed its picture from 240 x 320 to 320 x 240"));
  EXPECT_EQ(log.count(LogLevel::Warning), 0u);
}

TEST_F(GstCameraServiceTest, AFileThatIsNotAVideoGivesOneWarningAndAStoppedFeed) {
  auto path = testutil::mediaDir() / "notes.txt";
  std::ofstream(path) << "This is not a video.\n";
  auto service = GstCameraService::forFile(path.string());
  auto feed = service->createFeed("", 480, 640, 15);
  LogCapture log;
  for (int attempt = 1; attempt <= 2; ++attempt) {
    feed->play();
    ASSERT_TRUE(pumpUntil(*service, [&] { return !feed->isPlaying(); }));
    // More frames bring no more lines: no try comes before the first wait is over.
    pumpUntil(
        *service, [] { return false; }, 0.2);
    auto warnings = log.texts(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), static_cast<std::size_t>(attempt));
    EXPECT_EQ(warnings.back().rfind("Camera '" + path.string() + "' stopped: ", 0), 0u)
        << warnings.back();
  }
  EXPECT_EQ(feed->frameCount(), 0u);
}

TEST_F(GstCameraServiceTest, AMissingFileCannotBeOpened) {
  auto missing = testutil::mediaDir() / "missing.webm";
  auto service = GstCameraService::forFile(missing.string());
  LogCapture log;
  auto feed = service->createFeed("", 480, 640, 15);
  feed->play();
  EXPECT_FALSE(feed->isPlaying());
  ASSERT_EQ(log.count(LogLevel::Warning), 1u);
  EXPECT_TRUE(log.contains("Camera '" + missing.string() + "' cannot be opened: "));

  auto request = service->requestAuthorization();
  ASSERT_TRUE(pumpUntil(*service, [&] { return request->done(); }));
  EXPECT_FALSE(request->granted());
  EXPECT_FALSE(service->hasAuthorization());
}

// A pipe with no writer would hold the first open for ever: the camera stays off at once, with the
// reason in one line, and so for a device or a folder.
TEST_F(GstCameraServiceTest, ACameraFileThatIsNotARegularFileStaysOffWithoutWaiting) {
  const std::filesystem::path pipe = testutil::mediaDir() / "camera.fifo";
  std::filesystem::remove(pipe);
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  struct Case {
    std::filesystem::path file;
    const char* what;
  };
  const Case cases[] = {
      {pipe, "a pipe"}, {"/dev/zero", "a device"}, {testutil::mediaDir(), "a folder"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    auto service = GstCameraService::forFile(c.file.string());
    LogCapture log;
    auto feed = service->createFeed("", 480, 640, 15);
    feed->play();
    EXPECT_FALSE(feed->isPlaying());
    ASSERT_EQ(log.count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.contains("Camera '" + c.file.string() + "' cannot be opened: cannot read '" +
                             c.file.string() + "': it is " + c.what));

    auto request = service->requestAuthorization();
    ASSERT_TRUE(pumpUntil(*service, [&] { return request->done(); }));
    EXPECT_FALSE(request->granted());
  }
  std::filesystem::remove(pipe);
}

TEST_F(GstCameraServiceTest, AuthorisationIsGrantedWhenTheCameraOpens) {
  auto service = GstCameraService::forFile(landscape_.string());
  EXPECT_FALSE(service->hasAuthorization());
  auto request = service->requestAuthorization();
  ASSERT_TRUE(pumpUntil(*service, [&] { return request->done(); }));
  EXPECT_TRUE(request->granted());
  EXPECT_TRUE(service->hasAuthorization());
}

// A live source in place of a device element: the device's branch (caps, rotation) and a camera
// that stops sending in the middle of the stream.
TEST_F(GstCameraServiceTest, ALiveCameraThatStopsSendingStopsItsFeedWithOneWarning) {
  GstSourceInfo source;
  source.name = "Stand-in";
  source.launch = "videotestsrc is-live=true pattern=smpte num-buffers=8";
  source.caps = "video/x-raw,width=640,height=480,framerate=30/1";
  source.rotation = 180;  // as for a device facing away
  CameraFeed feed("Stand-in", {480, 640, 30},
                  std::make_unique<GstFrameSource>(source, FeedRequest{480, 640, 30}));
  LogCapture log;
  feed.play();
  ASSERT_TRUE(feed.isPlaying());
  auto pumpFeed = [&](double seconds, const std::function<bool()>& done) {
    auto start = std::chrono::steady_clock::now();
    for (;;) {
      double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      feed.uploadPending(FrameTime{0, t, 0.005}, false);
      if (done() || t > seconds) return done();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  };
  ASSERT_TRUE(pumpFeed(10, [&] { return feed.frameCount() >= 1; }));
  EXPECT_EQ(feed.size(), glm::ivec2(360, 480));
  // Turned by half a circle: the top-left yellow is now at the bottom-right.
  EXPECT_TRUE(yellow(at(feed.lastFrame(), 355, 470)));
  EXPECT_TRUE(red(at(feed.lastFrame(), 4, 470)));
  ASSERT_TRUE(pumpFeed(10, [&] { return !feed.isPlaying(); }));
  pumpFeed(0.2, [] { return false; });
  EXPECT_EQ(
      log.texts(LogLevel::Warning),
      std::vector<std::string>{"Camera 'Stand-in' stopped: the camera stopped sending pictures"});
  // The stopped feed keeps the last picture it had.
  EXPECT_EQ(feed.size(), glm::ivec2(360, 480));
  EXPECT_TRUE(yellow(at(feed.lastFrame(), 355, 470)));
  EXPECT_TRUE(red(at(feed.lastFrame(), 4, 470)));
  // A later open succeeds.
  std::uint64_t before = feed.frameCount();
  feed.play();
  ASSERT_TRUE(pumpFeed(10, [&] { return feed.frameCount() >= before + 3; }));
}

// A camera that ends, fails or goes away in the middle of the stream: one line, the last picture
// stays, frames go on; a camera switch (a new feed on the device) opens it again.
TEST_F(GstCameraServiceTest, ACameraThatStopsMidStreamSaysSoOnceAndKeepsItsLastPicture) {
  struct Case {
    const char* launch;
    bool goesAway;  // the device monitor loses it after its first picture
    std::string warning;
  };
  const Case cases[] = {
      {"videotestsrc is-live=true num-buffers=30", false,
       "Camera 'Stand-in' stopped: the camera stopped sending pictures"},
      {"videotestsrc is-live=true ! identity error-after=10", false,
       "Camera 'Stand-in' stopped: Failed after iterations as requested."},
      {"videotestsrc is-live=true", true, "Camera 'Stand-in' stopped: the device went away"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.launch);
    GstSourceInfo source;
    source.name = "Stand-in";
    source.launch = c.launch;
    source.caps = "video/x-raw,width=640,height=480,framerate=30/1";
    source.present = std::make_shared<std::atomic<bool>>(true);
    auto makeFeed = [&] {
      return std::make_unique<CameraFeed>(
          "Stand-in", FeedRequest{480, 640, 30},
          std::make_unique<GstFrameSource>(source, FeedRequest{480, 640, 30}));
    };
    auto feed = makeFeed();
    LogCapture log;
    auto pumpFeed = [&](CameraFeed& f, double seconds, const std::function<bool()>& done) {
      auto start = std::chrono::steady_clock::now();
      for (;;) {
        double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        f.uploadPending(FrameTime{0, t, 0.005}, false);
        if (done() || t > seconds) return done();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
    };
    feed->play();
    ASSERT_TRUE(pumpFeed(*feed, 10, [&] { return feed->frameCount() >= 1; }));
    if (c.goesAway) source.present->store(false);
    ASSERT_TRUE(pumpFeed(*feed, 10, [&] { return !feed->isPlaying(); }));
    const std::uint64_t shown = feed->frameCount();
    pumpFeed(*feed, 0.2, [] { return false; });
    EXPECT_EQ(log.texts(LogLevel::Warning), std::vector<std::string>{c.warning});
    EXPECT_EQ(feed->frameCount(), shown);
    EXPECT_EQ(feed->size(), glm::ivec2(360, 480));
    EXPECT_TRUE(yellow(at(feed->lastFrame(), 4, 20))) << "the last picture stays";

    // Back again (the monitor's device added anew): a switch's new feed plays it.
    source.present = std::make_shared<std::atomic<bool>>(true);
    auto again = makeFeed();
    again->play();
    EXPECT_TRUE(pumpFeed(*again, 10, [&] { return again->frameCount() >= 3; }));
  }
}

TEST(GstCameraServiceDevicesTest, TheDeviceMonitorListsCamerasInAStableOrder) {
  auto service = GstCameraService::forDevices();
  auto first = service->devices();
  service->uploadPendingFrames({}, false);
  EXPECT_EQ(service->devices(), first);
  for (std::size_t i = 0; i + 1 < first.size(); ++i) EXPECT_NE(first[i].name, first[i + 1].name);
  bool anyNode = false;
  for (int n = 0; n < 64; ++n)
    anyNode = anyNode || std::filesystem::exists("/dev/video" + std::to_string(n));
  if (anyNode) GTEST_SKIP() << "this machine has video devices; the rest is for machines without";

  EXPECT_TRUE(first.empty());
  LogCapture log;
  auto feed = service->createFeed("", 480, 640, 15);
  feed->play();
  EXPECT_FALSE(feed->isPlaying());
  EXPECT_EQ(log.texts(LogLevel::Warning),
            std::vector<std::string>{"The default camera cannot be opened: no camera is present"});
  auto request = service->requestAuthorization();
  EXPECT_TRUE(request->done());
  EXPECT_FALSE(request->granted());

  auto named = GstCameraService::forDevices("No Such Camera");
  EXPECT_TRUE(named->devices().empty());
  auto namedFeed = named->createFeed("", 480, 640, 15);
  namedFeed->play();
  EXPECT_FALSE(namedFeed->isPlaying());
  EXPECT_TRUE(log.contains("Camera 'No Such Camera' cannot be opened: no such camera"));
  auto chosen = CameraSetting::parse("auto")->createService();
  EXPECT_NE(dynamic_cast<TestCameraService*>(chosen.get()), nullptr)
      << "auto falls back to the test camera";
}

}  // namespace
}  // namespace zindelo
