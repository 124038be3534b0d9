// The two choice sheets of the app as their templates make them, put into a
// scene of their own as any scene adds them (a TemplateCopy in its canvas):
// the share sheet panel over a share offer, and the gallery picker panel
// over an open picker, each tapped as a user would.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "output/ChoiceSheet.h"
#include "output/GalleryPickerPanel.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneFile.h"
#include "platform/core/SimulatedClock.h"
#include "platform/engine/Engine.h"
#include "platform/host/ScriptRunner.h"
#include "platform/host/steps/UiSteps.h"
#include "platform/io/FileSystem.h"
#include "platform/native/GalleryPicker.h"
#include "platform/native/GalleryReplyProbe.h"
#include "platform/native/MediaIndex.h"
#include "platform/native/SharePicture.h"
#include "platform/native/TestNativeBridge.h"
#include "platform/native/TestShareSheet.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiLabel.h"
#include "support/TempDir.h"

namespace zindelo {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using Received = testutil::GalleryReplyProbe::Received;

// Runs one sheet panel at a time inside a real engine, with a test share service and a gallery
// picker behind it, and drives it by clicks sent through the script runner. A test that needs
// pictures calls indexPictures() first, then open(), which creates the engine and fills in the
// pointers and the path prefix that the other helpers read. Requests go to the services, and
// frames carry them to the panel. Thumbnails are decoded on background threads, so frames() shows
// the state before they arrive and awaitedFrame() the state after. Answers are read back from the
// share service or from the probe on the Bridge object.
class ChoiceSheetPanelsTest : public ::testing::Test {
 protected:
  // The scene: a canvas holding a copy of templates/`panel`, started.
  void open(const std::string& panel) {
    engine = std::make_unique<Engine>(std::make_unique<SimulatedClock>(60.0),
                                      EngineSettings{AppPaths(), {1080, 1920}});
    // The same folder in which indexPictures() creates the media index, so pictures indexed before
    // open() are the ones the picker finds.
    engine->paths().setPersistentDataPath(dir / "data");
    // The service is registered under its base type, ShareSheet, and the reference returned has
    // that type. The downcast holds because the object was made as a TestShareSheet in the same
    // expression.
    shares = &static_cast<TestShareSheet&>(
        engine->addService<ShareSheet>(std::make_unique<TestShareSheet>(dir / "Shared")));
    picker = &engine->addService(std::make_unique<GalleryPicker>());
    engine->attachNativeBridge(std::make_unique<TestNativeBridge>());
    // The raw string is closed around `panel`, so "ShareSheetPanel" gives the original
    // "templates/ShareSheetPanel". The Bridge object carries the probe that records the picker's
    // answers; the tests hand its name to picker->open().
    const std::string text = R"({"objects": [
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Sheets", "components": [
          {"type": "UiRect", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}},
          {"type": "TemplateCopy", "fields": {"original": "templates/)" +
                             panel + R"("}}]}]},
      {"name": "Bridge", "components": [{"type": "GalleryReplyProbe"}]}]})";
    // The lambda keeps its own copy of the text. The assertion inside it returns from the lambda
    // alone, leaving a scene with no roots; the search for the copy further down then stops open()
    // as well.
    engine->scenes().addBuiltIn("sheets", [text](Scene& scene) {
      SceneFileResult result = SceneFile::parse(text, "sheets.json", scene.context().assets());
      ASSERT_TRUE(result.ok()) << result.errorText();
      for (auto& root : result.roots) scene.adopt(std::move(root));
    });
    engine->scenes().load("sheets");
    engine->runFrame();
    engine->runFrame();  // the copy starts
    SceneObject* copy = engine->scene().find("Canvas/Sheets/" + panel);
    ASSERT_NE(copy, nullptr);
    sheet = copy->getComponent<ChoiceSheet>();
    ASSERT_NE(sheet, nullptr);
    // Every click and title lookup is relative to the card, so a change to the template's
    // Sheet/Card nesting has to be followed here.
    prefix = "Canvas/Sheets/" + panel + "/Sheet/Card/";
  }
  void frames(int count = 1) {
    for (int i = 0; i < count; ++i) engine->runFrame();
  }
  // The next frame, after the work handed to threads, as a headless host runs it.
  void awaitedFrame() {
    // Waiting comes first: the frame that follows then finds all the decodes finished and can put
    // their results on the tiles. The other way round, the outcome would depend on thread timing.
    engine->backgroundWork().waitIdle();
    engine->runFrame();
  }
  // Pictures in the album and the media index, the last the newest; `bad` ones hold no picture.
  std::vector<std::string> indexPictures(const std::vector<std::string>& names,
                                         const std::vector<std::string>& bad = {}) {
    const std::filesystem::path album = dir / "Pictures/Zindelo";
    EXPECT_TRUE(FileSystem::createDirectories(album));
    // The index file is opened before any engine exists, so its folder has to be made here.
    EXPECT_TRUE(FileSystem::createDirectories(dir / "data"));
    auto index = MediaIndex::open(dir / "data" / MediaIndex::kFileName);
    EXPECT_TRUE(index) << index.error();
    // One encoded 600 x 300 picture serves for all the files. The checks in this helper are
    // EXPECTs because ASSERT cannot be used in a function that returns a value.
    auto png = PngCodec::encode(testutil::sharePicture(600, 300)->pixels());
    EXPECT_TRUE(png);
    std::vector<std::string> paths;
    for (const std::string& name : names) {
      const std::filesystem::path file = album / name;
      const bool picture = std::find(bad.begin(), bad.end(), name) == bad.end();
      // A bad picture gets just the first half of the PNG's bytes: the file exists and is indexed
      // like the others, but its image data breaks off.
      EXPECT_TRUE(FileSystem::writeAllBytes(
          file, picture ? *png : FileSystem::Bytes(png->begin(), png->begin() + png->size() / 2)));
      // The last value is the time that orders the pictures. It is taken before the path is added
      // to the list, so three names get 100, 101 and 102, and the last name is the newest. Times
      // this close to zero also explain the 1970 in the tile labels.
      EXPECT_TRUE(index && index->add({file.string(), "Zindelo", 1, 600, 300,
                                       static_cast<std::int64_t>(100 + paths.size())}));
      paths.push_back(file.string());
    }
    return paths;
  }
  // For each tile, whether it shows a picture (and not its glyph).
  std::vector<bool> tilesWithPictures() const {
    std::vector<bool> pictured;
    for (const auto& tile : sheet->tiles()) {
      const bool picture = tile->findChild("Picture")->activeSelf();
      EXPECT_NE(picture, tile->findChild("Glyph")->activeSelf()) << "one or the other";
      pictured.push_back(picture);
    }
    return pictured;
  }
  ScriptResult click(const std::string& path) {
    // A click is run as a script of a single step, with the runner advancing this engine by the
    // same frame function as the tests. addUiSteps() has to come before run(), since it supplies
    // the click step.
    ScriptRunner runner(
        *engine, [this] { engine->runFrame(); }, 1.0 / 60);
    addUiSteps(runner);
    return runner.run({{"steps", {{{"click", prefix + path}}}}});
  }
  std::vector<std::string> tileLabels() const {
    std::vector<std::string> labels;
    for (const auto& tile : sheet->tiles()) {
      labels.push_back(tile->findChild("Label")->getComponent<UiLabel>()->text());
    }
    return labels;
  }
  std::vector<Received> replies() const {
    return engine->scene().find("Bridge")->getComponent<testutil::GalleryReplyProbe>()->received;
  }

  // Declared before the engine so that it is destroyed after it: members go in reverse order, and
  // the engine still has its data under this folder.
  testutil::TempDir dir{"choice-sheets"};
  std::unique_ptr<Engine> engine;
  // These three point at objects that belong to the engine or its scene. They are null until
  // open() and must not be used after engine.reset().
  TestShareSheet* shares = nullptr;
  GalleryPicker* picker = nullptr;
  ChoiceSheet* sheet = nullptr;
  std::string prefix;
};

