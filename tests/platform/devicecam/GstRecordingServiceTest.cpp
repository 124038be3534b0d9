/*
 * Records made-up pictures through a real recorder and judges the result by decoding the file
 * again and listing its folder. A clip runs from start() through push(), one picture with its time
 * in seconds, to stop(); the outcome is read with takeFinished() once the background work is idle.
 * record() wraps that sequence for the tests that need one plain clip, while the tests about
 * closing, shared names and sound drive the recorder themselves. Each test that records has a
 * folder of its own, so any stray file in it counts as a failure.
 */
#include "platform/devicecam/GstRecordingService.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/Log.h"
#include "support/DecodedClip.h"
#include "support/TempDir.h"
#include "support/TmpfsMount.h"

namespace zindelo {
namespace {

using testutil::DecodedClip;

constexpr int kFps = 15;

// Red on the top half, blue below, as the screen shows it (rows bottom first).
Image twoColours(glm::ivec2 size) {
  Image picture = Image::blank(size.x, size.y, 4);
  for (int y = 0; y < size.y; ++y) {
    // With 640 rows, rows 320 to 639 are the red ones.
    bool top = y >= size.y / 2;
    for (int x = 0; x < size.x; ++x) {
      std::uint8_t* p = picture.pixel(x, y);
      p[0] = top ? 220 : 20;
      p[2] = top ? 20 : 220;
      p[3] = 255;
    }
  }
  return picture;
}

// Noise, which no encoder packs small.
Image noise(glm::ivec2 size, unsigned seed) {
  Image picture = Image::blank(size.x, size.y, 4);
  for (auto& byte : picture.pixels) {
    // Unsigned arithmetic wraps, so one seed gives the same noise on every run. The byte comes
    // from bits 16 to 23 because the lowest bits of such a generator repeat after a few steps.
    seed = seed * 1103515245u + 12345u;
    byte = static_cast<std::uint8_t>(seed >> 16);
  }
  return picture;
}

// Records `frames` pictures at the clip rate, each encoded before the next as on the simulated
// clock, and stops; the outcome once finished.
ClipOutcome record(GstRecordingService& recorder, BackgroundWork& work,
                   const std::filesystem::path& file, glm::ivec2 size, int frames,
                   bool noisy = false) {
  // EXPECT rather than ASSERT, which cannot be used in a function that returns a value.
  EXPECT_TRUE(recorder.start(file, size.x, size.y, kFps, false));
  Image picture = twoColours(size);
  for (int i = 0; i < frames; ++i) {
    // Times begin at 10 s, not 0: 45 pictures run from 10.0 to about 12.93, yet the clip must come
    // out 3 s long, so its time has to count from the first picture. Noise is seeded by the index,
    // so no picture resembles the one before.
    recorder.push(noisy ? noise(size, static_cast<unsigned>(i)) : picture,
                  10.0 + static_cast<double>(i) / kFps);
    work.waitIdle();
  }
  recorder.stop();
  // Finishing the file is background work too, so the outcome is taken after this wait.
  work.waitIdle();
  auto outcomes = recorder.takeFinished();
  EXPECT_EQ(outcomes.size(), 1u);
  // front() on an empty list would be undefined; the default outcome lets the caller's own checks
  // run after the failure above.
  return outcomes.empty() ? ClipOutcome{} : outcomes.front();
}

// An empty `file` asks for an empty folder. Paths are compared as the iterator builds them, so
// `file` must be made from the same `folder` path.
bool onlyFileIs(const std::filesystem::path& folder, const std::filesystem::path& file) {
  std::vector<std::filesystem::path> found;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    found.push_back(entry.path());
  return file.empty() ? found.empty() : found == std::vector{file};
}

TEST(GstRecordingService, ThreeSecondsDecodeToTheirSizeLengthFramesAndColours) {
  testutil::TempDir folder("clips");
  BackgroundWork work;
  GstRecordingService recorder(folder.path(), &work);
  auto file = folder / "clip.webm";
  ClipOutcome outcome = record(recorder, work, file, {480, 640}, 3 * kFps);

  EXPECT_TRUE(outcome.complete) << outcome.error;
  EXPECT_EQ(outcome.frames, 45u);
  EXPECT_EQ(outcome.dropped, 0u);
  EXPECT_TRUE(onlyFileIs(folder.path(), file));
  DecodedClip clip = DecodedClip::of(file);
  ASSERT_TRUE(clip.error.empty()) << clip.error;
  EXPECT_EQ(clip.size, glm::ivec2(480, 640));
  EXPECT_EQ(clip.pictures.size(), 45u);
  // The last picture starts at 44/15 s, about 2.93, and lasts one frame, which ends the clip at
  // 3.0.
  EXPECT_NEAR(clip.lastEnd, 3.0, 1.0 / kFps);
  EXPECT_FALSE(clip.hasSound);
  // Decoded rows count from the top, unlike those of Image. Both areas stay 40 pixels clear of the
  // edges and of the colour border at row 320, where encoding blends the colours.
  glm::vec4 top = clip.meanColor(20, {40, 40}, {440, 280});
  glm::vec4 bottom = clip.meanColor(20, {40, 360}, {440, 600});
  EXPECT_NEAR(top.x, 220, 12);
  EXPECT_NEAR(top.z, 20, 12);
  EXPECT_NEAR(bottom.x, 20, 12);
  EXPECT_NEAR(bottom.z, 220, 12);
}

TEST(GstRecordingService, LargePicturesAreScaledDownKeepingTheirAspect) {
  struct Case {
    glm::ivec2 picture;
    glm::ivec2 clip;
  };
  // The short side is held to 720 and small pictures are not enlarged. 1081x1921 scales by
  // 720/1081 to a height of about 1279.5, which goes down to the even 1278.
  for (Case c : {Case{{480, 640}, {480, 640}}, Case{{1080, 1920}, {720, 1280}},
                 Case{{1920, 1080}, {1280, 720}}, Case{{1081, 1921}, {720, 1278}},
                 Case{{1000, 1000}, {720, 720}}}) {
    EXPECT_EQ(RecordingService::clipSize(c.picture), c.clip) << c.picture.x << "x" << c.picture.y;
  }
  testutil::TempDir folder("clips");
  BackgroundWork work;
  GstRecordingService recorder(folder.path(), &work);
  ClipOutcome outcome = record(recorder, work, folder / "big.webm", {1080, 1920}, 4);
  ASSERT_TRUE(outcome.complete) << outcome.error;
  EXPECT_EQ(DecodedClip::of(folder / "big.webm").size, glm::ivec2(720, 1280));
}

TEST(GstRecordingService, AClipWithoutAPictureLeavesNoFile) {
  testutil::TempDir folder("clips");
  BackgroundWork work;
  GstRecordingService recorder(folder.path(), &work);
  // No push() at all: the clip still yields one outcome, but an incomplete one.
  ClipOutcome outcome = record(recorder, work, folder / "empty.webm", {480, 640}, 0);
  EXPECT_FALSE(outcome.complete);
  EXPECT_TRUE(onlyFileIs(folder.path(), {}));
}

TEST(GstRecordingService, ClosingWhileRecordingFinishesTheClip) {
  testutil::TempDir folder("clips");
  auto file = folder / "closed.webm";
  {
    // No stop() follows: the recorder's destructor, at the end of this block, has to finish the
    // file before the folder is looked at.
    GstRecordingService recorder(folder.path(), nullptr);
    ASSERT_TRUE(recorder.start(file, 480, 640, kFps, false));
    Image picture = twoColours({480, 640});
    for (int i = 0; i < 6; ++i) recorder.push(picture, static_cast<double>(i) / kFps);
  }
  EXPECT_TRUE(onlyFileIs(folder.path(), file));
  EXPECT_EQ(DecodedClip::of(file).pictures.size(), 6u);
}

// Two clips started in one second want one name: the second, started while the first still
// finishes, takes "_2", and both are kept whole.
TEST(GstRecordingService, ClipsWantingOneNameEachKeepTheirOwn) {
  testutil::TempDir folder("clips");
  BackgroundWork work;
  GstRecordingService recorder(folder.path(), &work);
  const auto file = folder / "Zindlo_20240305140709.webm";
  const Image picture = twoColours({480, 640});
  for (int frames : {3, 5}) {
    ASSERT_TRUE(recorder.start(file, 480, 640, kFps, false));
    for (int i = 0; i < frames; ++i) {
      recorder.push(picture, static_cast<double>(i) / kFps);
      work.waitIdle();
    }
    // No waitIdle() here, as it would end the overlap between the first clip's finish and the
    // second start().
    recorder.stop();
  }
  work.waitIdle();
  std::vector<ClipOutcome> outcomes = recorder.takeFinished();
  ASSERT_EQ(outcomes.size(), 2u);
  // The clips may finish in either order; sorting by 3 and 5 frames puts the one started first at
  // index 0.
  std::sort(outcomes.begin(), outcomes.end(),
            [](const ClipOutcome& a, const ClipOutcome& b) { return a.frames < b.frames; });
  EXPECT_TRUE(outcomes[0].complete) << outcomes[0].error;
  EXPECT_TRUE(outcomes[1].complete) << outcomes[1].error;
  EXPECT_EQ(outcomes[0].file, file);
  EXPECT_EQ(outcomes[1].file, folder / "Zindlo_20240305140709_2.webm");
  EXPECT_EQ(DecodedClip::of(outcomes[0].file).pictures.size(), 3u);
  EXPECT_EQ(DecodedClip::of(outcomes[1].file).pictures.size(), 5u);
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path()))
    ++entries;
  EXPECT_EQ(entries, 2u) << "no temporary file stays";
}

