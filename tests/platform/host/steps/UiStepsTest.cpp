/*
 * Runs scripted UI steps against a live test scene and checks both what they do and the exact text
 * they refuse with. Steps go through a ScriptRunner whose frame callback advances the fixture's
 * engine, so the script and the scene move on together. The probe collects what the controls
 * report, so taking its entries shows whether a tap arrived. The click tests go from taps that
 * land, through a control in motion, to a table of refusals; the last test writes click points to
 * a file.
 */
#include "platform/host/steps/UiSteps.h"

#include <gtest/gtest.h>

#include "platform/host/ScriptRunner.h"
#include "platform/io/FileSystem.h"
#include "platform/tween/TweenRunner.h"
#include "platform/ui/UiDropdown.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiTestScene.h"
#include "support/TempDir.h"

namespace zindelo {
namespace {

class UiScriptStepsTest : public testutil::UiSceneTest {
 protected:
  // Each call builds a new runner, so only the engine and its scene carry over from one click to
  // the next. A refusal comes back in the result instead of failing the test here, which lets
  // callers check it.
  ScriptResult click(const std::string& path) {
    ScriptRunner runner(
        *engine, [this] { engine->runFrame(); }, 1.0 / 60);
    addUiSteps(runner);
    return runner.run({{"steps", {{{"click", path}}}}});
  }
};

TEST_F(UiScriptStepsTest, ClickTapsTheCentreOfTheElement) {
  auto frame = engine->time().frame;
  ASSERT_TRUE(click("Canvas/Button").ok);
  // A click that lands takes exactly two frames.
  EXPECT_EQ(engine->time().frame, frame + 2);
  ASSERT_TRUE(click("Canvas/Dropdown").ok);
  // The item can be hit only once the click above has opened the dropdown's list, so these two
  // keep their order.
  ASSERT_TRUE(click("Canvas/Dropdown/List/Item 1").ok);
  ASSERT_TRUE(click("Canvas/Toggle").ok);
  // Four clicks give three entries: opening the list reports nothing by itself.
  EXPECT_EQ(probe->take(), (std::vector<std::string>{"Clicked", "Chose 1", "Toggled on"}));
}

TEST_F(UiScriptStepsTest, ClickPressesAControlOnceItsSlideHasLanded) {
  engine->tweens().moveLocal(object("Canvas/Button").transform(), {40, 600, 0}, 0.1f);
  EXPECT_FALSE(click("Canvas/Button").ok);
  // Six frames of 1/60 s make up the 0.1 s of the tween.
  for (int frame = 0; frame < 6; ++frame) engine->runFrame();
  ScriptResult result = click("Canvas/Button");
  EXPECT_TRUE(result.ok) << result.message();
  // A single entry shows that the refused first click pressed nothing.
  EXPECT_EQ(probe->take(), std::vector<std::string>{"Clicked"});
}

TEST_F(UiScriptStepsTest, ClickFailsWhenTheElementCannotTakeATapAtItsCentre) {
  struct Case {
    const char* what;
    const char* path;
    // A plain function pointer, so the lambdas below cannot capture and reach everything through
    // the scene they are given.
    void (*prepare)(Scene&);
    const char* reason;
  };
  auto nothing = [](Scene&) {};
  const Case cases[] = {
      {"missing", "Canvas/Nope", nothing, "click: no scene object at 'Canvas/Nope'"},
      {"not UI", "Probe", nothing, "click: 'Probe' is not a UI element in a canvas"},
      {"inactive", "Canvas/Button", [](Scene& s) { s.find("Canvas/Button")->setActive(false); },
       "click: 'Canvas/Button' is not active"},
      {"scaled to 0", "Canvas/Button",
       [](Scene& s) {
         s.find("Canvas/Button")->transform().setLocalScale({0, 0, 0});
       },
       "click: 'Canvas/Button' is not visible: it is scaled to nothing"},
      {"a parent scaled to 0", "Canvas/Palette/Viewport/Content/Item0",
       [](Scene& s) {
         s.find("Canvas/Palette/Viewport")->transform().setLocalScale({0, 0, 0});
       },
       "click: 'Canvas/Palette/Viewport/Content/Item0' is not visible: it is scaled to nothing"},
      {"off the screen", "Canvas/Button",
       [](Scene& s) {
         // Local positions count from the screen's centre (540, 960), so (1054, 600) puts the
         // button's centre at (1594, 1560), beyond the width of 1080.
         s.find("Canvas/Button")->transform().setLocalPosition({1054, 600, 0});
       },
       "click: 'Canvas/Button' is outside the screen: its centre (1594.0, 1560.0) is not on the "
       "1080 x 1920 screen"},
      {"sliding", "Canvas/Button",
       [](Scene& s) {
         s.context().service<TweenRunner>()->moveLocal(s.find("Canvas/Button")->transform(),
                                                       {40, 600, 0}, 1);
       },
       "click: 'Canvas/Button' is in motion: a tween moves it"},
      {"its panel scaling in", "Canvas/Palette/Viewport/Content/Item0",
       [](Scene& s) {
         Transform& palette = s.find("Canvas/Palette")->transform();
         // Starts at half size so that the tween to full size has a way to go. The item itself has
         // no tween; its ancestor's is enough for a refusal.
         palette.setLocalScale({0.5f, 0.5f, 1});
         s.context().service<TweenRunner>()->scale(palette, {1, 1, 1}, 1);
       },
       "click: 'Canvas/Palette/Viewport/Content/Item0' is in motion: a tween moves "
       "'Canvas/Palette'"},
      {"not hit-testable", "Canvas/Button",
       [](Scene& s) {
         s.find("Canvas/Button")->getComponent<UiImage>()->setRaycastTarget(false);
         // The caption shares the button's centre, so it has to let the point through as well
         // before nothing is left there to hit.
         s.find("Canvas/Button/Caption")->getComponent<UiLabel>()->setRaycastTarget(false);
       },
       "click: nothing hit-testable at the centre of 'Canvas/Button' (540.0, 1560.0)"},
      {"only its parent is hit", "Canvas/Button/Caption",
       [](Scene& s) {
         s.find("Canvas/Button/Caption")->getComponent<UiLabel>()->setRaycastTarget(false);
       },
       "click: 'Canvas/Button/Caption' is not hit at its centre (540.0, 1560.0): 'Canvas/Button' "
       "takes the point"},
      {"covered", "Canvas/Field",
       [](Scene& s) { s.find("Canvas/Dropdown")->getComponent<UiDropdown>()->Show(); },
       "click: 'Canvas/Field' is not hit at its centre (540.0, 760.0): 'Canvas/Dropdown/List/Item "
       "1/Label' takes the point"},
  };
  for (const Case& c : cases) {
    // Each preparation leaves the scene changed, so every case sets the fixture up again.
    SetUp();
    c.prepare(engine->scene());
    ScriptResult result = click(c.path);
    EXPECT_FALSE(result.ok) << c.what;
    EXPECT_EQ(result.failedStep, 0) << c.what;
    EXPECT_EQ(result.reason, c.reason) << c.what;
    EXPECT_TRUE(probe->take().empty()) << c.what;
  }
}

}  // namespace
}  // namespace zindelo

namespace zindelo {
namespace {

TEST_F(UiScriptStepsTest, PointsAreWhereClicksLandInWindowPixelsFromTheTop) {
  testutil::TempDir folder("points");
  const auto file = folder.path() / "points.txt";
  ScriptRunner runner(
      *engine, [this] { engine->runFrame(); }, 1.0 / 60);
  addUiSteps(runner);
  ScriptResult result =
      runner.run({{"steps", {{{"points", {"Canvas/Button"}}, {"to", file.string()}}}}});
  ASSERT_TRUE(result.ok) << result.message();
  auto written = FileSystem::readAllBytes(file);
  ASSERT_TRUE(written);
  // The button's centre is 1560 from the bottom of a 1920 high screen, so it is written as 1920 -
  // 1560 = 360 from the top.
  EXPECT_EQ(std::string(written->begin(), written->end()), "Canvas/Button 540 360\n");
  result = runner.run({{"steps", {{{"points", {"Canvas/Nope"}}, {"to", file.string()}}}}});
  EXPECT_EQ(result.reason, "points: no scene object at 'Canvas/Nope'");
}

}  // namespace
}  // namespace zindelo
