/*
 * Checks how scenes are found by name and when they open: load() leaves the current scene in
 * place, and the next runFrame() makes the change. A name can stand for a scene file or for a
 * scene built in code, and a load that fails logs why and keeps the scene that was open.
 */
#include "platform/engine/SceneManager.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "support/TestEngine.h"

namespace zindelo {
namespace {

TEST(SceneManagerTest, OpensASceneFileByNameAtTheNextFrame) {
  auto engine = testutil::makeEngine();
  engine->scenes().load("showcase");
  EXPECT_EQ(engine->scene().find("Canvas"), nullptr) << "the change waits for the next frame";
  engine->runFrame();
  EXPECT_EQ(engine->scene().name(), "showcase");
  ASSERT_NE(engine->scene().find("Canvas/Panel"), nullptr);
  EXPECT_TRUE(engine->scene().live());
}

TEST(SceneManagerTest, SceneThatCannotBeOpenedLogsAndTheCurrentOneStays) {
  struct Case {
    const char* name;
    const char* logged;
  };
  // The text for "broken" differs from the others because that scene exists but cannot be opened.
  // Names with a folder in them are turned down like unknown ones.
  const Case cases[] = {
      {"broken", "Scene 'broken' couldn't be loaded:\n"},
      {"nowhere", "Scene 'nowhere' couldn't be loaded: there is no such scene"},
      {"../templates/Badge",
       "Scene '../templates/Badge' couldn't be loaded: there is no such scene"},
      {"scenes/showcase", "Scene 'scenes/showcase' couldn't be loaded: there is no such scene"},
  };
  for (const Case& c : cases) {
    auto engine = testutil::makeEngine();
    engine->scenes().load("showcase");
    engine->runFrame();
    LogCapture log;
    engine->scenes().load(c.name);
    engine->runFrame();
    EXPECT_TRUE(log.contains(c.logged)) << c.name;
    EXPECT_EQ(engine->scene().name(), "showcase") << c.name;
    EXPECT_NE(engine->scene().find("Canvas"), nullptr) << c.name;
  }
}

TEST(SceneManagerTest, ExistsAnswersWhatLoadWouldFind) {
  auto engine = testutil::makeEngine();
  engine->scenes().addBuiltIn("made-in-code", [](Scene&) {});
  // "broken" counts as existing, since exists() answers for the name and does not tell whether the
  // scene will open.
  const std::pair<const char*, bool> cases[] = {
      {"showcase", true}, {"made-in-code", true},        {"broken", true},
      {"nowhere", false}, {"../templates/Badge", false}, {"scenes/showcase", false},
      {"", false},
  };
  for (auto [name, exists] : cases) EXPECT_EQ(engine->scenes().exists(name), exists) << name;
}

TEST(SceneManagerTest, BuiltInSceneTakesPrecedenceOverAFile) {
  auto engine = testutil::makeEngine();
  engine->scenes().addBuiltIn("showcase", [](Scene& scene) { scene.createObject("Built"); });
  engine->scenes().load("showcase");
  engine->runFrame();
  EXPECT_NE(engine->scene().find("Built"), nullptr);
  // The scene file of the same name has a Canvas, so finding none shows that the file was not
  // opened.
  EXPECT_EQ(engine->scene().find("Canvas"), nullptr);
}

}  // namespace
}  // namespace zindelo
