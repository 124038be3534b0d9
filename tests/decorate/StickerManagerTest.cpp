// The sticker editor driven as a user would: presses select, delete or grab a
// sticker by the tag they hit; a one-finger drag moves it or turns and scales
// it about its centre; it reports unapplied changes; palette buttons, the A
// key and the two CreateItem forms add stickers.

#include "decorate/StickerManager.h"

#include <functional>

#include "decorate/StickerEditorTestScene.h"
#include "platform/render/MeshFilter.h"
#include "platform/ui/UiButton.h"

namespace zindelo {
namespace {

using testutil::StickerEditorTest;
using StickerManagerTest = StickerEditorTest;

constexpr float kPixelsPerUnit = 96;  // 960 pixels high, 10 units seen

TEST_F(StickerManagerTest, APressActsOnTheTagItHits) {
  struct Case {
    const char* name;
    // Worked out inside the loop, after SetUp has rebuilt the scene and both stickers are in
    // place; a point computed with the table would refer to objects that do not exist yet.
    std::function<glm::vec2(StickerItemController& a, StickerItemController& b)> at;
    const char* selection;
    std::size_t stickersLeft;
    bool moving, turning;
  };
  // The empty spot used below is (270 - 200, 480 - 250) = (70, 230).
  const glm::vec2 centre{270, 480};
  const std::vector<Case> cases = {
      {"the other sticker", [this](auto& a, auto&) { return screenOf(a.sceneObject()); },
       "StickerManager/A", 2, true, false},
      {"the close button", [this](auto&, auto& b) { return screenOf(part(b, "CloseBtnObj")); },
       "none", 1, false, false},
      {"the handle", [this](auto&, auto& b) { return screenOf(part(b, "RotateScaleBtn")); },
       "StickerManager/B", 2, false, true},
      {"another tag", [this](auto&, auto&) { return screenOf(*scene().find("Other")); }, "none", 2,
       false, false},
      {"nothing", [=](auto&, auto&) { return centre + glm::vec2(-200, -250); }, "none", 2, false,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    StickerItemController& a = create("test_square", "A");
    // Moves A 1.5 units left and 2.5 up, which is 144 and 240 pixels, so that B does not cover it.
    // Its depth is kept. B is created last and is therefore the selection when the press comes.
    a.transform().setPosition({-1.5f, 2.5f, a.transform().position().z});
    StickerItemController& b = create("test_wide", "B");
    press(c.at(a, b));
    EXPECT_EQ(selection(), c.selection);
    // A hit on any tag counts as pressed, even one the editor does nothing with. The name is
    // wrapped in a std::string because comparing two char pointers would compare addresses.
    EXPECT_EQ(field("isPressed"), std::string(c.name) != "nothing");
    EXPECT_EQ(field("isMoveItem"), c.moving);
    EXPECT_EQ(field("isRotatePressed"), c.turning);
    EXPECT_EQ(field("isScalePressed"), c.turning);
    EXPECT_EQ(a.active(), selection() == "StickerManager/A");
    // B is read only while it is still in the editor; after the close button case the reference
    // must not be used.
    if (editor->items().size() == 2) EXPECT_EQ(b.active(), selection() == "StickerManager/B");
    frames(1);
    EXPECT_EQ(editor->items().size(), c.stickersLeft);
  }
}

// The result depends on where the pointer starts and ends, not on its path. In the first case the
// stop at (50, 50) scales by 71.41 / 100.50 = 0.711 and turns by 45 degrees; the step to (0, 100)
// scales by 1.407 and turns by another 45. Together that is a factor of 1 and 90 degrees. In the
// last case the pointer ends on the centre, where it has no direction, and the angle expected is 0
// although the stop before stood at 45.
TEST_F(StickerManagerTest, TheHandleTurnsByThePointersAngleAndScalesByItsDistance) {
  struct Case {
    const char* name;
    glm::vec2 to;  // from the sticker's centre, in pixels
    float degrees;
    float factor;
  };
  // The distances include the sticker's depth of 10 units: (200² + 10²)^½ / (100² + 10²)^½
  // and 10 / (100² + 10²)^½.
  for (const Case& c : {Case{"a quarter turn to above the centre", {0, 100}, 90, 1},
                        Case{"twice as far out", {200, 0}, 0, 1.99256f},
                        Case{"onto the centre", {0, 0}, 0, 0.0995037f}}) {
    SCOPED_TRACE(c.name);
    SetUp();
    StickerItemController& item = create("test_square", "sticker");
    // The handle 100 pixels right of the centre, where the press starts.
    part(item, "RotateScaleBtn")
        .transform()
        .setPosition({100 / kPixelsPerUnit, 0, item.transform().position().z - 0.1f});
    auto* border = part(item, "StickerBorder").getComponent<MeshFilter>();
    auto* picture = part(item, "StickerObj").getComponent<MeshFilter>();
    // Kept from before the drag, to be compared by identity afterwards.
    auto borderMesh = border->mesh, pictureMesh = picture->mesh;
    const glm::vec2 centre = screenOf(item.sceneObject());
    // The factor is relative to the scale the sticker starts with, so that scale has to be read
    // before the press.
    const glm::vec3 scale = item.transform().localScale();

    press(centre + glm::vec2(100, 0));
    // A stop on the way makes the editor add up two steps; an error that builds up from step to
    // step would show in the final angle or factor.
    drag(centre + glm::vec2(50, 50));
    drag(centre + c.to);
    release(centre + c.to);
    EXPECT_NEAR(item.transform().eulerAngles().z, c.degrees, 1e-3f);
    EXPECT_NEAR(item.transform().localScale().x / scale.x, c.factor, 1e-5f);
    EXPECT_EQ(border->mesh, borderMesh) << "turning and scaling rebuild no mesh";
    EXPECT_EQ(picture->mesh, pictureMesh);
  }
}

TEST_F(StickerManagerTest, ADragMovesOnlyWithExactlyOneMovingTouch) {
  for (int fingers : {1, 2}) {
    SCOPED_TRACE(fingers);
    SetUp();
    StickerItemController& item = create("test_square", "sticker");
    const glm::vec3 start = item.transform().position();
    const glm::vec2 centre = screenOf(item.sceneObject());
    input().touchBegan(0, centre);
    // The second finger lands 300 pixels below the first and later moves too, so that two touches
    // are moving in the same frame.
    if (fingers == 2) input().touchBegan(1, centre + glm::vec2(0, -300));
    // Runs the touches' beginning in a frame of its own, before the frame that sees them move.
    frames(1);
    input().touchMoved(0, centre + glm::vec2(kPixelsPerUnit, 0));
    if (fingers == 2) input().touchMoved(1, centre + glm::vec2(50, -300));
    frames(1);
    const glm::vec3 moved = item.transform().position() - start;
    // The first finger travels 96 pixels, which is exactly one unit to the right; with two fingers
    // the sticker must stay where it is.
    EXPECT_NEAR(moved.x, fingers == 1 ? 1 : 0, 1e-4f);
    EXPECT_EQ(moved.y, 0);
    EXPECT_EQ(moved.z, 0) << "a drag keeps the sticker's depth";
  }
}

TEST_F(StickerManagerTest, ChangesArePendingUntilSwitchedOrTheLastStickerGoes) {
  StickerItemController& a = create("test_square", "A");
  EXPECT_TRUE(editor->isNeedApply()) << "a new sticker";
  StickerItemController& b = create("test_wide", "B");
  // Moves B off A, so that each can be pressed at its own centre.
  b.transform().setPosition({1.5f, -2, b.transform().position().z});
  editor->setWork(true);
  EXPECT_FALSE(editor->isNeedApply()) << "switching on starts afresh, stickers or not";

  press(screenOf(a.sceneObject()));
  release(screenOf(a.sceneObject()));
  EXPECT_TRUE(editor->isNeedApply()) << "a press on a sticker, even without a drag";

  // Read while A still exists, since the press deletes it. The press on A before this also
  // selected it, which is what makes its close button visible.
  glm::vec2 closeA = screenOf(part(a, "CloseBtnObj"));
  press(closeA);
  release(closeA);
  EXPECT_EQ(editor->items().size(), 1u);
  EXPECT_TRUE(editor->isNeedApply()) << "one of two deleted";

  // Nothing is selected once A is gone, so B has to be pressed first to bring up its own close
  // button.
  press(screenOf(b.sceneObject()));
  release(screenOf(b.sceneObject()));
  glm::vec2 closeB = screenOf(part(b, "CloseBtnObj"));
  // Deletion happens on the press; no release is needed before the checks.
  press(closeB);
  EXPECT_TRUE(editor->items().empty());
  EXPECT_FALSE(editor->isNeedApply()) << "the only one deleted";
  EXPECT_EQ(selection(), "none");
}

// One press reaches the close button by two routes, the editor's hit test and the sticker's own.
// The second route must find the work done: a count of 0 or a missing A would mean that it had
// removed another sticker.
TEST_F(StickerManagerTest, EditorAndStickerDeletingTheSameStickerInOneFrameDeleteItOnce) {
  StickerItemController& a = create("test_square", "A");
  a.transform().setPosition({-1.5f, 2.5f, a.transform().position().z});
  StickerItemController& b = create("test_wide", "B");
  press(screenOf(part(b, "CloseBtnObj")));
  // The editor deleted it; then the sticker's own test met it again.
  EXPECT_TRUE(logged("curreing is enter"));
  ASSERT_EQ(editor->items().size(), 1u);
  EXPECT_EQ(editor->items()[0].get(), &a);
  EXPECT_TRUE(editor->isNeedApply());
  // The scene is searched only after a further frame, while the editor's list is already right
  // without one.
  frames(1);
  EXPECT_EQ(scene().find("StickerManager/B"), nullptr);
  EXPECT_NE(scene().find("StickerManager/A"), nullptr);
}

TEST_F(StickerManagerTest, SwitchingHidesTheSelectionAndClearAllEmptiesTheEditor) {
  create("test_square", "A");
  StickerItemController& b = create("test_wide", "B");
  editor->setWork(false);
  EXPECT_FALSE(b.active());
  EXPECT_EQ(selection(), "StickerManager/B") << "hidden, still the selection";
  editor->setWork(true);
  editor->sharePanelWork(true);
  EXPECT_FALSE(b.active());

  editor->ClearAll();
  // The second call meets an empty editor and must do no harm.
  editor->ClearAll();
  EXPECT_TRUE(editor->items().empty());
  // The list empties at once, but the selection and the manager's children are checked after a
  // frame, when the destroyed objects have left the scene.
  frames(1);
  EXPECT_EQ(selection(), "none");
  EXPECT_TRUE(scene().find("StickerManager")->children().empty());
}

TEST_F(StickerManagerTest, AMissingPictureAddsNothingButTheDefaultStickerStays) {
  create("test_square", "A");
  EXPECT_FALSE(editor->CreateItem("no_such_sticker"));
  EXPECT_EQ(editor->items().size(), 1u);
  // Gives an object made before the picture was found missing the chance to show up among the
  // children.
  frames(1);
  EXPECT_EQ(scene().find("StickerManager")->children().size(), 1u);

  // Without "sticker_16" the default sticker keeps the template's own picture.
  engine().assets().add<Texture>("Resources/Sticker/sticker_16", nullptr);
  // Creating A left a change pending. The flag is cleared here so that the last check speaks for
  // the default sticker alone.
  setField("m_isNeedApply", false);
  editor->CreateItem();
  ASSERT_EQ(editor->items().size(), 2u);
  StickerItemController& added = *editor->items().back();
  EXPECT_TRUE(added.active());
  EXPECT_EQ(selection(), added.sceneObject().path());
  // The template's own picture gives equal scales on x and z, the same as an aspect of 1.
  EXPECT_EQ(part(added, "StickerObj").transform().localScale(), glm::vec3(0.4f, 0, 0.4f));
  EXPECT_FALSE(editor->isNeedApply()) << "the default sticker marks no change";
}

TEST_F(StickerManagerTest, TheAKeyAndThePaletteAddStickers) {
  input().keyPressed(KeyCode::A);
  // The key is read during a frame, so nothing is added before one has run.
  frames(1);
  ASSERT_EQ(editor->items().size(), 1u);

  // Raises the click event directly, without a pointer, so the sticker is there at once and no
  // frame is needed.
  scene().find("Canvas/Palette")->getComponent<UiButton>()->clickEvent().raise();
  ASSERT_EQ(editor->items().size(), 2u);
  StickerItemController& added = *editor->items().back();
  EXPECT_EQ(part(added, "StickerObj").transform().localScale(), glm::vec3(0.4f, 0, 0.4f));
  EXPECT_TRUE(added.active());
  // The sticker added by the key loses the selection to the one from the palette.
  EXPECT_FALSE(editor->items().front()->active());
  EXPECT_TRUE(editor->isNeedApply());
}

}  // namespace
}  // namespace zindelo
