// The frame editor on the real frames and catalogue: the frame sprite takes
// the main camera's whole view on start, a palette button shows its frame,
// ClearAll takes it away, and a frame with no texture changes nothing.

#include "meshsprite/FrameController.h"

#include <gtest/gtest.h>

#include "meshsprite/MeshSprite.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneFile.h"
#include "platform/host/HeadlessHost.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/Texture.h"
#include "platform/ui/UiButton.h"

namespace zindelo {
namespace {

// Runs the frame editor in a headless host, with no window and no real taps. Each test calls
// start(), which loads this scene into a fresh engine and keeps pointers to the sprite and the
// controller on FrameManager. Taps then raise the canvas buttons' click events, and the results
// are read back from the sprite, the controller and the mesh filter. The camera's half height of 5
// gives a view 10 units high, so the expected width is 10 times the screen's width over its
// height.
const char* const kFrameScene = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
   "components": [{"type": "Camera", "fields": {"orthographicSize": 5}}]},
  {"name": "FrameManager", "position": [0, 0, -3], "components": [
    {"type": "MeshFilter"},
    {"type": "MeshRenderer", "fields": {"material": "materials/sprite"}},
    {"type": "MeshSprite", "fields": {"m_MeshSpriteMaker": "Resources/MeshSpriteCatalogue"}},
    {"type": "FrameController", "fields": {"e_MeshSprite": "FrameManager#MeshSprite"}}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Classic", "components": [{"type": "UiRect"}, {"type": "UiImage"}, {"type": "UiButton"},
      {"type": "FrameUIItemController", "fields": {"framename": "frame_classic"}}]},
    {"name": "Nothing", "components": [{"type": "UiRect"}, {"type": "UiImage"}, {"type": "UiButton"},
      {"type": "FrameUIItemController", "fields": {"framename": "no_such_frame"}}]}]}
]})";

// The host is null until start() has run, so call start() before tap(), shownWidth() or
// showsAMesh(). Each test calls it itself because the screen size differs.
class FrameControllerTest : public ::testing::Test {
 protected:
  // It may be called again within a test: the new host replaces the old one, and both component
  // pointers are looked up afresh because the old ones belonged to the old scene.
  void start(glm::ivec2 screen) {
    Log::setEcho(false);
    HostSettings settings;
    settings.engine.screenSize = screen;
    host = std::make_unique<HeadlessHost>(std::move(settings));
    host->engine().scenes().addBuiltIn("frames", [](Scene& scene) {
      SceneFileResult result =
          SceneFile::parse(kFrameScene, "frames.json", scene.context().assets());
      ASSERT_TRUE(result.ok()) << result.errorText();
      for (auto& root : result.roots) scene.adopt(std::move(root));
    });
    host->engine().scenes().load("frames");
    // One frame runs before anything is read, so the tests see the components after their start.
    host->runFrame();
    frames = host->engine().scene().find("FrameManager")->getComponent<FrameController>();
    sprite = host->engine().scene().find("FrameManager")->getComponent<MeshSprite>();
  }
  void TearDown() override { Log::setEcho(true); }

  // The width of the mesh on show, in world units; 0 for none.
  float shownWidth() {
    // Measured from the mesh's bounds, not from the sprite's stored Width(), so a resize that
    // updates the number without rebuilding the geometry is noticed.
    auto* filter = host->engine().scene().find("FrameManager")->getComponent<MeshFilter>();
    return showsAMesh() ? filter->mesh->bounds().size().x : 0;
  }
  // A null mesh and a mesh without vertices both count as nothing shown.
  bool showsAMesh() {
    auto* filter = host->engine().scene().find("FrameManager")->getComponent<MeshFilter>();
    return filter->mesh && !filter->mesh->vertices().empty();
  }
  // Raises the click event directly, so the button's place and size on screen play no part.
  void tap(const char* button) {
    host->engine()
        .scene()
        .find(std::string("Canvas/") + button)
        ->getComponent<UiButton>()
        ->clickEvent()
        .raise();
  }