TEST_F(ChoiceSheetPanelsTest, TheShareSheetListsTheTargetsOfAnOfferAndSharesToTheTappedOne) {
  open("ShareSheetPanel");
  EXPECT_FALSE(sheet->shown());
  shares->shareImage(testutil::sharePicture());
  frames();
  ASSERT_TRUE(sheet->shown());
  // Too wide for one line of its tile, the folder's name is broken at a space.
  EXPECT_THAT(tileLabels(), ElementsAre(TestShareSheet::kViewerName, "Open the album\nfolder"));
  EXPECT_EQ(engine->scene().find(prefix + "Title")->getComponent<UiLabel>()->text(), "Share");

  // Tiles count from 0, so Tile 1 is the second label above, the album folder.
  ASSERT_TRUE(click("Grid/Content/Tile 1").ok);
  ASSERT_EQ(shares->shares().size(), 1u);
  EXPECT_EQ(shares->shares()[0].targetId, ShareSheet::kAlbumFolderId);
  EXPECT_EQ(shares->offer(), nullptr);
  frames();
  EXPECT_FALSE(sheet->shown());
}

TEST_F(ChoiceSheetPanelsTest, TheShareSheetsCancelEndsTheOfferSharingNothing) {
  open("ShareSheetPanel");
  std::string heard;
  // The callback gets a result that is true when shared and otherwise holds the error, so `heard`
  // tells the two endings apart.
  shares->shareImage(testutil::sharePicture(),
                     [&heard](const auto& done) { heard = done ? "shared" : done.error(); });
  frames();
  ASSERT_TRUE(click("CancelBtn").ok);
  EXPECT_EQ(heard, ShareSheet::kCancelled);
  EXPECT_THAT(shares->shares(), IsEmpty());
  EXPECT_FALSE(sheet->shown());
  shares->shareImage(testutil::sharePicture());
  frames();
  EXPECT_TRUE(sheet->shown()) << "the next offer shows again";
  // Ends the offer at the service, without the panel's button, so the panel has to notice by
  // itself that the offer is gone.
  shares->cancel();
  frames();
  EXPECT_FALSE(sheet->shown()) << "an offer ended elsewhere closes the sheet";
}

