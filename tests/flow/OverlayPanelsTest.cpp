// The dimming mask, the tip window and the share panel, driven through their
// registered operations as the scene's buttons call them.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "flow/ShareUIController.h"
#include "flow/TipWindowController.h"
#include "output/MaskUIController.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneFile.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiInputField.h"
#include "support/TestEngine.h"

namespace zindelo {
namespace {

// As the scene starts: the mask inactive and clear, both windows hidden to the right.
const char* kOverlayScene = R"({"objects": [
  {"name": "Overlays", "components": [
    {"type": "MaskUIController", "fields": {"m_ShareBgSprite": "Canvas/Mask"}},
    {"type": "ShareUIController", "fields": {"m_contentObj": "Canvas/SharePanel",
                                             "maskcontroller": "Overlays#MaskUIController"}}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Mask", "active": false, "components": [
      {"type": "UiRect"}, {"type": "UiImage", "fields": {"color": [0, 0, 0, 0]}}]},
    {"name": "TipWindow", "position": [250, 0, 0], "components": [
      {"type": "UiRect"}, {"type": "TipWindowController"}]},
    {"name": "SharePanel", "position": [250, 0, 0], "components": [{"type": "UiRect"}],
     "children": [
      {"name": "InputField", "components": [{"type": "UiRect"}, {"type": "UiInputField"}]}]}]}
]})";

const glm::vec3 kShown{0, 0, 0};
const glm::vec3 kHidden{250, 0, 0};

// Puts a fresh engine and scene under each test, calls operations by name, and checks positions,
// alpha and active flags on the scene objects.
class OverlayPanelsTest : public ::testing::Test {
 protected:
  void SetUp() override { load(kOverlayScene); }

  // Replaces the engine with its scene, so a test may call this again with its own scene;
  // references taken from object() before that are then invalid.
  void load(const char* sceneText) {
    engine = testutil::makeEngine();
    SceneFileResult result = SceneFile::parse(sceneText, "overlays.json", engine->assets());
    ASSERT_TRUE(result.ok()) << result.errorText();
    for (auto& root : result.roots) engine->scene().adopt(std::move(root));
    engine->runFrame();
  }

  // "Path#Type.Operation", as a scene's button binding or a script names it.
  void invoke(const std::string& call) {
    // The last dot splits off the operation, so a dot in the object's path does no harm.
    // "Canvas/TipWindow#TipWindowController.Show" has its hash at 16 and its dot at 36, which
    // gives 36 - 16 - 1 = 19 characters of type name, starting at 17.
    std::size_t hash = call.find('#'), dot = call.rfind('.');
    SceneObject* object = engine->scene().find(call.substr(0, hash));
    ASSERT_NE(object, nullptr) << call;
    std::string type = call.substr(hash + 1, dot - hash - 1);
    for (auto& component : object->components()) {
      if (component->typeName() != type) continue;
      Registry::instance().find(type)->invoke(*component, call.substr(dot + 1), Json::array(), {});
      return;
    }
    ADD_FAILURE() << "no " << type << " on " << call;
  }

  void runSeconds(double seconds) {
    // At 60 frames a second a part frame rounds up. The 1e-9 absorbs floating-point noise: 0.6 -
    // 1.0 / 60 seconds is meant as 35 frames, and a product a hair above 35 would otherwise become
    // 36.
    int frames = static_cast<int>(std::ceil(seconds * 60.0 - 1e-9));
    for (int i = 0; i < frames; ++i) engine->runFrame();
  }

  // The path must exist in the loaded scene, as the lookup is dereferenced unchecked. The test
  // with no mask in its scene therefore keeps away from mask() and maskAlpha().
  SceneObject& object(const std::string& path) { return *engine->scene().find(path); }
  glm::vec3 place(const std::string& path) { return object(path).transform().localPosition(); }
  SceneObject& mask() { return object("Canvas/Mask"); }
  float maskAlpha() { return mask().getComponent<UiImage>()->alpha(); }

  std::unique_ptr<Engine> engine;
};

TEST_F(OverlayPanelsTest, MaskFadesInAndFadesOutBeforeItSwitchesOff) {
  invoke("Overlays#MaskUIController.Show");
  EXPECT_TRUE(mask().activeSelf()) << "on at once";
  runSeconds(0.2);
  // The fade to 0.8 takes 0.4 s. Half way the ease gives 1 - 0.5 * 0.5 = 0.75, so alpha is about
  // 0.6; a linear fade would sit at 0.4 and not pass.
  EXPECT_GT(maskAlpha(), 0.4f) << "out-quadratic: past half way at half time";
  EXPECT_LT(maskAlpha(), 0.8f);
  runSeconds(0.2);
  EXPECT_FLOAT_EQ(maskAlpha(), 0.8f);

  invoke("Overlays#MaskUIController.Hide");
  // Fading out takes 0.6 s, or 36 frames. This runs 35 of them, and the single frame below must
  // both bring alpha to 0 and switch the object off.
  runSeconds(0.6 - 1.0 / 60);
  EXPECT_TRUE(mask().activeSelf()) << "still fading";
  EXPECT_GT(maskAlpha(), 0.0f);
  engine->runFrame();
  EXPECT_FLOAT_EQ(maskAlpha(), 0.0f);
  EXPECT_FALSE(mask().activeSelf()) << "off when the fade ends";
}

