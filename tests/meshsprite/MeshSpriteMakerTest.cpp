// The catalogue: AddItem, CheckIfRelated, a live start, and the catalogue
// files of the resource roots.

#include "meshsprite/MeshSpriteMaker.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "meshsprite/MeshSpriteTestSupport.h"
#include "platform/core/AssetLibrary.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/io/FileSystem.h"
#include "platform/render/PngCodec.h"
#include "support/FaultFiles.h"
#include "support/TempDir.h"
#include "support/TestEngine.h"

namespace zindelo {
namespace {

using testutil::Mode;
using testutil::SpriteRig;

// Checks the catalogue as three lists kept in step, where one index gives an entry's data, its
// foldout flag and its texture slot. The first tests build catalogues in memory; the later ones
// load them through an AssetLibrary from the built-in assets, from a temporary pair of built-in
// and operator folders, or from fault files. A load gives either a catalogue, merged when both
// folders hold one, or an error text, and the tests check both outcomes.
TEST(MeshSpriteMakerTest, AddItemAppendsADefaultEntryAClosedFoldoutAndAnEmptySlot) {
  MeshSpriteMaker maker;
  maker.AddItem();
  maker.AddItem();
  ASSERT_EQ(maker.items().size(), 2u);
  EXPECT_EQ(maker.itemFoldouts(), (std::vector<bool>{false, false}));
  EXPECT_EQ(maker.textureList(), (std::vector<std::shared_ptr<Texture>>{nullptr, nullptr}));
  const MeshSpriteData& d = *maker.items()[1];
  EXPECT_EQ(d.name, "texture Name");
  EXPECT_EQ(d.Mode, Mode::DEFAULT);
  EXPECT_EQ(d, (MeshSpriteData{"texture Name", Mode::DEFAULT, 0, 0, 0, 0, 0, 0}));
  EXPECT_NE(maker.items()[0], maker.items()[1]) << "each entry is its own record";
}

// Identity decides, not content: a and b are both empty and still unrelated. Two nulls are
// unrelated too, so a plain pointer comparison would not be enough.
TEST(MeshSpriteMakerTest, CheckIfRelatedIsTrueOnlyForTheSameCatalogue) {
  MeshSpriteMaker a, b;
  struct Case {
    const MeshSpriteMaker* first;
    const MeshSpriteMaker* second;
    bool related;
  } cases[] = {{&a, &a, true},
               {&a, &b, false},
               {&a, nullptr, false},
               {nullptr, &b, false},
               {nullptr, nullptr, false}};
  for (auto& c : cases) EXPECT_EQ(MeshSpriteMaker::CheckIfRelated(c.first, c.second), c.related);
}

// After the first frame the lists are no longer in step: the entries and flags are gone while the
// texture slot stays. Code that runs after a live start can't use the texture count as the entry
// count.
TEST(MeshSpriteMakerTest, StartedLiveItForgetsItsEntriesButKeepsItsTextures) {
  auto engine = testutil::makeEngine();
  auto* maker = engine->scene().createObject("Catalogue").addComponent<MeshSpriteMaker>();
  maker->AddItem();
  maker->textureList()[0] = testutil::texture("frame");
  engine->runFrame();
  EXPECT_TRUE(maker->items().empty());
  EXPECT_TRUE(maker->itemFoldouts().empty());
  EXPECT_EQ(maker->textureList().size(), 1u);
  engine->runFrame();  // its frame tick does nothing
  EXPECT_EQ(maker->textureList().size(), 1u);
}

// std::vector<bool> packs its elements and hands out proxies instead of bool references, so its
// reading and writing are checked on their own.
TEST(MeshSpriteMakerTest, TheFoldoutFlagsReadAndWriteAsBools) {
  std::vector<bool> flags;
  ValueTraits<std::vector<bool>>::read(Json::parse("[true, false, true]"), flags, {});
  EXPECT_EQ(flags, (std::vector<bool>{true, false, true}));
  EXPECT_EQ(ValueTraits<std::vector<bool>>::write(flags), Json::parse("[true, false, true]"));
  // The first element is valid and the second is a number, so the read fails partway. The three
  // old flags must survive, which means the target may change only once the whole list has been
  // read.
  EXPECT_THROW(ValueTraits<std::vector<bool>>::read(Json::parse("[true, 1]"), flags, {}),
               ValueError);
  EXPECT_EQ(flags.size(), 3u) << "a bad list changes nothing";
}

TEST(MeshSpriteMakerTest, TheBuiltInCatalogueHoldsTheFrameAndStickerBorders) {
  AssetLibrary library(ZINDELO_ASSETS_DIR,
                       {std::filesystem::path(ZINDELO_ASSETS_DIR) / "Resources"});
  auto loaded = library.tryLoad<MeshSpriteMaker>("Resources/MeshSpriteCatalogue");
  ASSERT_TRUE(loaded) << loaded.error();
  auto maker = *loaded;
  // Fatal, because the loop below uses one index for both lists.
  ASSERT_EQ(maker->items().size(), maker->textureList().size());
  EXPECT_EQ(maker->itemFoldouts().size(), maker->items().size());
  bool nine = false, tiled = false;
  for (std::size_t i = 0; i < maker->items().size(); ++i) {
    const MeshSpriteData& d = *maker->items()[i];
    const Texture& t = *maker->textureList()[i];
    SCOPED_TRACE(d.name);
    // Entry i describes texture i, named and sized alike: frames, and the parts of decorations.
    EXPECT_THAT(t.name(),
                ::testing::AnyOf("Resources/Frame/" + d.name, "Resources/Sticker/ui/" + d.name));
    EXPECT_EQ(t.width(), d.texWidth);
    EXPECT_EQ(t.height(), d.texHeight);
    // The smallest of the four borders is tested, so one zero border is enough to fail.
    EXPECT_GE(std::min({d.LeftBorder, d.RightBorder, d.TopBorder, d.BottomBorder}), 1);
    // Something must remain between opposite borders: a texture 256 wide with borders of 80 leaves
    // 256 - 80 - 80 = 96.
    EXPECT_GT(d.texWidth - d.LeftBorder - d.RightBorder, 0);
    EXPECT_GT(d.texHeight - d.TopBorder - d.BottomBorder, 0);
    // Collected over the whole loop: both sliced modes must occur at least once, in whichever
    // entries.
    nine = nine || d.Mode == Mode::NINE_SLICED;
    tiled = tiled || d.Mode == Mode::TILED_SLICED;
  }
  EXPECT_TRUE(nine);
  EXPECT_TRUE(tiled);
}

// Built-in and operator resource folders in a temporary directory.
class MeshSpriteCatalogueFilesTest : public ::testing::Test {
 protected:
  // Both folders hold a Frame/a.png, 64 pixels wide in the built-in one and 32 in the operator's,
  // so a loaded texture's width tells which file was used. The operator's catalogue is left to
  // each test, as some need it absent.
  void SetUp() override {
    writePng(builtIn / "Resources/Frame/a.png", 64);
    writePng(extra / "Frame/a.png", 32);
    writeText(builtIn / "Resources/MeshSpriteCatalogue.json", R"({
      "s_itemFoldouts": [true, false],
      "s_items": [{"name": "a", "Mode": "NINE_SLICED", "texWidth": 64, "texHeight": 64,
                   "LeftBorder": 16, "RightBorder": 16, "TopBorder": 16, "BottomBorder": 16},
                  {"name": "b", "Mode": "DEFAULT", "texWidth": 64, "texHeight": 64}],
      "s_TexList": ["Resources/Frame/a", null]})");
  }