  std::unique_ptr<HeadlessHost> host;
  // Borrowed from the host's scene; valid only until the next start().
  FrameController* frames = nullptr;
  MeshSprite* sprite = nullptr;
};

TEST_F(FrameControllerTest, TheFrameSpriteTakesTheWholeViewWithAnEmptyTexture) {
  struct Case {
    glm::ivec2 screen;
    float width;
  };
  // 10 * 1080 / 1920 = 5.625 and 10 * 1080 / 1600 = 6.75.
  for (auto [screen, width] : {Case{{1080, 1920}, 5.625f}, Case{{1080, 1600}, 6.75f}}) {
    SCOPED_TRACE(testing::PrintToString(screen));
    start(screen);
    EXPECT_FLOAT_EQ(sprite->Width(), width);
    EXPECT_FLOAT_EQ(sprite->Height(), 10);
    EXPECT_FALSE(showsAMesh()) << "nothing is drawn before a frame is chosen";
    // The texture is read through the registry's field, which writes it as JSON with its name and
    // size.
    Json empty = Registry::instance().typeOf(*sprite)->field("m_MainTexture")->write(*sprite);
    EXPECT_EQ(empty["name"], "empty frame");
    EXPECT_EQ(empty["width"], 4);
    EXPECT_EQ(empty["height"], 4);
  }
}

TEST_F(FrameControllerTest, AFrameShowsUntilClearedAndAMissingOneChangesNothing) {
  start({1080, 1920});
  // The missing frame is tapped both before and after a good one: here there is nothing to keep,
  // later there is a shown frame to lose.
  tap("Nothing");
  EXPECT_FALSE(frames->isNeedApply());
  EXPECT_FALSE(showsAMesh());

  tap("Classic");
  EXPECT_TRUE(frames->isNeedApply());
  EXPECT_TRUE(showsAMesh());
  EXPECT_EQ(sprite->SpriteName(), "frame_classic");
  EXPECT_EQ(sprite->meshMode(), TAMSO::MeshSpriteMode::NINE_SLICED);

  tap("Nothing");
  EXPECT_TRUE(frames->isNeedApply()) << "a missing frame leaves the shown one";
  EXPECT_EQ(sprite->SpriteName(), "frame_classic");

  frames->ClearAll();
  EXPECT_FALSE(frames->isNeedApply());
  EXPECT_FALSE(showsAMesh());
}

// The frame follows the view through changes of screen size: the one on show is rebuilt, the
// sprite without one stays empty.
TEST_F(FrameControllerTest, TheFrameFollowsTheViewWhenTheScreenChangesSize) {
  start({1080, 1920});
  // A frame runs after the size is set, so the components can follow the new view before it is
  // checked.
  auto resize = [&](glm::ivec2 size) {
    host->engine().setScreenSize(size);
    host->runFrame();
  };
  resize({1080, 1600});
  EXPECT_FLOAT_EQ(sprite->Width(), 6.75f);
  EXPECT_FALSE(showsAMesh()) << "a resize shows no frame";
  tap("Classic");
  EXPECT_NEAR(shownWidth(), 6.75f, 1e-4f);
  resize({1920, 1080});
  // The view turns landscape: the height stays 10 and the width grows to about 17.78.
  EXPECT_NEAR(shownWidth(), 10 * 1920.0f / 1080, 1e-4f);
  EXPECT_FLOAT_EQ(sprite->Height(), 10);
  EXPECT_EQ(sprite->SpriteName(), "frame_classic");
  EXPECT_TRUE(frames->isNeedApply());
  // After clearing, a resize must still update the sprite's size but must not bring the cleared
  // frame back.
  frames->ClearAll();
  resize({1080, 1920});
  EXPECT_FALSE(showsAMesh());
  EXPECT_FLOAT_EQ(sprite->Width(), 5.625f);
}

}  // namespace
}  // namespace zindelo
