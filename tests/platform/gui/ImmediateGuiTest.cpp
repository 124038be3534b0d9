#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/core/Log.h"
#include "platform/gui/Gui.h"
#include "platform/gui/ImmediateGui.h"
#include "platform/input/Input.h"
#include "support/TestEngine.h"

namespace zindelo {
namespace {

// The adapter alone, driven as the engine drives it, without a renderer.
class GuiImmediateTest : public ::testing::Test {
 protected:
  template <class Pass>
  void frame(Pass pass) {
    time.frame += 1;
    time.deltaTime = 1.0 / 60;
    time.time += time.deltaTime;
    input.beginFrame();
    gui.beginFrame(input, {800, 600}, time);
    pass();
    gui.endFrame(nullptr);
  }

  ImmediateGui gui{testutil::fixturesDir()};
  Input input;
  FrameTime time;
};

TEST_F(GuiImmediateTest, APassRunsOnlyBetweenBeginAndEnd) {
  bool during = false;
  frame([&] { during = Gui::inPass() && gui.inFrame(); });
  EXPECT_TRUE(during);
  EXPECT_FALSE(Gui::inPass());
  EXPECT_FALSE(gui.inFrame());
  gui.endFrame(nullptr);  // an end without a begin is harmless
  EXPECT_FALSE(gui.inFrame());
}

TEST_F(GuiImmediateTest, AMissingFontWarnsOnceAndTheBuiltInOneStandsIn) {
  LogCapture log;
  auto skin = std::make_shared<GuiSkin>();
  skin->font = "NoSuchFont.ttf";
  for (int i = 0; i < 3; ++i) {
    frame([&] {
      Gui::setSkin(skin);
      Gui::label("still drawn");
    });
  }
  EXPECT_EQ(log.count(LogLevel::Warning), 1u);
  EXPECT_TRUE(log.contains("GUI font 'NoSuchFont.ttf' not found"));
}

TEST_F(GuiImmediateTest, ManyLargeSizesKeepTheAtlasWithinWhatAPhoneTakes) {
  // Each of these needs about a quarter of the memory budget; sizes past the largest baked one
  // scale it.
  for (int size : {128, 120, 112, 104, 96, 88, 400}) {
    frame([&] {
      auto skin = std::make_shared<GuiSkin>();
      skin->fontSize = static_cast<float>(size);
      Gui::setSkin(skin);
      Gui::label("Large");
    });
  }
  glm::ivec2 atlas = gui.fontAtlasSize();
  EXPECT_GT(atlas.x, 1);
  EXPECT_LE(atlas.x, 4096);
  EXPECT_LE(atlas.y, 4096);
  EXPECT_LE(atlas.x * atlas.y, 4096 * 2048);
}

}  // namespace
}  // namespace zindelo