TEST_F(ChoiceSheetPanelsTest,
       ThePickerListsTheIndexedPicturesStillThereAndAnswersWithTheTappedOne) {
  const std::vector<std::string> paths = indexPictures({"older.png", "gone.png", "newer.png"});
  // Just the file goes; its index entry stays, so the picker has to check that each picture still
  // exists.
  ASSERT_TRUE(FileSystem::remove(paths[1]));

  open("GalleryPickerPanel");
  (void)picker->open("Bridge");
  frames();
  ASSERT_TRUE(sheet->shown());
  awaitedFrame();  // the thumbnails
  std::vector<std::string> shown;
  for (const auto& tile : sheet->tiles()) {
    const auto& thumbnail = tile->findChild("Picture")->getComponent<UiImage>()->texture();
    ASSERT_NE(thumbnail, nullptr);
    // 600 x 300 scaled until the longer side is 256 gives 256 x 128, so the proportions are kept.
    EXPECT_EQ(thumbnail->size(), glm::ivec2(256, 128)) << "kept small";
    // The texture is named by its file's path, which lets the order of the tiles be compared with
    // `paths`.
    shown.push_back(thumbnail->name());
  }
  EXPECT_THAT(shown, ElementsAre(paths[2], paths[0])) << "newest first, the gone one left out";
  for (const std::string& label : tileLabels()) EXPECT_THAT(label, HasSubstr("1970")) << label;
  EXPECT_EQ(engine->scene().find(prefix + "Title")->getComponent<UiLabel>()->text(),
            "Choose a picture");

  ASSERT_TRUE(click("Grid/Content/Tile 1").ok);
  frames();
  EXPECT_FALSE(picker->isOpen());
  EXPECT_FALSE(sheet->shown());
  EXPECT_THAT(replies(), ElementsAre(Received{"OnPickComplete", paths[0], true}));

  (void)picker->open("Bridge");
  frames();
  ASSERT_TRUE(click("CancelBtn").ok);
  frames();
  // The probe keeps adding to its list, so the first answer is still there ahead of the cancel.
  EXPECT_THAT(replies(), ElementsAre(Received{"OnPickComplete", paths[0], true},
                                     Received{"OnFailure", GalleryPicker::kCancelled, true}));
}