  static void writeText(const std::filesystem::path& file, const std::string& text) {
    // An output stream doesn't create missing folders, so they are made first.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }
  static void writePng(const std::filesystem::path& file, int size) {
    std::filesystem::create_directories(file.parent_path());
    auto encoded = PngCodec::encode(Image::blank(size, size, 4));
    ASSERT_TRUE(encoded.ok()) << encoded.error();
    ASSERT_TRUE(FileSystem::writeAllBytes(file, *encoded));
  }
  // The order of the resource roots matters: the operator's folder comes first, so its pictures
  // are found before the built-in ones of the same name.
  AssetLibrary library() { return AssetLibrary(builtIn, {extra, builtIn / "Resources"}); }

  // Must stay above the two paths below: members are initialised in the order they are declared,
  // and both paths are built from this one.
  testutil::TempDir dir{"meshsprite"};
  std::filesystem::path builtIn = dir / "assets", extra = dir / "extra";
};

TEST_F(MeshSpriteCatalogueFilesTest, AnOperatorsEntriesComeAfterTheBuiltInOnesAndWin) {
  writeText(extra / "MeshSpriteCatalogue.json", R"({
    "s_itemFoldouts": [false, false],
    "s_items": [{"name": "a", "Mode": "TILED_SLICED", "texWidth": 32, "texHeight": 32,
                 "LeftBorder": 8, "RightBorder": 8, "TopBorder": 8, "BottomBorder": 8},
                {"name": "c"}],
    "s_TexList": ["Resources/Frame/a", null]})");
  auto assets = library();
  auto loaded = assets.tryLoad<MeshSpriteMaker>("Resources/MeshSpriteCatalogue");
  ASSERT_TRUE(loaded) << loaded.error();
  auto maker = *loaded;
  std::vector<std::string> names;
  for (auto& item : maker->items()) names.push_back(item->name);
  // The operator's entries are appended, and the second "a" neither replaces the first nor is
  // dropped.
  EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "a", "c"}));
  EXPECT_EQ(maker->itemFoldouts(), (std::vector<bool>{true, false, false, false}));
  EXPECT_EQ(maker->textureList().size(), 4u);

  SpriteRig rig;
  // Setting the catalogue takes its first entry, the built-in "a". Choosing "a" by name below
  // finds the last match instead, entry 2, which is how an operator's entry wins.
  rig.sprite->meshSpriteMaker(maker);
  EXPECT_EQ(rig.sprite->meshMode(), Mode::NINE_SLICED) << "the built-in first entry stays first";
  rig.sprite->SpriteName("a");
  EXPECT_EQ(rig.sprite->meshMode(), Mode::TILED_SLICED);
  // The texture is found in the operator's folder first, as every resource is.
  EXPECT_EQ(rig.sprite->material()->mainTexture()->width(), 32);
}

