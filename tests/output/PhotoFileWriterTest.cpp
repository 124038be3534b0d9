// The photo file is packed and written on a thread of its own: it appears
// whole or not at all, the work is counted while it runs, and a failed write
// says so once and leaves nothing.

#include "output/PhotoFileWriter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/io/FileSystem.h"
#include "platform/render/PngCodec.h"
#include "support/TempDir.h"
#include "support/TmpfsMount.h"

namespace zindelo {
namespace {

using ::testing::HasSubstr;

// Each pixel's first channel holds x + y, at most 63 + 47 = 110, so the cast never wraps and
// neighbours in a row or column differ. A picture shifted by one pixel would fail the comparison.
Image photo() {
  Image image = Image::blank(64, 48, 3);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) image.pixel(x, y)[0] = static_cast<std::uint8_t>(x + y);
  }
  return image;
}

TEST(PhotoFileWriterTest, WritesThePhotoWholeWhileItsWorkIsCounted) {
  testutil::TempDir folder("photo-writer");
  const auto file = folder.path() / "zindelo.png";
  BackgroundWork work;
  PhotoFileWriter writer;
  ASSERT_TRUE(writer.start(photo(), file, &work));
  // The flags and the file are looked at only once the counted work is done; a write left out of
  // the count would let this return early.
  work.waitIdle();
  EXPECT_FALSE(writer.writing());
  EXPECT_FALSE(writer.failed());
  auto written = PngCodec::decodeFile(file);
  ASSERT_TRUE(written) << written.error();
  EXPECT_EQ(written->pixels, photo().pixels);
}

TEST(PhotoFileWriterTest, FullDiskFailsOnceAndLeavesNoFile) {
  testutil::TmpfsMount disk("size=64k");
  if (!disk.mounted()) GTEST_SKIP() << disk.reason();
  // The raw photo is 64 * 48 * 3 = 9216 bytes and would fit in the empty 64k disk, so the disk has
  // to be full before the write starts.
  disk.fill();
  LogCapture log;
  BackgroundWork work;
  PhotoFileWriter writer;
  ASSERT_TRUE(writer.start(photo(), disk.path() / "zindelo.png", &work));
  work.waitIdle();
  EXPECT_TRUE(writer.failed());
  ASSERT_EQ(log.count(LogLevel::Error), 1u);
  EXPECT_THAT(log.texts(LogLevel::Error)[0], HasSubstr("the photo file was not written"));
  EXPECT_FALSE(FileSystem::isFile(disk.path() / "zindelo.png"));
  ASSERT_TRUE(disk.freeSpace());
  // The same writer is used again: a failure must neither block the next start nor leave failed()
  // set after a good write.
  ASSERT_TRUE(writer.start(photo(), disk.path() / "zindelo.png", &work)) << "a new write";
  work.waitIdle();
  EXPECT_FALSE(writer.failed());
}

TEST(PhotoFileWriterTest, GoingAwayWaitsForTheWriteInFlight) {
  testutil::TempDir folder("photo-writer");
  const auto file = folder.path() / "zindelo.png";
  {
    // With no BackgroundWork to wait on, only the writer's destructor at the end of this block can
    // hold the test until the file is complete.
    PhotoFileWriter writer;
    ASSERT_TRUE(writer.start(Image::blank(1080, 1920, 3), file, nullptr));
  }
  EXPECT_TRUE(PngCodec::decodeFile(file));
}

}  // namespace
}  // namespace zindelo
