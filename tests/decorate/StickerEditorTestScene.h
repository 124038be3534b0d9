#pragma once
// The sticker editor at the origin with the real sticker template, under an
// orthographic main camera at z = -10 (so a sticker lies 10 units deep), an
// object of another tag, and a canvas with a palette button and a blocker
// image over the whole screen (inactive until a test shows it). Presses and
// drags go through Input on a 540 x 960 screen: 96 pixels to a world unit.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "decorate/StickerItemController.h"
#include "decorate/StickerManager.h"
#include "platform/core/AssetLibrary.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneFile.h"
#include "platform/engine/Engine.h"
#include "platform/host/HeadlessHost.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Texture.h"

namespace zindelo::testutil {

inline const char* const kStickerEditorScene = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
   "components": [{"type": "Camera", "fields": {"orthographicSize": 5}}]},
  {"name": "StickerManager", "components": [
    {"type": "StickerManager", "fields": {"instanceObj": "templates/StickerItem"}}]},
  {"name": "Other", "position": [2, -3, 1], "components": [
    {"type": "BoxHitVolume", "fields": {"size": [1, 1, 0]}}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Palette", "position": [0, -800, 0], "components": [
      {"type": "UiRect"}, {"type": "UiImage"}, {"type": "UiButton"},
      {"type": "StickerUIItemController", "fields": {"e_StickerName": "test_square"}}]},
    {"name": "Blocker", "active": false, "components": [
      {"type": "UiRect", "fields": {"size": [1080, 1920]}}, {"type": "UiImage"}]}]}
]})";

class StickerEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::setEcho(false);
    Log::clear();
    HostSettings settings;
    settings.engine.screenSize = {540, 960};
    settings.rendering = false;
    host = std::make_unique<HeadlessHost>(std::move(settings));
    engine().scenes().addBuiltIn("stickers", [](Scene& scene) {
      SceneFileResult result =
          SceneFile::parse(kStickerEditorScene, "stickers.json", scene.context().assets());
      ASSERT_TRUE(result.ok()) << result.errorText();
      for (auto& root : result.roots) scene.adopt(std::move(root));
    });
    // Pictures of the sizes the tests need, where "Sticker/" resolves.
    for (auto [name, w, h] : {std::tuple{"test_square", 64, 64},
                              {"test_wide", 200, 100},
                              {"test_tall", 100, 400},
                              {"test_odd", 333, 127}})
      engine().assets().add<Texture>("Resources/Sticker/" + std::string(name),
                                     std::make_shared<Texture>(w, h, TextureFormat::RGBA32));
    engine().scenes().load("stickers");
    frames(1);
    editor = scene().find("StickerManager")->getComponent<StickerManager>();
    ASSERT_NE(editor, nullptr);
    editor->setWork(true);
  }
  void TearDown() override { Log::setEcho(true); }

  Engine& engine() { return host->engine(); }
  Scene& scene() { return engine().scene(); }
  Input& input() { return engine().input(); }
  void frames(int count) {
    for (int i = 0; i < count; ++i) host->runFrame();
  }

  // A new selected sticker showing the picture, renamed to tell it apart.
  StickerItemController& create(const std::string& picture, const std::string& name) {
    EXPECT_TRUE(editor->CreateItem(picture)) << picture;
    StickerItemController& item = *editor->items().back();
    item.sceneObject().setName(name);
    return item;
  }
  SceneObject& part(StickerItemController& item, const char* child) {
    return *item.sceneObject().findChild(child);
  }
  glm::vec2 screenOf(const SceneObject& object) {
    return glm::vec2(Camera::main(scene())->worldToScreenPoint(object.transform().position()));
  }

  // One frame each, as a finger or the mouse would.
  void press(glm::vec2 point) {
    input().pointerMoved(point);
    input().pointerPressed(point);
    frames(1);
  }
  void drag(glm::vec2 point) {
    input().pointerMoved(point);
    frames(1);
  }
  void release(glm::vec2 point) {
    input().pointerReleased(point);
    frames(1);
  }

  Json field(const char* name) {
    return Registry::instance().typeOf(*editor)->field(name)->write(*editor);
  }
  void setField(const char* name, const Json& value) {
    Registry::instance().typeOf(*editor)->field(name)->read(*editor, value, ReadContext{});
  }
  std::string selection() {
    Json selected = field("m_SelectedItemObj");
    return selected.is_null() ? "none" : selected.get<std::string>();
  }
  bool logged(const std::string& text) {
    for (auto& line : Log::lines())
      if (line.text == text) return true;
    return false;
  }

  std::unique_ptr<HeadlessHost> host;
  StickerManager* editor = nullptr;
};

}  // namespace zindelo::testutil