// The two entries also show that nothing is added when the operator's folder has no catalogue.
TEST_F(MeshSpriteCatalogueFilesTest, WithoutAnOperatorsFileTheBuiltInOneIsTheCatalogue) {
  auto assets = library();
  auto maker = assets.load<MeshSpriteMaker>("Resources/MeshSpriteCatalogue");
  ASSERT_NE(maker, nullptr);
  EXPECT_EQ(maker->items().size(), 2u);
  EXPECT_EQ(maker->textureList()[1], nullptr) << "an empty slot stays empty";
  EXPECT_EQ(maker->name(), "Resources/MeshSpriteCatalogue");
}

TEST_F(MeshSpriteCatalogueFilesTest, ABadFileIsRefusedWithTheFileAndTheFaults) {
  // Several faults in one file: a wrong mode, a misspelt field, a missing texture and an unknown
  // key. One load must report the key and the mode together instead of stopping at the first.
  writeText(extra / "MeshSpriteCatalogue.json", R"({
    "s_items": [{"name": "x", "Mode": "SLICED"}, {"name": "y", "LeftBorde": 3}],
    "s_TexList": ["Resources/Frame/missing"],
    "s_foldouts": []})");
  auto assets = library();
  auto failed = assets.tryLoad<MeshSpriteMaker>("Resources/MeshSpriteCatalogue");
  EXPECT_FALSE(failed);
  const std::string& error = failed.error();
  // The error names the resolved path, so the expected one is resolved too; they would differ
  // where the temporary folder is reached through a symbolic link.
  std::string file = std::filesystem::canonical(extra / "MeshSpriteCatalogue.json").string();
  EXPECT_NE(error.find(file + ": s_foldouts: unknown key"), std::string::npos) << error;
  EXPECT_NE(
      error.find(file +
                 ": s_items: [0]: Mode: expected one of DEFAULT, NINE_SLICED, TILED_SLICED, NONE"),
      std::string::npos)
      << error;
  EXPECT_EQ(error.find("s_TexList"), std::string::npos)
      << "a texture that cannot be loaded is not a fault of the file: " << error;
}

