// ThumbnailDecoder over files of every kind a picker meets: it decodes them
// small, in list order, on its own thread; a file that gives no picture gives
// its reason; dropping it mid-way ends the run safely.

#include "output/ThumbnailDecoder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/io/FileSystem.h"
#include "platform/native/SharePicture.h"
#include "platform/render/PngCodec.h"
#include "support/FaultFiles.h"
#include "support/TempDir.h"

namespace zindelo {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Returns the path even when encoding or writing fails; the failed expectation marks the test but
// does not stop it. The && keeps *png from being read when there is no encoded picture.
std::string writePng(const std::filesystem::path& file, int width, int height) {
  auto png = PngCodec::encode(testutil::sharePicture(width, height)->pixels());
  EXPECT_TRUE(png && FileSystem::writeAllBytes(file, *png));
  return file.string();
}

TEST(ThumbnailDecoderTest, DecodesEachFileSmallInListOrderOrSaysWhyNot) {
  testutil::TempDir dir{"thumbnails"};
  struct Case {
    std::string path;
    glm::ivec2 size;      // of the thumbnail; none when refused
    std::string refusal;  // part of the reason
  };
  // The longer side is brought down to 256 and the shape kept: 600 x 300 becomes 256 x 128, and
  // 270 x 1920 becomes 36 x 256. A picture already within 256, like 100 x 80, is not enlarged.
  const std::vector<Case> cases = {
      {writePng(dir / "wide.png", 600, 300), {256, 128}, {}},
      {writePng(dir / "tall.png", 270, 1920), {36, 256}, {}},
      {writePng(dir / "small.png", 100, 80), {100, 80}, {}},
      {testutil::faultFile("truncated_sticker.png").string(), {}, "truncated_sticker.png"},
      {testutil::faultFile("lying_sof_8000x8000.jpg").string(), {}, "lying_sof_8000x8000.jpg"},
      {(dir / "gone.png").string(), {}, "gone.png"},
  };
  std::vector<std::string> paths;
  for (const Case& c : cases) paths.push_back(c.path);

  // Declared before the decoder, so it is destroyed after it and the pointer handed over stays
  // valid for the decoder's whole life.
  BackgroundWork work;
  ThumbnailDecoder decoder(paths, 256, &work);
  work.waitIdle();
  EXPECT_TRUE(work.idle());
  std::vector<ThumbnailDecoder::Decoded> decoded = decoder.take();
  // Refused files take a place in the result too, so the counts must match before the loop indexes
  // both lists with one i.
  ASSERT_EQ(decoded.size(), cases.size()) << "all there once the work is done";
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].path);
    EXPECT_EQ(decoded[i].index, i);
    if (cases[i].refusal.empty()) {
      ASSERT_TRUE(decoded[i].picture) << decoded[i].picture.error();
      EXPECT_EQ(glm::ivec2(decoded[i].picture->width, decoded[i].picture->height), cases[i].size);
    } else {
      EXPECT_THAT(decoded[i].picture.error(), HasSubstr(cases[i].refusal));
    }
  }
  EXPECT_TRUE(decoder.finished());
  EXPECT_THAT(decoder.take(), IsEmpty()) << "each taken once";
}

TEST(ThumbnailDecoderTest, DroppedMidwayItEndsItsRunAndItsWork) {
  testutil::TempDir dir{"thumbnails"};
  const std::string photo = writePng(dir / "photo.png", 1080, 1920);
  // Two hundred decodes of a large photo make it very unlikely that the run has ended by the time
  // the decoder is dropped.
  const std::vector<std::string> paths(200, photo);
  BackgroundWork work;
  {
    ThumbnailDecoder decoder(paths, 256, &work);
    EXPECT_FALSE(work.idle()) << "counted from the start";
  }
  // Nothing waits here, unlike in the test above: the decoder's destructor alone must have ended
  // the work before it returned.
  EXPECT_TRUE(work.idle()) << "its thread is gone with it";
}

}  // namespace
}  // namespace zindelo