TEST_F(ChoiceSheetPanelsTest, ThePickerOpensAtOnceAndItsThumbnailsComeDecodedOffTheFrame) {
  std::vector<std::string> names;
  for (int i = 0; i < 60; ++i) names.push_back("photo" + std::to_string(i) + ".png");
  indexPictures(names);
  open("GalleryPickerPanel");
  (void)picker->open("Bridge");
  frames();
  // All 60 tiles have to exist after a single frame, before any thumbnail is waited for.
  ASSERT_EQ(sheet->tiles().size(), names.size());
  EXPECT_EQ(tilesWithPictures(), std::vector<bool>(names.size(), false))
      << "the frame that opens the picker decodes nothing: every tile shows its glyph";
  EXPECT_EQ(sheet->tiles()[0]->findChild("Glyph")->getComponent<UiLabel>()->text(), "\uf1c5")
      << "the tile's own";

  awaitedFrame();
  EXPECT_EQ(tilesWithPictures(), std::vector<bool>(names.size(), true));
  for (const auto& tile : sheet->tiles()) {
    const auto& thumbnail = tile->findChild("Picture")->getComponent<UiImage>()->texture();
    ASSERT_NE(thumbnail, nullptr);
    EXPECT_LE(std::max(thumbnail->width(), thumbnail->height()),
              GalleryPickerPanel::kThumbnailSide);
  }
}

TEST_F(ChoiceSheetPanelsTest, APictureThatCannotBeDecodedKeepsItsGlyphWithOneErrorLine) {
  const std::vector<std::string> paths =
      indexPictures({"good.png", "cut.png", "newest.png"}, {"cut.png"});
  open("GalleryPickerPanel");
  // Capturing starts after open(), so messages from building the scene do not count towards the
  // single error expected.
  LogCapture log;
  (void)picker->open("Bridge");
  frames();
  awaitedFrame();
  // Further frames give a repeated decode, or a repeated message, the chance to show up; the count
  // below must still be one.
  frames(3);
  EXPECT_THAT(tilesWithPictures(), ElementsAre(true, false, true)) << "newest first";
  const std::vector<std::string> errors = log.texts(LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
  // The files are indexed as good, cut, newest and listed in reverse, so the cut one is paths[1]
  // and also Tile 1.
  EXPECT_THAT(errors[0], HasSubstr(paths[1]));
  ASSERT_TRUE(click("Grid/Content/Tile 1").ok);
  frames();
  EXPECT_THAT(replies(), ElementsAre(Received{"OnPickComplete", paths[1], true}))
      << "still a choice: the picker answers with the file and whoever asked reads it";
}

TEST_F(ChoiceSheetPanelsTest, ClosingThePickerWhileItsThumbnailsAreDecodedIsSafe) {
  std::vector<std::string> names;
  for (int i = 0; i < 60; ++i) names.push_back("photo" + std::to_string(i) + ".png");
  indexPictures(names);
  open("GalleryPickerPanel");
  LogCapture log;
  for (int round = 0; round < 3; ++round) {
    (void)picker->open("Bridge");
    frames();
    ASSERT_TRUE(click("CancelBtn").ok);
    frames();
    EXPECT_FALSE(sheet->shown());
    // Nothing waits for the background work here, so it is closing the panel that must leave no
    // decodes behind.
    EXPECT_TRUE(engine->backgroundWork().idle()) << "closed, its decodes are gone";
  }
  (void)picker->open("Bridge");
  frames();
  awaitedFrame();
  EXPECT_EQ(tilesWithPictures(), std::vector<bool>(names.size(), true)) << "opened afresh";
  (void)picker->open("Bridge");
  frames();
  engine.reset();  // the scene goes while its decodes run
  // Checked after the engine is gone, so errors logged during its teardown count too. The capture
  // is a local of the test and outlives the engine.
  EXPECT_EQ(log.count(LogLevel::Error), 0u);
}

// indexPictures() is not called, so neither the album folder nor an index file has been made: the
// picker has to open without them, and Cancel must still close it.
TEST_F(ChoiceSheetPanelsTest, AnEmptyAlbumShowsItsNoteInsteadOfTiles) {
  open("GalleryPickerPanel");
  (void)picker->open("Bridge");
  frames();
  ASSERT_TRUE(sheet->shown());
  EXPECT_TRUE(sheet->tiles().empty());
  EXPECT_TRUE(engine->scene().find(prefix + "Grid/EmptyNote")->activeSelf());
  ASSERT_TRUE(click("CancelBtn").ok);
  frames();
  EXPECT_FALSE(picker->isOpen());
}

}  // namespace
}  // namespace zindelo
