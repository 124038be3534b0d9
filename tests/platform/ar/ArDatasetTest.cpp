/*
 * Exercises loading and writing of an image-target dataset, a folder with an XML description and a
 * binary data file. Good datasets are loaded as shipped or written to a temporary folder and read
 * back. Bad ones start from the shipped files, have one thing spoilt, and must yield an error with
 * a telling fragment instead of targets. Limits on name length and description size are probed
 * through the same edit-and-reload path, and a last test shows how the tracker behaves when no
 * dataset can be found.
 */
#include "platform/ar/ArDataset.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/ar/ArTestPictures.h"
#include "platform/ar/OpenCvArTracker.h"
#include "platform/core/Log.h"
#include "support/FaultFiles.h"
#include "support/TempDir.h"

namespace zindelo {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps every byte as it is on disk, which the data file needs. A file that cannot be
// opened reads as an empty string.
std::string readText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The stream is a temporary that closes at the end of the statement, so the whole text is on disk
// before a following load.
void writeText(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

TEST(ArDatasetTest, TheShippedDatasetHoldsBothTargetsWithTheirPrintedWidth) {
  auto targets = ArDataset::load(testutil::shippedDatasetDir());
  ASSERT_TRUE(targets) << targets.error();
  // Asserted, not just expected, because the next lines index both entries.
  ASSERT_EQ(targets->size(), 2u);
  EXPECT_EQ((*targets)[0].name, "ps1");
  EXPECT_EQ((*targets)[1].name, "pa2");
  for (const auto& target : *targets) {
    EXPECT_DOUBLE_EQ(target.widthMetres, 0.15);
    EXPECT_TRUE(target.image.valid());
  }
}

TEST(ArDatasetTest, WhatIsWrittenLoadsBackTheSame) {
  testutil::TempDir folder("ar-dataset");
  GreyImage picture = GreyImage::blank(20, 30);
  // The cast wraps after 255, so the 600 pixels run through 0 to 255 twice and end at 87. A lost,
  // repeated or shifted pixel then breaks the comparison.
  for (std::size_t i = 0; i < picture.pixels.size(); ++i) picture.pixels[i] = std::uint8_t(i);
  ASSERT_TRUE(ArDataset::write(folder.path(), {{"a", 0.2, picture}, {"b", 0.05, picture}}));

  auto loaded = ArDataset::load(folder.path());
  ASSERT_TRUE(loaded) << loaded.error();
  ASSERT_EQ(loaded->size(), 2u);
  EXPECT_EQ((*loaded)[1].name, "b");
  EXPECT_DOUBLE_EQ((*loaded)[1].widthMetres, 0.05);
  EXPECT_EQ((*loaded)[0].image.pixels, picture.pixels);
}

struct BadDataset {
  const char* label;
  // Gets a temporary copy of the shipped dataset, so it may delete or overwrite files freely.
  std::function<void(const fs::path& folder)> spoil;
  const char* reason;  // a fragment of the one error
};

class ArDatasetBadInputTest : public testing::TestWithParam<BadDataset> {};

TEST_P(ArDatasetBadInputTest, FailsWithOneClearReasonAndNoTargets) {
  testutil::TempDir folder("ar-dataset-bad");
  // Both files are copied intact first, so whatever the load complains about comes from the one
  // change made by spoil.
  for (const char* file : {ArDataset::kDescriptionFile, ArDataset::kDataFile}) {
    fs::copy_file(testutil::shippedDatasetDir() / file, folder.path() / file);
  }
  GetParam().spoil(folder.path());

  auto loaded = ArDataset::load(folder.path());

  ASSERT_FALSE(loaded);
  EXPECT_NE(loaded.error().find(GetParam().reason), std::string::npos) << loaded.error();
}

// The paths come from the loader's own constants, while the expected errors below spell the file
// names out, so renaming a file means changing those cases as well.
const fs::path kXml = ArDataset::kDescriptionFile;
const fs::path kDat = ArDataset::kDataFile;

// Changes the first match only. If the text does not occur, find gives npos and replace throws
// std::out_of_range, so a case whose pattern no longer fits the shipped file fails instead of
// testing an unspoilt one.
void replaceInXml(const fs::path& folder, const std::string& from, const std::string& to) {
  std::string text = readText(folder / kXml);
  text.replace(text.find(from), from.size(), to);
  writeText(folder / kXml, text);
}

// The labels become test names through the last argument, so they must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, ArDatasetBadInputTest,
    testing::Values(
        BadDataset{"description_missing", [](auto& f) { fs::remove(f / kXml); }, "Ludrin.xml"},
        BadDataset{"data_missing", [](auto& f) { fs::remove(f / kDat); }, "Ludrin.dat"},
        BadDataset{"data_truncated",
                   [](auto& f) { fs::resize_file(f / kDat, fs::file_size(f / kDat) / 2); },
                   "truncated"},
        BadDataset{"data_one_byte_changed",
                   [](auto& f) {
                     std::string bytes = readText(f / kDat);
                     // XOR with 0x40 flips one bit, so the byte is sure to differ while the file
                     // keeps its length. That separates "damaged" from the "truncated" case above.
                     bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 0x40);
                     writeText(f / kDat, bytes);
                   },
                   "damaged"},
        BadDataset{"data_empty", [](auto& f) { writeText(f / kDat, ""); }, "not an image-target"},
        BadDataset{
            "data_foreign",
            [](auto& f) { writeText(f / kDat, std::string("\x89PNG\r\n\x1a\n") + "xyzxyz"); },
            "not an image-target data file"},
        BadDataset{"description_truncated",
                   [](auto& f) {
                     std::string text = readText(f / kXml);
                     writeText(f / kXml, text.substr(0, text.size() - 30));
                   },
                   "truncated"},
        BadDataset{"description_foreign",
                   [](auto& f) { writeText(f / kXml, "<?xml version=\"1.0\"?><svg></svg>"); },
                   "not an image-target description"},
        BadDataset{"description_without_targets",
                   [](auto& f) {
                     // The root element and version are the accepted ones, so the load gets past
                     // those checks and fails on the empty list alone.
                     writeText(f / kXml,
                               "<ZindeloImageTargets version=\"1\"></ZindeloImageTargets>");
                   },
                   "lists no targets"},
        BadDataset{"picture_not_in_data",
                   [](auto& f) { replaceInXml(f, "image=\"1\"", "image=\"7\""); },
                   "which the data lacks"},
        // A picture number no data file can hold, once converted to an index out of range
        // (found by fuzzing: tests/data/faults/fuzz/ArDataset/image_number_1e23.bin).
        BadDataset{"picture_number_past_any_count",
                   [](auto& f) { replaceInXml(f, "image=\"1\"", "image=\"1e23\""); },
                   "no usable image number"},
        BadDataset{"picture_number_past_32_bits",
                   [](auto& f) { replaceInXml(f, "image=\"1\"", "image=\"4294967296\""); },
                   "no usable image number"},
        BadDataset{"width_not_a_number",
                   [](auto& f) { replaceInXml(f, "width=\"0.1500\"", "width=\"wide\""); },
                   "no usable width"},
        BadDataset{"width_zero",
                   [](auto& f) { replaceInXml(f, "width=\"0.1500\"", "width=\"0\""); },
                   "no usable width"},
        BadDataset{"name_twice", [](auto& f) { replaceInXml(f, "\"pa2\"", "\"ps1\""); },
                   "a name twice"},
        BadDataset{"newer_version",
                   [](auto& f) { replaceInXml(f, "version=\"1\"", "version=\"2\""); },
                   "unknown version"}),
    [](const auto& info) { return std::string(info.param.label); });

