// The main scene with one bad resource in a --resources folder, over a built-in name: the scene
// loads, the bad one is reported in one warning line and left out (its palette button or its
// catalogue entry), and every other sticker and frame is still offered.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "meshsprite/MeshSpriteMaker.h"
#include "platform/core/AssetLibrary.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/SimulatedClock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "support/FaultFiles.h"
#include "support/TempDir.h"

namespace zindelo {
namespace {

namespace fs = std::filesystem;

constexpr const char* kStickers = "Canvas/BottomDock/StickerPalette/Card/Palette/Viewport/Content/";
constexpr const char* kFrames = "Canvas/BottomDock/FramePalette/Card/Palette/Viewport/Content/";

// A catalogue whose one entry names a texture by a path far longer than any file name.
std::string catalogueWithLongName() {
  return R"({"s_itemFoldouts": [false], "s_items": [{"name": "frame_classic", "Mode": "DEFAULT"}],)"
         R"( "s_TexList": ["Resources/Frame/)" +
         std::string(700, 'x') + R"("]})";
}

struct Case {
  const char* name;
  std::string from;          // a fault file, or empty for `text`
  std::string text;          // the file's bytes when not a fault file
  const char* to;            // where it goes in the --resources folder
  const char* leftOut;       // the asset the warning names
  std::string hiddenButton;  // the palette button left out, if any
};

void PrintTo(const Case& c, std::ostream* out) {
  *out << c.name;
}

class BadResourcesTest : public ::testing::TestWithParam<Case> {};

TEST_P(BadResourcesTest, TheMainSceneLoadsWithTheBadResourceLeftOut) {
  const Case& c = GetParam();
  testutil::TempDir resources("bad-resources");
  const fs::path target = resources.path() / c.to;
  fs::create_directories(target.parent_path());
  if (c.from.empty()) {
    std::ofstream(target) << c.text;
  } else {
    fs::copy_file(testutil::faultFile(c.from), target);
  }

  Log::setEcho(false);
  LogCapture log;
  AppPaths paths;
  paths.addResourceRoot(resources.path());
  Engine engine(std::make_unique<SimulatedClock>(60.0), EngineSettings{paths, {1080, 1920}});
  engine.scenes().load("main");
  engine.runFrame();
  engine.runFrame();
  Log::setEcho(true);

  EXPECT_EQ(engine.scene().name(), "main");
  std::size_t reports = 0;
  for (const std::string& line : log.texts(LogLevel::Warning)) {
    if (line.find("left out") == std::string::npos) continue;
    ++reports;
    EXPECT_NE(line.find(c.leftOut), std::string::npos) << line;
    EXPECT_LE(line.size(), 400u) << "a long name is quoted cut short";
  }
  EXPECT_EQ(reports, 1u) << "reported once";
  EXPECT_FALSE(log.contains("couldn't be loaded"));

  for (const char* sticker : {"sticker_1", "sticker_3", "sticker_16", "sticker_25"}) {
    SceneObject* button = engine.scene().find(std::string(kStickers) + sticker);
    ASSERT_NE(button, nullptr) << sticker;
    EXPECT_EQ(button->activeSelf(), c.hiddenButton != sticker) << sticker;
  }
  for (const char* frame : {"frame_classic", "frame_polaroid", "frame_wood"}) {
    SceneObject* button = engine.scene().find(std::string(kFrames) + frame);
    ASSERT_NE(button, nullptr) << frame;
    EXPECT_EQ(button->activeSelf(), c.hiddenButton != frame) << frame;
  }
  // The built-in catalogue still serves every built-in frame.
  auto catalogue = engine.assets().tryLoad<MeshSpriteMaker>("Resources/MeshSpriteCatalogue");
  ASSERT_TRUE(catalogue) << catalogue.error();
  EXPECT_EQ((*catalogue)->items().size(), (*catalogue)->textureList().size());
  for (auto& texture : (*catalogue)->textureList()) EXPECT_NE(texture, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, BadResourcesTest,
    ::testing::Values(Case{"WideSticker", "wide_16385x1.png", "", "Sticker/sticker_16.png",
                           "Resources/Sticker/sticker_16", "sticker_16"},
                      Case{"TruncatedSticker", "truncated_sticker.png", "", "Sticker/sticker_3.png",
                           "Resources/Sticker/sticker_3", "sticker_3"},
                      Case{"LyingJpegFrame", "lying_sof_8000x8000.jpg", "",
                           "Frame/frame_polaroid.jpg", "Resources/Frame/frame_polaroid",
                           "frame_polaroid"},
                      Case{"CatalogueClimbingOut", "catalogue_dotdot/MeshSpriteCatalogue.json", "",
                           "MeshSpriteCatalogue.json", "Resources/../../", ""},
                      Case{"CatalogueLongName", "", catalogueWithLongName(),
                           "MeshSpriteCatalogue.json", "Resources/Frame/xxxx", ""}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zindelo
