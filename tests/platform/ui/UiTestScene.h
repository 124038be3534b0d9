/*
 * Builds a complete engine from the JSON scene below and lets a test act on it as a user would.
 * The helpers queue pointer or text input and run a frame, the widgets handle it, and their
 * bindings call operations on the probe, which keeps them as lines of text. A test then compares
 * those lines through take(), or looks up a component by its path. The point functions repeat the
 * positions in the JSON as numbers, so a widget that is moved there needs its function changed
 * too.
 */
#pragma once
// A UI scene for the toolkit's tests, loaded from a scene file so the
// registrations are exercised too, with a probe whose operations the
// widgets' events are bound to. On the default 1080 x 1920 screen canvas
// units are pixels and the canvas centre is (540, 960).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneFile.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "support/TestEngine.h"

namespace zindelo {

// Writes each operation it receives as one line: "Clicked", "Slid 7.5", "Down Canvas/Slider".
class UiProbe : public Component {
  ZINDELO_COMPONENT(UiProbe);

 public:
  // In order of arrival, everything since the last take(); tests compare the order as well as the
  // content.
  std::vector<std::string> heard;

  void Clicked() { heard.push_back("Clicked"); }
  // The name is the fixed argument in each item's binding, which tells the items' clicks apart.
  void Picked(std::string name) { heard.push_back("Picked " + name); }
  void Toggled(bool on) { heard.push_back(std::string("Toggled ") + (on ? "on" : "off")); }
  // Goes through Json for its number format, in which a whole value keeps its decimal: 10 is
  // written "10.0". The expected lines in the tests rely on that.
  void Slid(float value) { heard.push_back("Slid " + Json(value).dump()); }
  void Chose(int index) { heard.push_back("Chose " + std::to_string(index)); }
  void Typed(std::string text) { heard.push_back("Typed " + text); }
  void Ended(std::string text) { heard.push_back("Ended " + text); }
  // Writes the full path, so objects of the same name in different places stay distinct; an empty
  // reference is written as "-".
  void Down(Ref<SceneObject> object) { heard.push_back("Down " + (object ? object->path() : "-")); }
  void Up(Ref<SceneObject> object) { heard.push_back("Up " + (object ? object->path() : "-")); }
  void Ping() { heard.push_back("Ping"); }

