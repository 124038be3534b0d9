#pragma once
// A headless scene for the text item's tests: the main camera (orthographic
// size 5 from z = -10) and the text editor at z = -3, into which items are
// made from the real template as the editor makes them: instantiated at its
// position, put under it, initItem, owner set. One frame runs after each.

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
#include "platform/native/TestPlatformService.h"
#include "platform/physics/BoxHitVolume.h"

namespace zindelo::testutil {

inline const char* const kTextItemTestScene = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
   "components": [{"type": "Camera", "fields": {"orthographicSize": 5}}]},
  {"name": "TextManager", "position": [0, 0, -3], "components": [{"type": "TextManager"}]}
]})";

class TextItemSceneTest : public ::testing::Test {
 protected:
  void SetUp() override { startScene(); }
  void TearDown() override { Log::setEcho(true); }

  // Without a platform the run counts as a desktop.
  void startScene(std::optional<RuntimePlatform> platform = std::nullopt) {
    Log::setEcho(false);
    HostSettings settings;
    settings.engine.screenSize = {270, 480};
    host.reset();
    host = std::make_unique<HeadlessHost>(std::move(settings));
    if (platform)
      engine().addService<PlatformService>(std::make_unique<TestPlatformService>(*platform));
    engine().scenes().addBuiltIn("text", [](Scene& scene) {
      SceneFileResult result =
          SceneFile::parse(kTextItemTestScene, "text-test.json", scene.context().assets());
      ASSERT_TRUE(result.ok()) << result.errorText();
      for (auto& root : result.roots) scene.adopt(std::move(root));
    });
    engine().scenes().load("text");
    frames(1);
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
    SceneObject& made = engine().scene().instantiate(
        (*loaded)->root(), editor.transform().position(), glm::quat(1, 0, 0, 0));
    made.setParent(&editor, true);
    auto* item = made.getComponent<TextItemController>();
    manager->AddStickerItem(item);
    item->initItem();
    item->setTextManager(manager);
    frames(1);
    return *item;
  }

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
    engine().input().textTyped(typed);
    frames(1);
  }

  std::unique_ptr<HeadlessHost> host;
  TextManager* manager = nullptr;
};

}  // namespace zindelo::testutil
