/*
 * Builds a fresh engine around a scene written as JSON and gives the text tests their common
 * steps. startScene registers the scene, loads it and runs a frame, and only then looks up the
 * editor that createItem and the tests work on. The host owns the engine and with it every object,
 * so another startScene leaves all earlier items, pointers and references invalid. The static
 * helpers find an item's parts by child name and therefore depend on the names in the template.
 */
#pragma once
// A headless scene for the text tests: the main camera (orthographic size 5
// from z = -10, 48 pixels to a world unit), the text editor at z = -3 with
// the real template and two fonts, its bench (textTest), an object of
// another tag, and the text panel's colour slider (with its swatch),
// transparency slider and font list at the bottom of the screen. createItem
// makes an item as the editor does: instantiated at its position, put under
// it, initItem, owner set. One frame runs after each.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "decorate/TextItemController.h"
#include "decorate/TextManager.h"
#include "decorate/TextMeshInput.h"
#include "meshsprite/MeshSprite.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneFile.h"
#include "platform/core/Template.h"
#include "platform/engine/Engine.h"
#include "platform/host/HeadlessHost.h"
#include "platform/input/Input.h"
#include "platform/native/TestApplication.h"
#include "platform/physics/BoxHitVolume.h"

namespace zindelo::testutil {

// Fields refer to other objects as "path#Component", so renaming an object means changing those
// paths too. The order of fontARR matches the options of FontList, since a font is chosen by
// position. Canvas children are placed from the canvas centre: with 1920 reference units of
// height, a y of -700 lies 260 units above the bottom edge. The swatch starts with alpha 0 and is
// no raycast target, so it does not take presses meant for the slider under it.
inline const char* const kTextItemTestScene = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
   "components": [{"type": "Camera", "fields": {"orthographicSize": 5}}]},
  {"name": "TextManager", "position": [0, 0, -3], "components": [
    {"type": "TextManager", "fields": {
      "fontARR": ["Arial.ttf", "DejaVuSans.ttf"],
      "instanceTextObj": "templates/TextItem",
      "e_ColorSlider": "Canvas/ColorSlider#UiSlider",
      "e_colorSliderHandleObj": "Canvas/ColorSlider/Swatch#UiImage",
      "e_AlphaSlider": "Canvas/AlphaSlider#UiSlider",
      "e_fontList": "Canvas/FontList#UiDropdown"}}]},
  {"name": "TextBench", "components": [
    {"type": "textTest", "fields": {"e_textmanager": "TextManager#TextManager"}}]},
  {"name": "Other", "position": [2, -3, 1], "components": [
    {"type": "BoxHitVolume", "fields": {"size": [1, 1, 0]}}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "ColorSlider", "position": [0, -700, 0], "components": [
      {"type": "UiRect", "fields": {"size": [800, 60]}}, {"type": "UiImage"}, {"type": "UiSlider"}],
     "children": [
      {"name": "Swatch", "components": [
        {"type": "UiRect", "fields": {"size": [38, 38]}},
        {"type": "UiImage", "fields": {"color": [1, 1, 1, 0], "raycastTarget": false}}]}]},
    {"name": "AlphaSlider", "position": [0, -800, 0], "components": [
      {"type": "UiRect", "fields": {"size": [800, 60]}}, {"type": "UiSlider"}]},
    {"name": "FontList", "position": [0, -900, 0], "components": [
      {"type": "UiRect", "fields": {"size": [400, 60]}},
      {"type": "UiDropdown", "fields": {"options": ["Arial", "DejaVu Sans"]}}]}]}
]})";

class TextItemSceneTest : public ::testing::Test {
 protected:
  void SetUp() override { startScene(); }
  // The echo setting is static and outlives the fixture, so it is turned back on for whatever runs
  // next.
  void TearDown() override { Log::setEcho(true); }

  // Without a platform the run counts as a desktop.
  void startScene(std::optional<RuntimePlatform> platform = std::nullopt) {
    Log::setEcho(false);
    HostSettings settings;
    settings.engine.screenSize = {270, 480};
    // Destroys the old engine before the new one is built. The assignment alone would construct
    // the new host while the old one was still alive.
    host.reset();
    host = std::make_unique<HeadlessHost>(std::move(settings));
    if (platform)
      engine().addService<ApplicationService>(std::make_unique<TestApplication>(*platform));
    // The scene is built when load runs, not here. ASSERT_TRUE needs a function returning void and
    // leaves only this lambda.
    engine().scenes().addBuiltIn("text", [](Scene& scene) {
      SceneFileResult result =
          SceneFile::parse(kTextItemTestScene, "text-test.json", scene.context().assets());
      ASSERT_TRUE(result.ok()) << result.errorText();
      for (auto& root : result.roots) scene.adopt(std::move(root));
    });
    // The platform service has to be in place before this, so that components find it when they
    // start.
    engine().scenes().load("text");
    frames(1);
    // Points into the current scene without owning anything, and is looked up anew on every
    // startScene.
    manager = engine().scene().find("TextManager")->getComponent<TextManager>();
  }

  Engine& engine() { return host->engine(); }
  void frames(int count) {
    for (int i = 0; i < count; ++i) host->runFrame();
  }

  TextItemController& createItem() {
    auto loaded = engine().scene().context().assets().tryLoad<Template>("templates/TextItem");
    EXPECT_TRUE(loaded) << loaded.error();
    SceneObject& editor = manager->sceneObject();
    // The item is made at the editor's world position, (0, 0, -3), and keeps it when it is put
    // under the editor. Its local position is therefore 0, which the depth checks of 0 and 0.5
    // rely on.
    SceneObject& made = engine().scene().instantiate(
        (*loaded)->root(), editor.transform().position(), glm::quat(1, 0, 0, 0));
    made.setParent(&editor, true);
    auto* item = made.getComponent<TextItemController>();
    manager->AddStickerItem(item);
    item->initItem();
    item->setTextManager(manager);
    // Lets the new item's components run once before a test touches them.
    frames(1);
    return *item;
  }

  // This helper and those after it dereference what they find without a check, so they only suit
  // items made from the template.
  static TextMeshInput& input(TextItemController& item) {
    return *item.getComponent<TextMeshInput>();
  }
  static TextMesh& text(TextItemController& item) {
    return *item.sceneObject().findChild("Text")->getComponent<TextMesh>();
  }
  static MeshSprite& frame(TextItemController& item) {
    return *item.sceneObject().findChild("Background")->getComponent<MeshSprite>();
  }
  static glm::vec3 hitVolume(TextItemController& item) {
    return item.getComponent<BoxHitVolume>()->size;
  }
  static glm::vec3 buttonAt(TextItemController& item, const std::string& name) {
    return item.sceneObject().findChild(name)->transform().localPosition();
  }
  void type(const std::string& typed) {
    // Typed text is taken up in a frame, so one runs before the caller looks at the result. A '\b'
    // in the string acts as a backspace.
    engine().input().textTyped(typed);
    frames(1);
  }

  std::unique_ptr<HeadlessHost> host;
  TextManager* manager = nullptr;
};

}  // namespace zindelo::testutil