  // Hands over the lines and leaves the list empty, so the next call returns just what came after
  // this one. A test that takes once at its end sees the events of all its steps.
  std::vector<std::string> take() { return std::exchange(heard, {}); }
};

namespace testutil {

// Everything centred on the canvas (the default anchors), stacked from the top.
inline const char* kUiTestScene = R"({"objects": [
  {"name": "Probe", "components": [{"type": "UiProbe"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Button", "position": [0, 600, 0], "components": [
      {"type": "UiRect", "fields": {"size": [400, 120]}},
      {"type": "UiImage", "fields": {"color": [0.2, 0.5, 0.9]}},
      {"type": "UiButton", "fields": {"onClick": [{"target": "Probe#UiProbe", "operation": "Clicked"}]}}],
     "children": [
      {"name": "Caption", "components": [
        {"type": "UiRect", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}},
        {"type": "UiLabel", "fields": {"text": "Press"}}]}]},
    {"name": "Toggle", "position": [0, 400, 0], "components": [
      {"type": "UiRect", "fields": {"size": [120, 120]}},
      {"type": "UiImage"},
      {"type": "UiToggle", "fields": {"isOn": false, "checkmark": "Canvas/Toggle/Check",
        "onValueChanged": [{"target": "Probe#UiProbe", "operation": "Toggled"}]}}],
     "children": [
      {"name": "Check", "components": [
        {"type": "UiRect", "fields": {"size": [80, 80]}}, {"type": "UiImage", "fields": {"color": [0, 0, 0]}}]}]},
    {"name": "Slider", "position": [0, 200, 0], "components": [
      {"type": "UiRect", "fields": {"size": [600, 60]}},
      {"type": "UiImage"},
      {"type": "UiSlider", "fields": {"minValue": 0, "maxValue": 10, "value": 5, "handle": "Canvas/Slider/Handle",
        "onValueChanged": [{"target": "Probe#UiProbe", "operation": "Slid"}]}},
      {"type": "UiPointerListener", "fields": {
        "onPointerDown": [{"target": "Probe#UiProbe", "operation": "Down"}],
        "onPointerUp": [{"target": "Probe#UiProbe", "operation": "Up"}]}}],
     "children": [
      {"name": "Handle", "components": [{"type": "UiRect", "fields": {"size": [60, 80]}}, {"type": "UiImage"}]}]},
    {"name": "Dropdown", "position": [0, 0, 0], "components": [
      {"type": "UiRect", "fields": {"size": [500, 100]}},
      {"type": "UiImage"},
      {"type": "UiDropdown", "fields": {"options": ["Red", "Green", "Blue"], "captionLabel": "Canvas/Dropdown/Caption",
        "onValueChanged": [{"target": "Probe#UiProbe", "operation": "Chose"}]}}],
     "children": [
      {"name": "Caption", "components": [
        {"type": "UiRect", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [-40, 0]}},
        {"type": "UiLabel", "fields": {"alignment": "MiddleLeft"}}]}]},
    {"name": "Field", "position": [0, -200, 0], "components": [
      {"type": "UiRect", "fields": {"size": [500, 100]}},
      {"type": "UiImage"},
      {"type": "UiInputField", "fields": {"characterLimit": 5, "textLabel": "Canvas/Field/Text",
        "placeholder": "Canvas/Field/Hint",
        "onValueChanged": [{"target": "Probe#UiProbe", "operation": "Typed"}],
        "onEndEdit": [{"target": "Probe#UiProbe", "operation": "Ended"}]}}],
     "children": [
      {"name": "Text", "components": [
        {"type": "UiRect", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [-40, 0]}},
        {"type": "UiLabel", "fields": {"alignment": "MiddleLeft"}}]},
      {"name": "Hint", "components": [
        {"type": "UiRect", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [-40, 0]}},
        {"type": "UiLabel", "fields": {"text": "Name", "alignment": "MiddleLeft"}}]}]},
    {"name": "Palette", "position": [0, -500, 0], "components": [
      {"type": "UiRect", "fields": {"size": [600, 200]}},
      {"type": "UiImage"},
      {"type": "UiScrollView", "fields": {"content": "Canvas/Palette/Viewport/Content", "inertia": false}}],
     "children": [
      {"name": "Viewport", "components": [
        {"type": "UiRect", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}}],
       "children": [
        {"name": "Content", "components": [
          {"type": "UiRect", "fields": {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [0, 0.5],
                                        "size": [0, 160]}},
          {"type": "UiHorizontalLayout", "fields": {"spacing": 20, "paddingLeft": 20, "paddingRight": 20}}],
         "children": [
          {"name": "Item0", "components": [{"type": "UiRect", "fields": {"size": [180, 160]}}, {"type": "UiImage"},
            {"type": "UiButton", "fields": {"onClick": [{"target": "Probe#UiProbe", "operation": "Picked", "args": ["Item0"]}]}}]},
          {"name": "Item1", "components": [{"type": "UiRect", "fields": {"size": [180, 160]}}, {"type": "UiImage"},
            {"type": "UiButton", "fields": {"onClick": [{"target": "Probe#UiProbe", "operation": "Picked", "args": ["Item1"]}]}}]},
          {"name": "Item2", "components": [{"type": "UiRect", "fields": {"size": [180, 160]}}, {"type": "UiImage"},
            {"type": "UiButton", "fields": {"onClick": [{"target": "Probe#UiProbe", "operation": "Picked", "args": ["Item2"]}]}}]},
          {"name": "Item3", "components": [{"type": "UiRect", "fields": {"size": [180, 160]}}, {"type": "UiImage"},
            {"type": "UiButton", "fields": {"onClick": [{"target": "Probe#UiProbe", "operation": "Picked", "args": ["Item3"]}]}}]},
          {"name": "Item4", "components": [{"type": "UiRect", "fields": {"size": [180, 160]}}, {"type": "UiImage"},
            {"type": "UiButton", "fields": {"onClick": [{"target": "Probe#UiProbe", "operation": "Picked", "args": ["Item4"]}]}}]},
          {"name": "Item5", "components": [{"type": "UiRect", "fields": {"size": [180, 160]}}, {"type": "UiImage"},
            {"type": "UiButton", "fields": {"onClick": [{"target": "Probe#UiProbe", "operation": "Picked", "args": ["Item5"]}]}}]}
        ]}]}]}
  ]}
]})";

