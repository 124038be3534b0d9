/*
 * Checks what Screenshot::write leaves on disk, by decoding the file again on success and by
 * looking at the folder after a failure. The small two-coloured picture makes flipped rows or
 * swapped channels visible. Failures must come back as an error with a telling text, and must
 * leave the folder as it was.
 */
#include "platform/host/Screenshot.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/host/HostTestSupport.h"
#include "platform/render/PngCodec.h"
#include "support/TempDir.h"

namespace zindelo {
namespace {

// Bottom row red, top row blue; alpha 0 throughout.
Image twoRows(int channels) {
  // Rows differ on purpose, since a single colour would look the same written upside down. Row 0
  // is the bottom one.
  Image image = Image::blank(3, 2, channels);
  for (int x = 0; x < 3; ++x) {
    image.pixel(x, 0)[0] = 255;
    image.pixel(x, 1)[2] = 255;
  }
  return image;
}

TEST(ScreenshotTest, WritesAnOpaqueFileInScreenRowOrder) {
  testutil::TempDir scratch{"host"};
  // With four channels the alpha of 0 must be dropped without darkening the colours, so both
  // rounds expect the same three-channel file.
  for (int channels : {3, 4}) {
    SCOPED_TRACE(channels);
    auto file = scratch / ("deep/er/shot" + std::to_string(channels) + ".png");
    auto written = Screenshot::write(twoRows(channels), file);
    ASSERT_TRUE(written) << written.error();

    Result<Image> png = PngCodec::decodeFile(file);
    ASSERT_TRUE(png.ok()) << png.error();
    // Stops on a mismatch, because the loop below reads three channels in two rows and would run
    // past a smaller picture.
    ASSERT_EQ(png->channels, 3);
    ASSERT_EQ(png->height, 2);
    for (int x = 0; x < 3; ++x) {
      const std::uint8_t* bottom = png->pixel(x, 0);
      const std::uint8_t* top = png->pixel(x, 1);
      EXPECT_EQ((testutil::Rgb{bottom[0], bottom[1], bottom[2]}), (testutil::Rgb{255, 0, 0}));
      EXPECT_EQ((testutil::Rgb{top[0], top[1], top[2]}), (testutil::Rgb{0, 0, 255}));
    }
  }
}

TEST(ScreenshotTest, FailsWithoutLeavingAFile) {
  testutil::TempDir scratch{"host"};
  auto written = Screenshot::write(Image{}, scratch / "empty.png");
  EXPECT_FALSE(written);
  EXPECT_NE(written.error().find("empty.png"), std::string::npos) << written.error();
  // An empty folder rules out a leftover temporary file as well as empty.png itself.
  EXPECT_TRUE(std::filesystem::is_empty(scratch.path()));
}

// A screenshot named after a link or a pipe (as /dev/stdout is a link) leaves it as it was.
TEST(ScreenshotTest, RefusesToReplaceALinkOrAPipe) {
  testutil::TempDir scratch{"host"};
  std::filesystem::create_symlink("/dev/null", scratch / "stdout");
  // Nothing reads from this pipe, so simply opening it for writing would block the test instead of
  // failing.
  ASSERT_EQ(::mkfifo((scratch / "pipe").c_str(), 0600), 0);
  for (const char* name : {"stdout", "pipe"}) {
    SCOPED_TRACE(name);
    auto written = Screenshot::write(twoRows(3), scratch / name);
    EXPECT_FALSE(written);
    EXPECT_NE(written.error().find("only a regular file is written"), std::string::npos)
        << written.error();
  }
  // Looks at the link itself, where exists() would follow it to /dev/null and tell nothing about
  // the link.
  EXPECT_TRUE(std::filesystem::is_symlink(scratch / "stdout"));
  EXPECT_EQ(std::filesystem::read_symlink(scratch / "stdout"), "/dev/null");
  EXPECT_TRUE(std::filesystem::is_fifo(scratch / "pipe"));
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(scratch.path()))
    ++entries;
  EXPECT_EQ(entries, 2) << "no temporary file is left behind";
}

}  // namespace
}  // namespace zindelo
