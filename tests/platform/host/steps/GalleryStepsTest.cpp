/*
 * Drives the scripted "pick" step against the desktop gallery. A test opens the picker through the
 * native bridge, as a game would, then runs a one-step script that answers it with a file or a
 * cancel. The reply travels back to a probe component in the scene, which records it for the
 * checks. A picker must be open before the step runs, or the step fails.
 */
#include "platform/host/steps/GallerySteps.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "platform/host/DesktopNative.h"
#include "platform/host/ScriptRunner.h"
#include "platform/native/GalleryPicker.h"
#include "platform/native/GalleryReplyProbe.h"
#include "platform/native/NativeBridge.h"
#include "platform/native/NativeClassNames.h"
#include "support/TempDir.h"
#include "support/TestEngine.h"

namespace zindelo {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testutil::GalleryReplyProbe;
using Received = GalleryReplyProbe::Received;

// The desktop gallery on an engine, its replies taken by the bridge's scene object.
class GalleryStepsTest : public ::testing::Test {
 protected:
  // The probe's object must carry the name kGalleryReplyObject, because the replies are delivered
  // to the scene object of that name. The probe pointer is borrowed from the scene.
  GalleryStepsTest() {
    engine = testutil::makeEngine();
    engine->paths().setPersistentDataPath(dir / "data");
    attachDesktopNative(*engine, dir / "Pictures");
    probe = engine->scene()
                .createObject(std::string(native::kGalleryReplyObject))
                .addComponent<GalleryReplyProbe>();
  }

  // Opens the picker through the bridge: find the class, call its static method, release the class
  // handle. The ASSERTs leave only this function, so a failure here is recorded but the calling
  // test goes on.
  void browse() {
    NativeBridge& bridge = *engine->context().service<NativeBridge>();
    auto gallery = bridge.findClass(native::kGalleryClass);
    ASSERT_TRUE(gallery);
    ASSERT_TRUE(bridge.callStatic(*gallery, native::kBrowse,
                                  {std::string("Select"), std::string(""), std::int32_t{1024}}));
    ASSERT_TRUE(bridge.release(*gallery));
  }

  // Each call makes a new runner, but the engine is shared, so a picker opened earlier is still
  // there for the step to answer.
  ScriptResult run(const Json& steps) {
    ScriptRunner runner(
        *engine, [this] { engine->runFrame(); }, 1.0 / 60);
    addGallerySteps(runner);
    return runner.run({{"steps", steps}});
  }

  // Declared before the engine and so destroyed after it: the folders the engine was given outlast
  // it.
  testutil::TempDir dir{"pick"};
  std::unique_ptr<Engine> engine;
  GalleryReplyProbe* probe = nullptr;
};

TEST_F(GalleryStepsTest, PickAnswersTheOpenPickerWithAFileOrACancel) {
  auto photo = dir.write("chosen.jpg", "a picture");
  browse();
  ASSERT_TRUE(run({{{"pick", photo.string()}}}).ok);
  browse();
  ASSERT_TRUE(run({{{"pick", nullptr}}}).ok);
  // A file and a cancel come back under different method names, in the order they were answered.
  EXPECT_THAT(probe->received, ElementsAre(Received{"OnPickComplete", photo.string(), true},
                                           Received{"OnFailure", GalleryPicker::kCancelled, true}));
}

TEST_F(GalleryStepsTest, PickFailsWithoutAnOpenPickerOrAFile) {
  auto photo = dir.write("chosen.jpg", "a picture");
  struct Case {
    const char* label;
    bool opened;
    Json value;
    const char* reason;
  };
  // The case without a picker has to come first: the cases share one engine, and browse() opens a
  // picker from the second case on.
  const Case cases[] = {
      {"no picker open", false, photo.string(), "no picture picker is open"},
      {"no file there", true, (dir / "gone.png").string(), "there is no file"},
      {"a folder", true, dir.path().string(), "there is no file"},
      {"a number", true, 3, "expected the path of a file"},
  };
  for (const Case& c : cases) {
    if (c.opened) browse();
    ScriptResult result = run({{{"pick", c.value}}});
    EXPECT_FALSE(result.ok) << c.label;
    EXPECT_THAT(result.message(), HasSubstr(c.reason)) << c.label;
  }
  // A failing step must not answer the picker, neither with a file nor with a cancel.
  EXPECT_TRUE(probe->received.empty());
}

}  // namespace
}  // namespace zindelo