// Screen points (pixels) of the scene's elements on the 1080 x 1920 screen.
inline constexpr float kCenterX = 540;
// Canvas positions count from the centre with y upwards, so the button at (0, 600) is at pixel
// (540, 1560).
inline glm::vec2 buttonPoint() {
  return {kCenterX, 960 + 600};
}
inline glm::vec2 togglePoint() {
  return {kCenterX, 960 + 400};
}
// The track is 600 wide and starts at 540 - 300 = 240, so 0.25 gives x = 390. Fractions below 0 or
// above 1 are allowed and give points past the ends, for drags that leave the slider.
inline glm::vec2 sliderPoint(float fraction) {
  return {kCenterX - 300 + 600 * fraction, 960 + 200};
}
inline glm::vec2 dropdownPoint() {
  return {kCenterX, 960};
}
inline glm::vec2 fieldPoint() {
  return {kCenterX, 960 - 200};
}
// x counts from the left edge of the palette's viewport, not from its content. Unscrolled, 100
// falls on Item0, which spans 20..200; once scrolled, a caller adds the content's offset to hit an
// item. Negative values lie left of the palette.
inline glm::vec2 palettePoint(float x) {
  return {kCenterX - 300 + x, 960 - 500};
}
// Near the top left corner, clear of every widget: the widest ones span 240..840 across and the
// button, the highest, ends at 1620.
inline glm::vec2 emptyPoint() {
  return {60, 1860};
}

// An engine with the scene loaded and one frame run, so every component has started.
class UiSceneTest : public ::testing::Test {
 protected:
  // May be called again inside a test to start over. The old engine is then replaced along with
  // its scene, so references and pointers taken from it before must not be used afterwards.
  void SetUp() override {
    Log::setEcho(false);
    engine = testutil::makeEngine();
    SceneFileResult result = SceneFile::parse(kUiTestScene, "ui-test.json", engine->assets());
    // Leaves SetUp on a scene that fails to parse, with the parser's message; googletest then does
    // not run the test's body.
    ASSERT_TRUE(result.ok()) << result.errorText();
    // The scene takes ownership of each root, so result holds nothing usable after the loop.
    for (auto& root : result.roots) engine->scene().adopt(std::move(root));
    engine->runFrame();
    // Looked up after adoption, since find() searches the engine's scene.
    probe = engine->scene().find("Probe")->getComponent<UiProbe>();
  }
  // Echo is a setting shared beyond this fixture, so it is turned back on here. googletest calls
  // this even when SetUp has failed.
  void TearDown() override { Log::setEcho(true); }

  // The path has to exist in the scene, as the result is dereferenced. EXPECT_NE reports a wrong
  // path by name; the ASSERT macros cannot be used in a function that returns a value.
  SceneObject& object(const std::string& path) {
    SceneObject* found = engine->scene().find(path);
    EXPECT_NE(found, nullptr) << path;
    return *found;
  }
  template <class T>
  T& component(const std::string& path) {
    // T appears in no parameter, so callers have to name it, as in component<UiRect>(path). The
    // object must carry such a component.
    T* found = object(path).getComponent<T>();
    EXPECT_NE(found, nullptr) << path;
    return *found;
  }

  // One frame each, as the script steps feed them.
  void down(glm::vec2 p) {
    // The pointer is brought to the point first, so the press does not arrive from wherever the
    // last step left it.
    engine->input().pointerMoved(p);
    engine->input().pointerPressed(p);
    engine->runFrame();
  }
  void move(glm::vec2 p) {
    engine->input().pointerMoved(p);
    engine->runFrame();
  }
  // Releases at p without a move of its own. A drag that should be followed up to p needs a move()
  // there first.
  void up(glm::vec2 p) {
    engine->input().pointerReleased(p);
    engine->runFrame();
  }
  // Press and release fall in two separate frames, so widgets see the pointer held for one frame.
  void tap(glm::vec2 p) {
    down(p);
    up(p);
  }
  // The whole string arrives in a single frame as UTF-8. Tests call it several times to spread
  // text over frames, and pass "\b" for a backspace.
  void type(const std::string& text) {
    engine->input().textTyped(text);
    engine->runFrame();
  }

  // Owns the scene and, through it, the probe and every component the helpers return.
  std::unique_ptr<Engine> engine;
  // Borrowed from the engine's scene and set anew by each SetUp.
  UiProbe* probe = nullptr;
};

}  // namespace testutil
}  // namespace zindelo
