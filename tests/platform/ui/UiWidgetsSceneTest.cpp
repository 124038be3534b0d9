// The UI test scene (assets/scenes/ui_widgets.json) driven by its script
// (assets/scripts/ui_widgets.json), headless on the real assets: the clicks,
// the slide, the drop-down choice, the typing and the palette scroll all
// arrive, and the screenshots are written (under the build folder, in
// ui-widgets/, to be looked at).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/host/HostTestSupport.h"
#include "platform/host/ScriptRunner.h"
#include "platform/render/PngCodec.h"
#include "platform/render/RenderTestScene.h"
#include "support/ScriptRuns.h"

namespace zindelo {
namespace {

TEST(UiWidgetsSceneTest, TheScriptClicksSlidesChoosesTypesAndScrolls) {
  Log::setEcho(false);
  Log::clear();  // the dump's log must hold this run's lines only
  auto host = testutil::makeRenderHost({1080, 1920});
  if (!host->rendering()) GTEST_SKIP() << "no GL context";
  auto script =
      ScriptRunner::readFile(std::filesystem::path(ZINDELO_ASSETS_DIR) / "scripts/ui_widgets.json");
  ASSERT_TRUE(script) << script.error();
  const std::filesystem::path out = testutil::thisExecutable().parent_path() / "ui-widgets";
  std::filesystem::remove_all(out);
  testutil::writeScriptOutputsInto(*script, out);

  host->engine().scenes().load("ui_widgets");
  ScriptResult result = testutil::runScript(*host, *script);
  Log::setEcho(true);
  ASSERT_TRUE(result.ok) << result.message();

  std::ifstream file(out / "state.json");
  Json dump = Json::parse(file);
  EXPECT_EQ(dump["scene"], "ui_widgets");
  Json heard = testutil::dumpFields(dump, "Showcase", "UiShowcase");
  EXPECT_EQ(heard["clicks"], 1);
  EXPECT_EQ(heard["toggle"], true);
  EXPECT_NEAR(heard["slider"].get<float>(), 0.75f, 1e-4);
  EXPECT_EQ(heard["choice"], 2);
  EXPECT_EQ(heard["text"], "Zindelo");
  EXPECT_EQ(heard["edited"], "Zindelo");
  EXPECT_EQ(heard["palette"], "Sticker 6");
  EXPECT_EQ(testutil::dumpFields(dump, "Canvas/Dropdown", "UiDropdown")["value"], 2);
  EXPECT_EQ(testutil::dumpFields(dump, "Canvas/Dropdown/Caption", "UiLabel")["text"], "Serif");
  EXPECT_EQ(testutil::dumpFields(dump, "Canvas/Field", "UiInputField")["focused"], false);
  EXPECT_NEAR(testutil::dumpFields(dump, "Canvas/Palette", "UiScrollView",
                                   "properties")["normalizedPosition"]
                  .get<float>(),
              500.0f / 780.0f, 1e-3);
  for (auto& line : dump["log"]) EXPECT_NE(line["level"], "error") << line["text"];

  for (const char* shot : {"dropdown_open.png", "widgets.png"}) {
    Result<Image> png = PngCodec::decodeFile(out / shot);
    ASSERT_TRUE(png.ok()) << shot << ": " << png.error();
    EXPECT_EQ(png->width, 1080);
    EXPECT_EQ(png->height, 1920);
  }
}

}  // namespace
}  // namespace zindelo
