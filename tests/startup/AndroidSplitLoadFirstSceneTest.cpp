// The start-up loader against real expansion files: the dataset copied out
// into the persistent data folder (or kept where it is), the main scene
// asked for about 1 s later whatever failed, and no scene at all on a phone
// without its expansion file.

#include "startup/AndroidSplitLoadFirstScene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ar/ArDataset.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/io/FileSystem.h"
#include "platform/native/TestApplication.h"
#include "support/RegisteredFields.h"
#include "support/TempDir.h"
#include "support/TestEngine.h"
#include "support/TmpfsMount.h"
#include "support/ZipPacker.h"

namespace zindelo {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Bytes = FileSystem::Bytes;

const std::string kDat = std::string(ArDataset::kFolderName) + "/Ludrin.dat";
const std::string kXml = std::string(ArDataset::kFolderName) + "/Ludrin.xml";
constexpr int kOneSecond = 60;

Bytes pattern(std::size_t size, std::uint8_t seed) {
  Bytes bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(seed + i * 7);
  return bytes;
}

class AndroidSplitLoadFirstSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto test = std::make_unique<TestApplication>(RuntimePlatform::Android);
    application = test.get();
    host->engine().addService<ApplicationService>(std::move(test));
    application->setPersistentDataPath(temp.path() / "data");
    useExpansion({{"assets/" + kDat, dat, true}, {"assets/" + kXml, xml, false}});
    host->engine().scenes().addBuiltIn("startup", [this](Scene& scene) {
      auto* loader = scene.createObject("Startup").addComponent<AndroidSplitLoadFirstScene>();
      for (const auto& [name, value] : fields.items())
        testutil::setRegisteredField(*loader, name, value);
    });
    host->engine().scenes().load("startup");
  }

  // Packs `entries` as the expansion file the app runs from.
  void useExpansion(const std::vector<testutil::PackedEntry>& entries) {
    testutil::packZip(obb, entries);
    application->setDataPath(obb);
    application->setStreamingAssetsPath("jar:file://" + obb.string() + "!/assets");
  }

  AndroidSplitLoadFirstScene& loader() {
    return *host->engine().scene().find("Startup")->getComponent<AndroidSplitLoadFirstScene>();
  }
  fs::path extracted(const std::string& path) const {
    return FileSystem::join(application->persistentDataPath(), path);
  }
  // Runs frames until a scene is asked for, at most `limit`; the frames it took.
  int framesUntilASceneIsAskedFor(int limit) {
    int frames = 0;
    while (application->scenesAskedFor.empty() && frames < limit) {
      host->runFrame();
      ++frames;
    }
    return frames;
  }
  std::vector<std::string> infoLines(const LogCapture& log, const std::string& start) const {
    std::vector<std::string> lines;
    for (const auto& text : log.texts(LogLevel::Info))
      if (text.starts_with(start)) lines.push_back(text);
    return lines;
  }

  // Set on the loader as its scene opens, before its first tick.
  Json fields = Json::object();
  testutil::TempDir temp{"startup"};
  fs::path obb = temp.path() / "main.1.app.zindelo.obb";
  const Bytes dat = pattern(20000, 3);
  const Bytes xml = pattern(400, 11);
  std::unique_ptr<HeadlessHost> host = testutil::makeHost();
  TestApplication* application = nullptr;
};

TEST_F(AndroidSplitLoadFirstSceneTest, AFreshInstallExtractsBothFilesIntoANewFolderThenOpensMain) {
  LogCapture log;
  const int frames = framesUntilASceneIsAskedFor(10 * kOneSecond);

  EXPECT_THAT(application->scenesAskedFor, ElementsAre("main"));
  EXPECT_GE(frames, kOneSecond);
  EXPECT_LE(frames, kOneSecond + 10);
  EXPECT_THAT(infoLines(log, "Extracting "),
              ElementsAre("Extracting " + kDat + " to Persistant Data",
                          "Extracting " + kXml + " to Persistant Data"));
  EXPECT_EQ(FileSystem::readAllBytes(extracted(kDat)).value(), dat);
  EXPECT_EQ(FileSystem::readAllBytes(extracted(kXml)).value(), xml);
  EXPECT_EQ(testutil::registeredField(loader(), "obbisok"), true) << "the error line is gone";
  EXPECT_EQ(testutil::registeredField(loader(), "loading"), true);
  EXPECT_EQ(log.count(LogLevel::Warning) + log.count(LogLevel::Error), 0u);
}