TEST_F(OverlayPanelsTest, WindowsAndMaskEndWhereTheirOperationsSendThem) {
  struct Case {
    std::vector<std::string> calls;  // each followed by a second, longer than any tween
    std::string window;
    glm::vec3 place;
    bool maskOn;
    float maskAlpha;
  };
  const Case cases[] = {
      {{"Canvas/TipWindow#TipWindowController.Show"}, "Canvas/TipWindow", kShown, true, 0.8f},
      {{"Canvas/TipWindow#TipWindowController.Show", "Canvas/TipWindow#TipWindowController.Hide"},
       "Canvas/TipWindow",
       kHidden,
       false,
       0},
      {{"Canvas/TipWindow#TipWindowController.Show",
        "Canvas/TipWindow#TipWindowController.ApplyBtnClicked"},
       "Canvas/TipWindow",
       kHidden,
       false,
       0},
      {{"Canvas/TipWindow#TipWindowController.Show",
        "Canvas/TipWindow#TipWindowController.CancelBtnClicked"},
       "Canvas/TipWindow",
       kHidden,
       false,
       0},
      {{"Overlays#ShareUIController.Show"}, "Canvas/SharePanel", kShown, true, 0.8f},
      {{"Overlays#ShareUIController.Show", "Overlays#ShareUIController.Hide"},
       "Canvas/SharePanel",
       kHidden,
       true,
       0.8f},  // hiding the panel leaves its mask up
      {{"Overlays#ShareUIController.ShowMask"}, "Canvas/SharePanel", kHidden, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.calls.back());
    // Starts the case on a new engine and scene, so no position or alpha carries over from the
    // case before.
    SetUp();
    for (const std::string& call : c.calls) {
      invoke(call);
      runSeconds(1);
    }
    // Compared without a tolerance: a finished slide must land on its end point itself.
    EXPECT_EQ(place(c.window), c.place);
    EXPECT_EQ(mask().activeSelf(), c.maskOn);
    EXPECT_FLOAT_EQ(maskAlpha(), c.maskAlpha);
  }
}

TEST_F(OverlayPanelsTest, WindowSlidesTakeTheirTimeWithTheDefaultEase) {
  invoke("Canvas/TipWindow#TipWindowController.Show");
  runSeconds(0.3);
  // The slide takes 0.6 s, so 0.3 s is half of it: with 0.75 of the way done, x is 250 * 0.25 =
  // 62.5.
  EXPECT_NEAR(place("Canvas/TipWindow").x, 250 * (1 - 0.75f), 1e-3) << "out-quadratic at half time";
  runSeconds(0.3);
  EXPECT_EQ(place("Canvas/TipWindow"), kShown);
}

TEST_F(OverlayPanelsTest, HidingAHiddenTipWindowKeepsItInPlaceAndTheMaskOff) {
  invoke("Canvas/TipWindow#TipWindowController.Hide");
  // 40 frames are about 0.67 s, longer than the 0.6 s slide. Checking on each frame catches a
  // window that moves away and comes back, which a look at the end would miss.
  for (int frame = 0; frame < 40; ++frame) {
    engine->runFrame();
    EXPECT_EQ(place("Canvas/TipWindow"), kHidden) << frame;
  }
  EXPECT_FALSE(mask().activeSelf());
  EXPECT_FLOAT_EQ(maskAlpha(), 0);
}

TEST_F(OverlayPanelsTest, TipWindowSlidesWithoutAMaskInTheScene) {
  load(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "TipWindow", "position": [250, 0, 0], "components": [
      {"type": "UiRect"}, {"type": "TipWindowController"}]}]}]})");
  // The pointer is static, so it is not tied to the engine that SetUp made; a mask still reachable
  // here would defeat the test.
  ASSERT_FALSE(MaskUIController::instance) << "the mask of the earlier scene is gone";
  LogCapture log;
  invoke("Canvas/TipWindow#TipWindowController.Show");
  runSeconds(1);
  EXPECT_EQ(place("Canvas/TipWindow"), kShown);
  invoke("Canvas/TipWindow#TipWindowController.Hide");
  runSeconds(1);
  EXPECT_EQ(place("Canvas/TipWindow"), kHidden);
  EXPECT_EQ(log.count(LogLevel::Error) + log.count(LogLevel::Warning), 0u);
}

TEST_F(OverlayPanelsTest, ShowingTheSharePanelAlwaysEmptiesItsTextField) {
  auto& field = *object("Canvas/SharePanel/InputField").getComponent<UiInputField>();
  // Nothing hides the panel between the passes, so the second Show meets a panel already in place
  // and must clear the text all the same.
  for (bool alreadyShown : {false, true}) {
    SCOPED_TRACE(alreadyShown);
    field.setText("Hello");
    invoke("Overlays#ShareUIController.Show");
    EXPECT_EQ(field.text(), "") << "at once";
    runSeconds(1);
    EXPECT_EQ(place("Canvas/SharePanel"), kShown);
  }
}

TEST_F(OverlayPanelsTest, MaskInstanceIsTheStartedMaskAndGoesWithItsScene) {
  EXPECT_EQ(MaskUIController::instance.get(), object("Overlays").getComponent<MaskUIController>());
  const FieldInfo* shown = Registry::instance().find("MaskUIController")->property("instance");
  ASSERT_NE(shown, nullptr);
  // write turns the property into JSON, here the same path#Type form that the scene text uses for
  // maskcontroller. read would go the other way, so its absence means that JSON cannot set the
  // instance.
  EXPECT_EQ(shown->write(*MaskUIController::instance), "Overlays#MaskUIController");
  EXPECT_EQ(shown->read, nullptr) << "read-only";

  engine->scenes().addBuiltIn("empty", [](Scene&) {});
  engine->scenes().load("empty");
  // Once this frame has run the old scene's mask is gone, and the static pointer must test false
  // rather than dangle.
  engine->runFrame();
  EXPECT_FALSE(MaskUIController::instance);
}

}  // namespace
}  // namespace zindelo
