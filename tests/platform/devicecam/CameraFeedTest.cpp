#include "platform/devicecam/CameraFeed.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/devicecam/FrameMailbox.h"
#include "platform/devicecam/FrameSource.h"
#include "support/TestEngine.h"

namespace zindelo {
namespace {

// A camera that sends one picture a frame, each of the next size in its list, filled with the
// picture's number, as a device that changes its mode mid-stream does.
class ResizingSource : public FrameSource {
 public:
  explicit ResizingSource(std::vector<glm::ivec2> sizes) : sizes_(std::move(sizes)) {}

  Result<void> start(FrameMailbox& mailbox) override {
    mailbox_ = &mailbox;
    return {};
  }
  void stop() override { mailbox_ = nullptr; }
  void poll(const FrameTime&) override {
    if (!mailbox_ || next_ >= sizes_.size()) return;
    glm::ivec2 size = sizes_[next_];
    Image& picture = mailbox_->back();
    picture = Image::blank(size.x, size.y, 4);
    std::fill(picture.pixels.begin(), picture.pixels.end(), static_cast<std::uint8_t>(next_ + 1));
    ++next_;
    mailbox_->publish();
  }

 private:
  std::vector<glm::ivec2> sizes_;
  std::size_t next_ = 0;
  FrameMailbox* mailbox_ = nullptr;
};

// The texture follows every new size, on the CPU side and through the GL upload, with one info
// line a change, and the feed plays on.
TEST(CameraFeedTest, APictureOfAnotherSizeResizesTheTextureAndSaysSo) {
  const std::vector<glm::ivec2> sizes{{640, 480}, {640, 480}, {1280, 720}, {1, 1}, {480, 640}};
  const std::vector<std::string> changes{
      "Camera 'Resizing' changed its picture from 640 x 480 to 1280 x 720",
      "Camera 'Resizing' changed its picture from 1280 x 720 to 1 x 1",
      "Camera 'Resizing' changed its picture from 1 x 1 to 480 x 640"};
  for (bool upload : {false, true}) {
    SCOPED_TRACE(upload ? "uploaded" : "on the CPU side");
    // Its GL context stays current between frames, as in the engine's input phase.
    auto host = testutil::makeHost(60, {64, 64});
    if (upload && !host->rendering()) GTEST_SKIP() << "no GL context here";
    CameraFeed feed("Resizing", FeedRequest::ownShapeWithin({1920, 1080}, 15),
                    std::make_unique<ResizingSource>(sizes));
    LogCapture log;
    feed.play();
    for (std::size_t i = 0; i < sizes.size(); ++i) {
      feed.uploadPending(FrameTime{i + 1, (i + 1) / 60.0, 1 / 60.0}, upload);
      EXPECT_EQ(feed.size(), sizes[i]) << "picture " << i;
      EXPECT_EQ(glm::ivec2(feed.lastFrame().width, feed.lastFrame().height), sizes[i]);
      EXPECT_EQ(feed.lastFrame().pixels.front(), i + 1);
    }
    EXPECT_TRUE(feed.isPlaying());
    EXPECT_EQ(feed.frameCount(), sizes.size());
    EXPECT_EQ(log.texts(LogLevel::Info), changes);
    EXPECT_EQ(log.count(LogLevel::Warning), 0u);
  }
}

}  // namespace
}  // namespace zindelo