// Files from an earlier start are kept as they are, unless replacefiles asks for a fresh copy.
TEST_F(AndroidSplitLoadFirstSceneTest, FilesAlreadyThereAreKeptAndMainOpensAboutASecondLater) {
  for (const bool replace : {false, true}) {
    SCOPED_TRACE(replace ? "replacefiles" : "kept");
    application->scenesAskedFor.clear();
    fields["replacefiles"] = replace;
    host->engine().scenes().load("startup");
    ASSERT_TRUE(FileSystem::createDirectories(extracted(std::string(ArDataset::kFolderName))));
    const Bytes earlier = pattern(50, 99);
    for (const auto& path : {kDat, kXml})
      ASSERT_TRUE(FileSystem::writeAllBytes(extracted(path), earlier));
    LogCapture log;

    const int frames = framesUntilASceneIsAskedFor(10 * kOneSecond);

    EXPECT_THAT(application->scenesAskedFor, ElementsAre("main"));
    EXPECT_GE(frames, kOneSecond);
    EXPECT_LE(frames, kOneSecond + 10);
    EXPECT_EQ(infoLines(log, "Extracting ").size(), replace ? 2u : 0u);
    EXPECT_EQ(FileSystem::readAllBytes(extracted(kDat)).value(), replace ? dat : earlier);
    EXPECT_EQ(FileSystem::readAllBytes(extracted(kXml)).value(), replace ? xml : earlier);
  }
}

// The two files are one dataset: with one missing from the expansion file neither is extracted
// (the tracker then takes the assets' own), a part left from before is removed, and the scene
// still comes.
TEST_F(AndroidSplitLoadFirstSceneTest, AMissingEntryLeavesNoHalfDatasetAndTheSceneStillComes) {
  useExpansion({{"assets/" + kXml, xml, true}});
  for (const bool earlierPart : {false, true}) {
    SCOPED_TRACE(earlierPart ? "an earlier description alone" : "nothing there");
    application->scenesAskedFor.clear();
    host->engine().scenes().load("startup");
    if (earlierPart) {
      ASSERT_TRUE(FileSystem::createDirectories(extracted(std::string(ArDataset::kFolderName))));
      ASSERT_TRUE(FileSystem::writeAllBytes(extracted(kXml), pattern(50, 99)));
      fields["replacefiles"] = false;
    }
    LogCapture log;
    framesUntilASceneIsAskedFor(10 * kOneSecond);

    EXPECT_THAT(application->scenesAskedFor, ElementsAre("main"));
    const std::string url = "jar:file://" + obb.string() + "!/assets/" + kDat;
    const auto errors = log.texts(LogLevel::Error);
    ASSERT_FALSE(errors.empty());
    EXPECT_THAT(errors[0], HasSubstr("Error unpacking:"));
    EXPECT_THAT(errors[0], HasSubstr("no such entry in the archive"));
    EXPECT_TRUE(errors[0].ends_with(" path: " + url)) << errors[0];
    EXPECT_TRUE(infoLines(log, "Extracting ").empty());
    EXPECT_FALSE(fs::exists(extracted(kDat)));
    EXPECT_FALSE(fs::exists(extracted(kXml))) << "no half dataset";
    std::error_code none;
    for (const auto& entry :
         fs::directory_iterator(extracted(std::string(ArDataset::kFolderName)), none))
      ADD_FAILURE() << entry.path() << " left behind";
  }
}

