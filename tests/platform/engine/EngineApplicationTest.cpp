// The application service over the engine: the package's folders, the
// platform the host gave, scene changes by name and the quit request.

#include "platform/engine/EngineApplication.h"

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "support/TestEngine.h"

namespace zindelo {
namespace {

TEST(EngineApplicationTest, ReportsThePackageAndThePlatformTheHostGave) {
  EngineSettings settings = testutil::fixtureSettings();
  settings.platform = RuntimePlatform::Android;
  settings.paths.setExpansionFile("/sdcard/obb/main.obb");
  Engine engine(std::make_unique<SimulatedClock>(60.0), std::move(settings));
  auto* application = engine.context().service<ApplicationService>();
  ASSERT_NE(application, nullptr);
  EXPECT_EQ(application->platform(), RuntimePlatform::Android);
  EXPECT_TRUE(application->isMobile());
  EXPECT_EQ(application->dataPath(), "/sdcard/obb/main.obb");
  EXPECT_EQ(application->streamingAssetsPath(), "jar:file:///sdcard/obb/main.obb!/assets");
  // Asked of the engine, because `settings` was moved into it above.
  EXPECT_EQ(application->persistentDataPath(), engine.paths().persistentDataPath());

  // The fixture's own settings, with no platform put in by the test, report the desktop.
  auto desktop = testutil::makeEngine();
  EXPECT_EQ(desktop->context().service<ApplicationService>()->platform(),
            RuntimePlatform::LinuxDesktop);
}

TEST(EngineApplicationTest, OpensScenesByNameNextFrameAndQuits) {
  auto engine = testutil::makeEngine();
  engine->scenes().addBuiltIn("first", [](Scene&) {});
  engine->scenes().addBuiltIn("second", [](Scene& scene) { scene.createObject("Second"); });
  engine->scenes().load("first");
  // load() takes effect in this frame, so "first" is current before the change under test.
  engine->runFrame();
  auto* application = engine->context().service<ApplicationService>();
  application->loadScene("second");
  EXPECT_EQ(engine->scene().name(), "first") << "the change waits for the next frame";
  engine->runFrame();
  EXPECT_EQ(engine->scene().name(), "second");

  LogCapture log;
  application->loadScene("no-such-scene");
  // Running a frame gives a wrong change its chance to happen; the unknown name costs one error
  // and leaves "second" open.
  engine->runFrame();
  EXPECT_EQ(engine->scene().name(), "second");
  EXPECT_EQ(log.count(LogLevel::Error), 1u);

  EXPECT_FALSE(engine->quitRequested());
  application->quit();
  // quit() shows in this flag at once, with no frame run in between.
  EXPECT_TRUE(engine->quitRequested());
}

}  // namespace
}  // namespace zindelo