// Descriptions that once overflowed the stack (tests/data/faults/README.md), with the shipped
// pictures beside them: each loads cleanly or is refused with its reason.
struct FaultDescription {
  const char* folder;
  std::size_t targets;  // 0: refused
  const char* reason;   // a fragment of the error when refused
};

class ArDatasetFaultTest : public testing::TestWithParam<FaultDescription> {};

TEST_P(ArDatasetFaultTest, LoadsOrRefusesWithoutCrashing) {
  testutil::TempDir folder("ar-dataset-fault");
  // Only the description is faulty. With the shipped data beside it, a refusal cannot be blamed on
  // the pictures.
  fs::copy_file(testutil::faultFile("ar_dataset") / GetParam().folder / kXml, folder.path() / kXml);
  fs::copy_file(testutil::shippedDatasetDir() / kDat, folder.path() / kDat);

  auto loaded = ArDataset::load(folder.path());

  if (GetParam().targets == 0) {
    ASSERT_FALSE(loaded);
    EXPECT_NE(loaded.error().find(GetParam().reason), std::string::npos) << loaded.error();
    EXPECT_LT(loaded.error().size(), 300u) << "the long value is quoted cut short";
  } else {
    ASSERT_TRUE(loaded) << loaded.error();
    // The count follows the description, not the data: xml_long_tag_1MB expects one target
    // although the shipped dataset lists two.
    EXPECT_EQ(loaded->size(), GetParam().targets);
  }
}