// A phone that lost its expansion file runs from the package alone: the error line stays up.
TEST_F(AndroidSplitLoadFirstSceneTest, WithoutAnExpansionFileNothingHappensEver) {
  application->setDataPath(temp.path() / "package");
  LogCapture log;
  const int frames = framesUntilASceneIsAskedFor(5 * kOneSecond);

  EXPECT_EQ(frames, 5 * kOneSecond);
  EXPECT_TRUE(application->scenesAskedFor.empty());
  EXPECT_EQ(testutil::registeredField(loader(), "obbisok"), false) << "the error line stays";
  EXPECT_EQ(testutil::registeredField(loader(), "loading"), false);
  EXPECT_FALSE(fs::exists(extracted(std::string(ArDataset::kFolderName))));
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(AndroidSplitLoadFirstSceneTest, OnTheDesktopMainIsAskedForInTheFirstTickAndOnlyThen) {
  application->setPlatform(RuntimePlatform::LinuxDesktop);
  host->runFrame();
  EXPECT_THAT(application->scenesAskedFor, ElementsAre("main"));
  for (int i = 0; i < 2 * kOneSecond; ++i) host->runFrame();
  EXPECT_THAT(application->scenesAskedFor, ElementsAre("main"));
  EXPECT_EQ(testutil::registeredField(loader(), "obbisok"), false);
  EXPECT_FALSE(fs::exists(extracted(std::string(ArDataset::kFolderName))));
}

// A data folder that refuses the dataset: one error line naming the file that failed, no part
// of the dataset stays (its folder may), and the sequence goes on to the main scene.
TEST_F(AndroidSplitLoadFirstSceneTest, AFailedWriteLogsThatFileAndTheSceneStillOpens) {
  const Bytes big = pattern(200 * 1024, 5);
  useExpansion({{"assets/" + kDat, big, false}, {"assets/" + kXml, big, false}});
  const struct {
    const char* name;
    const char* options;
    bool readOnly;
  } cases[] = {{"read-only", "size=1m", true}, {"full", "size=64k", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testutil::TmpfsMount disk(c.options);
    if (!disk.mounted()) GTEST_SKIP() << disk.reason();
    if (c.readOnly) ASSERT_TRUE(disk.remountReadOnly());
    application->setPersistentDataPath(disk.path());
    application->scenesAskedFor.clear();
    host->engine().scenes().load("startup");
    LogCapture log;

    framesUntilASceneIsAskedFor(10 * kOneSecond);

    EXPECT_THAT(application->scenesAskedFor, ElementsAre("main"));
    const auto errors = log.texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr("Ludrin.dat not extracted"));
    for (const fs::path& entry : disk.entries())
      EXPECT_FALSE(fs::is_regular_file(entry)) << entry << ": no part of the dataset stays";
  }
}

// The description fails after the data file was written: the data file goes too, under its part
// name, and neither takes its real name.
TEST_F(AndroidSplitLoadFirstSceneTest, ASecondFileThatFailsTakesTheFirstWithIt) {
  testutil::TmpfsMount disk("size=64k");
  if (!disk.mounted()) GTEST_SKIP() << disk.reason();
  useExpansion({{"assets/" + kDat, pattern(1000, 5), false},
                {"assets/" + kXml, pattern(200 * 1024, 7), false}});
  application->setPersistentDataPath(disk.path());
  host->engine().scenes().load("startup");
  LogCapture log;

  framesUntilASceneIsAskedFor(10 * kOneSecond);

  EXPECT_THAT(application->scenesAskedFor, ElementsAre("main"));
  const auto errors = log.texts(LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0], HasSubstr("Ludrin.xml not extracted"));
  for (const fs::path& entry : disk.entries())
    EXPECT_FALSE(fs::is_regular_file(entry)) << entry << ": no part of the dataset stays";
}

// The relative path names the target too: one that would leave the persistent data folder is
// refused unread, and the rest goes on.
TEST_F(AndroidSplitLoadFirstSceneTest, APathLeavingTheDataFolderIsRefused) {
  useExpansion({{"assets/" + kXml, xml, false}, {"escape.dat", dat, false}});
  fields["paths"] = Json::array({"../escape.dat", "/tmp/escape.dat", kXml});
  LogCapture log;
  framesUntilASceneIsAskedFor(10 * kOneSecond);

  EXPECT_THAT(application->scenesAskedFor, ElementsAre("main"));
  const auto errors = log.texts(LogLevel::Error);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_THAT(errors[0], HasSubstr("'../escape.dat'"));
  EXPECT_THAT(errors[1], HasSubstr("'/tmp/escape.dat'"));
  EXPECT_FALSE(fs::exists(temp.path() / "escape.dat"));
  EXPECT_EQ(FileSystem::readAllBytes(extracted(kXml)).value(), xml);
}

}  // namespace
}  // namespace zindelo
