// A sticker sizes its picture plane, border, hit volume and buttons to its
// picture, lies 0.5 further back while unselected, and deletes itself through
// its own close button, but not through a UI control that lies over it.

#include "decorate/StickerItemController.h"

#include "decorate/StickerEditorTestScene.h"
#include "meshsprite/MeshSprite.h"
#include "platform/physics/BoxHitVolume.h"

namespace zindelo {
namespace {

using testutil::StickerEditorTest;
using StickerItemControllerTest = StickerEditorTest;

// Compares each axis with an absolute tolerance of 1e-5. The checks are non-fatal, so one call
// reports every axis that is off.
void expectNear(glm::vec3 actual, glm::vec3 expected) {
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-5f) << "axis " << i;
}

TEST_F(StickerItemControllerTest, PartsAreSizedToThePicturesAspect) {
  struct Case {
    const char* picture;
    float aspect;  // width / height
  };
  for (const Case& c : {Case{"test_wide", 2}, Case{"test_square", 1}, Case{"test_tall", 0.25f},
                        Case{"test_odd", 333.0f / 127.0f}}) {
    SCOPED_TRACE(c.picture);
    StickerItemController& item = create(c.picture, c.picture);
    // Both sizes are the plane's scale times 11: 0.4 * 11 = 4.4 wide, and for the aspect 2 picture
    // 0.2 * 11 = 2.2 high. A tall picture grows in height and keeps its width: at 0.25 it is 1.6 *
    // 11 = 17.6 high.
    const float width = 4.4f, height = 0.4f / c.aspect * 11;
    // The picture's height is scaled along z, not y, which stays 0.
    expectNear(part(item, "StickerObj").transform().localScale(), {0.4f, 0, 0.4f / c.aspect});
    auto* border = part(item, "StickerBorder").getComponent<MeshSprite>();
    EXPECT_NEAR(border->Width(), width, 1e-5f);
    EXPECT_NEAR(border->Height(), height, 1e-5f);
    expectNear(item.getComponent<BoxHitVolume>()->size, {width, height, 0});
    // The buttons sit on opposite corners of the border. For test_wide the close button is at
    // (-2.2, 1.1, -0.1) and the handle at (2.2, -1.1, -0.1).
    expectNear(part(item, "CloseBtnObj").transform().localPosition(),
               {-width / 2, height / 2, -0.1f});
    expectNear(part(item, "RotateScaleBtn").transform().localPosition(),
               {width / 2, -height / 2, -0.1f});
  }
}

TEST_F(StickerItemControllerTest, AnUnselectedStickerLiesHalfAUnitBackWithoutItsParts) {
  StickerItemController& first = create("test_square", "first");
  StickerItemController& second = create("test_wide", "second");
  EXPECT_FLOAT_EQ(first.transform().localPosition().z, 0.5f);
  EXPECT_FLOAT_EQ(second.transform().localPosition().z, 0);
  for (const char* child : {"StickerBorder", "CloseBtnObj", "RotateScaleBtn"}) {
    EXPECT_FALSE(part(first, child).activeSelf()) << child;
    EXPECT_TRUE(part(second, child).activeSelf()) << child;
  }
  // Selecting again must set the depth, not shift it by another 0.5.
  second.setActive(true);
  second.setActive(true);
  EXPECT_FLOAT_EQ(second.transform().localPosition().z, 0);
}

TEST_F(StickerItemControllerTest, ItsOwnCloseTestIgnoresPressesTheUiTakes) {
  struct Case {
    const char* name;
    bool uiOver;
    bool deleted;
  };
  for (const Case& c :
       {Case{"UI over the close button", true, false}, Case{"nothing over it", false, true}}) {
    SCOPED_TRACE(c.name);
    // A fresh scene for each case; otherwise the sticker that survives the first case would still
    // be counted in the second.
    SetUp();
    StickerItemController& item = create("test_square", "sticker");
    // The editor is off: only the sticker's own test can act.
    setField("isWork", false);
    scene().find("Canvas/Blocker")->setActive(c.uiOver);
    // Taken before the press, because the press may delete the sticker and the release still needs
    // the point.
    glm::vec2 close = screenOf(part(item, "CloseBtnObj"));
    press(close);
    release(close);
    EXPECT_EQ(editor->items().size(), c.deleted ? 0u : 1u);
    EXPECT_EQ(scene().find("StickerManager/sticker") == nullptr, c.deleted);
    EXPECT_EQ(logged("curreing is enter"), c.deleted);
  }
}

TEST_F(StickerItemControllerTest, AnUnselectedStickerIgnoresPressesOnItsHiddenCloseButton) {
  StickerItemController& item = create("test_square", "sticker");
  glm::vec2 close = screenOf(part(item, "CloseBtnObj"));
  // Unlike clearing isWork alone, as the test above does, setWork(false) also hides the selected
  // sticker's parts, its close button among them.
  editor->setWork(false);
  press(close);
  EXPECT_EQ(editor->items().size(), 1u);
  EXPECT_FALSE(logged("curreing is enter"));
}

}  // namespace
}  // namespace zindelo