INSTANTIATE_TEST_SUITE_P(Files, ArDatasetFaultTest,
                         testing::Values(FaultDescription{"xml_long_tag_1MB", 1, ""},
                                         FaultDescription{"xml_long_name_1MB", 0,
                                                          "is longer than 255 bytes"}),
                         [](const auto& info) { return std::string(info.param.folder); });

TEST(ArDatasetTest, ANameAtTheLimitLoadsAndOneByteMoreIsRefused) {
  testutil::TempDir folder("ar-dataset-name");
  const std::string longest(ArDataset::kMaxNameBytes, 'n');
  ASSERT_TRUE(ArDataset::write(folder.path(), {{longest, 0.1, GreyImage::blank(16, 16)}}));
  auto loaded = ArDataset::load(folder.path());
  ASSERT_TRUE(loaded) << loaded.error();
  EXPECT_EQ((*loaded)[0].name, longest);

  // Edits the XML directly and leaves the data file alone, so the one added byte is all that
  // differs from the dataset that just loaded.
  replaceInXml(folder.path(), longest, longest + "n");
  EXPECT_FALSE(ArDataset::load(folder.path()));
}

TEST(ArDatasetTest, ADescriptionPastItsBoundIsRefusedUnread) {
  testutil::TempDir folder("ar-dataset-big");
  ASSERT_TRUE(ArDataset::write(folder.path(), {{"a", 0.1, GreyImage::blank(16, 16)}}));
  // The padding is an XML comment, so the description stays well formed and only its size can be
  // the ground for refusal. The spaces alone use up the whole bound, and the text around them goes
  // past it. The root tag does not match the pattern, since its "ImageTarget" has no "<" directly
  // before it.
  replaceInXml(folder.path(), "<ImageTarget",
               "<!--" + std::string(ArDataset::kMaxDescriptionBytes, ' ') + "--><ImageTarget");
  auto loaded = ArDataset::load(folder.path());
  ASSERT_FALSE(loaded);
  EXPECT_NE(loaded.error().find("Ludrin.xml"), std::string::npos) << loaded.error();
}

TEST(ArDatasetTest, NamesWithXmlMarksLoadBackAsWritten) {
  testutil::TempDir folder("ar-dataset-marks");
  // Written raw, the quotes would end the attribute early and "<" and "&" would break the XML, so
  // the name survives only if writing escapes it and loading undoes that.
  const std::string name = "a<b>&\"c\"";
  ASSERT_TRUE(ArDataset::write(folder.path(), {{name, 0.1, GreyImage::blank(16, 16)}}));
  auto loaded = ArDataset::load(folder.path());
  ASSERT_TRUE(loaded) << loaded.error();
  EXPECT_EQ((*loaded)[0].name, name);
}

TEST(ArDatasetTest, ATrackerWithoutADatasetLogsOneErrorAndFindsNothing) {
  // Stands before the tracker so that errors logged during its construction are captured too.
  LogCapture log;
  BackgroundWork work;
  OpenCvArTracker tracker(
      std::vector<fs::path>{"/nonexistent/data/ZindeloAR", "/nonexistent/assets/ZindeloAR"}, &work);
  const auto targets = testutil::shippedTargets();
  // Three frames with one error expected at the end show that the failure is not logged again for
  // each frame.
  for (int frame = 0; frame < 3; ++frame) {
    GreyImage still = testutil::photoBackground(480, 640, 5);
    // Places a real target 0.4 m straight ahead, the default pose, so an empty result comes from
    // the absent dataset and not from a picture with nothing to find.
    testutil::placeTarget(still, targets[0], {});
    tracker.submit(still);
    // Lets the worker finish this frame first; otherwise an empty latest() could just mean that no
    // result was ready.
    work.waitIdle();
    EXPECT_TRUE(tracker.worker().latest().empty());
  }
  EXPECT_EQ(log.count(LogLevel::Error), 1u);
  // Two folders were offered, yet the single error has to name the description in the first.
  EXPECT_TRUE(log.contains("/nonexistent/data/ZindeloAR/Ludrin.xml"));
}

}  // namespace
}  // namespace zindelo