TEST(GstRecordingService, AFullDiskLeavesNoBrokenFile) {
  // One raw picture is 480 x 640 x 4 bytes, about 1.2 MB, so 45 of noise cannot fit in 64 KB even
  // when encoded.
  testutil::TmpfsMount disk("size=64k");
  if (!disk.mounted()) GTEST_SKIP() << disk.reason();
  BackgroundWork work;
  GstRecordingService recorder(disk.path(), &work);
  auto file = disk.path() / "full.webm";
  ClipOutcome outcome = record(recorder, work, file, {480, 640}, 3 * kFps, true);
  EXPECT_FALSE(outcome.complete);
  EXPECT_FALSE(outcome.error.empty());
  EXPECT_TRUE(onlyFileIs(disk.path(), {}));
}

TEST(GstRecordingService, WithoutAMicrophoneOneInfoLineAndNoSoundTrack) {
  if (!GstRecordingService::findMicrophone().empty()) GTEST_SKIP() << "a microphone opens here";
  testutil::TempDir folder("clips");
  BackgroundWork work;
  GstRecordingService recorder(folder.path(), &work);
  LogCapture log;
  // Two clips from one recorder show that the line is logged once for both, not once a clip.
  for (const char* name : {"one.webm", "two.webm"}) {
    ASSERT_TRUE(recorder.start(folder / name, 480, 640, kFps, true));
    recorder.push(twoColours({480, 640}), 0);
    recorder.stop();
  }
  work.waitIdle();
  auto outcomes = recorder.takeFinished();
  ASSERT_EQ(outcomes.size(), 2u);
  EXPECT_TRUE(outcomes[0].complete && outcomes[1].complete);
  EXPECT_FALSE(outcomes[0].withSound);
  auto lines = log.lines();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const LogLine& line) {
                            return line.level == LogLevel::Info &&
                                   line.text.find("no microphone") != std::string::npos;
                          }),
            1);
  EXPECT_FALSE(DecodedClip::of(folder / "one.webm").hasSound);
}

}  // namespace
}  // namespace zindelo