// An entry whose texture is named but cannot be had (missing, climbing out of its folder, a name
// longer than a path can be) is left out of all three lists, each reported once by the library;
// the others, an empty slot included, stay in step.
TEST_F(MeshSpriteCatalogueFilesTest, AnEntryWhoseTextureCannotBeLoadedIsLeftOut) {
  // Entries 0, 2 and 4 have textures that can't be loaded, and only those have a true foldout
  // flag. If an entry were dropped without its flag, a true would turn up among the kept ones.
  writeText(extra / "MeshSpriteCatalogue.json", R"({
    "s_itemFoldouts": [true, false, true, false, true],
    "s_items": [{"name": "gone"}, {"name": "c"}, {"name": "up"}, {"name": "a"}, {"name": "long"}],
    "s_TexList": ["Resources/Frame/missing", null, "Resources/../../../etc/passwd",
                  "Resources/Frame/a", "Resources/Frame/)" +
                                                    std::string(5000, 'x') + R"("]})");
  Log::setEcho(false);
  LogCapture log;
  auto assets = library();
  auto loaded = assets.tryLoad<MeshSpriteMaker>("Resources/MeshSpriteCatalogue");
  // Restored before the fatal check below, which would leave the test early and keep the echo off
  // for later ones.
  Log::setEcho(true);
  ASSERT_TRUE(loaded) << loaded.error();
  std::vector<std::string> names;
  for (auto& item : (*loaded)->items()) names.push_back(item->name);
  EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c", "a"}));
  // The single true is the built-in "a"; then come "b" and the kept "c" and "a", all false.
  EXPECT_EQ((*loaded)->itemFoldouts(), (std::vector<bool>{true, false, false, false}));
  ASSERT_EQ((*loaded)->textureList().size(), 4u);
  // Slot 2 belongs to "c", whose null was written in the file. A slot left empty on purpose is
  // kept, unlike one whose named texture fails to load.
  EXPECT_EQ((*loaded)->textureList()[2], nullptr);
  EXPECT_NE((*loaded)->textureList()[3], nullptr);
  // One warning for each of the three dropped entries.
  EXPECT_EQ(log.count(LogLevel::Warning), 3u);
}

TEST_F(MeshSpriteCatalogueFilesTest, AMisspeltFieldIsAFault) {
  // The misspelt field is the file's only fault here, so it alone must make the load fail.
  writeText(extra / "MeshSpriteCatalogue.json", R"({"s_items": [{"name": "y", "LeftBorde": 3}]})");
  auto assets = library();
  auto failed = assets.tryLoad<MeshSpriteMaker>("Resources/MeshSpriteCatalogue");
  EXPECT_FALSE(failed);
  const std::string& error = failed.error();
  EXPECT_NE(error.find("s_items: [0]: LeftBorde: no such field of mesh sprite data"),
            std::string::npos)
      << error;
}

TEST_F(MeshSpriteCatalogueFilesTest, AMissingCatalogueIsAnError) {
  auto assets = library();
  auto failed = assets.tryLoad<MeshSpriteMaker>("Resources/Other");
  EXPECT_FALSE(failed);
  const std::string& error = failed.error();
  // The whole text is compared: with no file found, the message gives the asset's name and no
  // path.
  EXPECT_EQ(error, "mesh sprite catalogue 'Resources/Other' not found");
}

// tests/data/faults: catalogues that once crashed the app.
TEST(MeshSpriteMakerTest, FaultFilesAreRefusedNamingTheFile) {
  struct Case {
    const char* name;
    std::string reason;  // after "FILE: "
  };
  const Case cases[] = {
      {"catalogue_number_overflow", testutil::numberOverflowReason()},
      {"catalogue_deep_mode", testutil::tooDeepReason()},
  };
  // One library serves both cases, so the second load also shows that a refused file doesn't spoil
  // the next.
  AssetLibrary faults(testutil::faultsDir());
  for (const Case& c : cases) {
    auto failed = faults.tryLoad<MeshSpriteMaker>(c.name);
    ASSERT_FALSE(failed) << c.name;
    // Assets are asked for without an extension, while the error names the file with ".json".
    EXPECT_EQ(failed.error(),
              testutil::faultFile(std::string(c.name) + ".json").string() + ": " + c.reason);
  }
}

TEST_F(MeshSpriteCatalogueFilesTest, ADeepValueWithinTheLimitIsShownCutShort) {
  // 60 nested lists are few enough to be parsed, so the fault found is the wrong kind of value for
  // Mode, not the depth.
  const std::string deep = std::string(60, '[') + std::string(60, ']');
  writeText(extra / "MeshSpriteCatalogue.json",
            R"({"s_items": [{"name": "x", "Mode": )" + deep + "}]}");
  auto assets = library();
  auto failed = assets.tryLoad<MeshSpriteMaker>("Resources/MeshSpriteCatalogue");
  ASSERT_FALSE(failed);
  // The value is 120 characters long and is shown as 60 opening and 17 closing brackets plus three
  // dots, 80 characters in all.
  EXPECT_NE(failed.error().find(": s_items: [0]: Mode: expected one of DEFAULT, NINE_SLICED, "
                                "TILED_SLICED, NONE, got " +
                                std::string(60, '[') + std::string(17, ']') + "..."),
            std::string::npos)
      << failed.error();
}

}  // namespace
}  // namespace zindelo
