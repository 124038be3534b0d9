// A video file on the frame clock: the picture shown at each frame is the
// video's picture for the feed's frame-clock time, however fast the frames
// run, the same on every run. The test video scrolls its bars 16 pixels to the
// right a picture, so where the yellow bar begins names the picture.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include "platform/core/Log.h"
#include "platform/devicecam/CameraFeed.h"
#include "platform/devicecam/GstCameraService.h"
#include "platform/devicecam/GstTestMedia.h"

namespace zindelo {
namespace {

constexpr int kPictures = 12;  // at 30 a second: a pass lasts 0.4 s
constexpr int kScroll = 16;    // pixels a picture

// The first column of the yellow bar, along a row near the top.
std::optional<int> yellowStart(const Image& image) {
  const int row = image.height - 1 - 20;
  for (int x = 0; x < image.width; ++x) {
    const std::uint8_t* p = image.pixel(x, row);
    if (p[0] > 150 && p[1] > 150 && p[2] < 70) return x;
  }
  return std::nullopt;
}

struct Case {
  const char* name;
  double step;  // seconds a frame
  int frames;
  int fps;  // asked of the feed
  // The video picture due at `frame` (0 for the feed's first).
  int (*expected)(int frame);
};

// The pictures the feed shows at each frame, by the picture's number in the video.
std::vector<int> shownPictures(const std::filesystem::path& video, const Case& c) {
  auto service = GstCameraService::forFile(video.string());
  service->followFrameClock(true);
  auto feed = service->createFeed("", 640, 480, c.fps);
  feed->play();
  std::vector<int> shown;
  std::optional<int> firstStart;
  double time = 0;
  for (int frame = 0; frame < c.frames; ++frame) {
    service->uploadPendingFrames(
        FrameTime{static_cast<std::uint64_t>(frame + 1), time, frame ? c.step : 0}, false);
    time += c.step;
    auto start = yellowStart(feed->lastFrame());
    if (!start) return shown;
    if (!firstStart) firstStart = start;  // the first frame shows the first picture
    shown.push_back(static_cast<int>(std::lround(double(*start - *firstStart) / kScroll)));
  }
  EXPECT_TRUE(feed->isPlaying());
  return shown;
}

TEST(GstFrameClockPlaybackTest, EachFrameShowsTheVideosPictureForItsFrameClockTime) {
  auto video = testutil::makeMedia(
      "scrolling-bars.avi", "videotestsrc pattern=smpte horizontal-speed=-" +
                                std::to_string(kScroll) +
                                " num-buffers=" + std::to_string(kPictures) +
                                " ! video/x-raw,width=640,height=480,framerate=30/1 ! jpegenc ! "
                                "avimux");
  if (video.empty()) GTEST_SKIP() << "GStreamer cannot make the test video here";
  const Case cases[] = {
      // Two frames a picture, over two passes and more: the loop starts over at picture 0.
      {"every frame", 1.0 / 60, 60, 30, [](int n) { return n / 2 % kPictures; }},
      // Half a second a frame skips ahead 15 pictures to the right one, across the loop.
      {"slow frames", 0.5, 8, 30, [](int n) { return 15 * n % kPictures; }},
      // At 15 a second only every other picture is kept: each shows for four frames.
      {"rate limit", 1.0 / 60, 40, 15, [](int n) { return n / 4 * 2 % kPictures; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    std::vector<int> expected;
    for (int n = 0; n < c.frames; ++n) expected.push_back(c.expected(n));
    const std::vector<int> first = shownPictures(video, c);
    EXPECT_EQ(first, expected);
    EXPECT_EQ(shownPictures(video, c), first) << "a second run shows the same";
    EXPECT_EQ(log.count(LogLevel::Warning), 0u);
  }
}

// On the frame clock too a file that is no video says so once, one cut short plays what it has
// and loops, and the frames go on without waiting.
TEST(GstFrameClockPlaybackTest, ABrokenFileSaysSoOnceOrPlaysWhatItHas) {
  auto video = testutil::makeMedia(
      "cut-bars.avi",
      "videotestsrc pattern=smpte num-buffers=30 ! video/x-raw,width=640,height=480,framerate=30/1 "
      "! jpegenc ! avimux");
  if (video.empty()) GTEST_SKIP() << "GStreamer cannot make the test video here";
  auto notVideo = testutil::mediaDir() / "notes.txt";
  std::ofstream(notVideo) << "This is not a video.\n";
  // The pictures' data cut off half-way, the header still promising all of them.
  auto cut = testutil::mediaDir() / "cut.avi";
  std::filesystem::copy_file(video, cut, std::filesystem::copy_options::overwrite_existing);
  std::filesystem::resize_file(cut, std::filesystem::file_size(video) / 2);
  const struct {
    std::filesystem::path file;
    bool plays;
  } cases[] = {{notVideo, false}, {cut, true}};
  for (const auto& [file, plays] : cases) {
    SCOPED_TRACE(file.filename().string());
    auto service = GstCameraService::forFile(file.string());
    service->followFrameClock(true);
    auto feed = service->createFeed("", 640, 480, 30);
    LogCapture log;
    feed->play();
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 1; frame <= 120; ++frame)
      service->uploadPendingFrames(FrameTime{std::uint64_t(frame), frame / 60.0, 1 / 60.0}, false);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(feed->isPlaying(), plays);
    EXPECT_EQ(log.count(LogLevel::Warning), plays ? 0u : 1u);
    // Two seconds of a file of about 15 pictures at 30 a second: it came round several times.
    if (plays) EXPECT_GT(feed->frameCount(), 40u);
  }
}

}  // namespace
}  // namespace zindelo
