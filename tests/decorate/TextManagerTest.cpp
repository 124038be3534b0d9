// The text editor driven as a user would: presses select, delete or grab a
// text item by the tag they hit; a quick tap on a selected item starts
// typing; the colour slider's bands, the transparency slider and the font
// list restyle the selection; the colour swatch fades with the slider's
// press; it reports unapplied changes.

#include "decorate/TextManager.h"

#include <cmath>
#include <functional>
#include <optional>
#include <vector>

#include "decorate/TextItemTestScene.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiDropdown.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSlider.h"
#include "support/RegisteredFields.h"

namespace zindelo {
namespace {

using testutil::TextItemSceneTest;

// The canvas scale on the 270 x 480 screen: 1080 x 1920 reference units.
constexpr float kScreenPerCanvas = 0.25f;

class TextManagerTest : public TextItemSceneTest {
 protected:
  // Loops that call SetUp() for each case come through here as well, so every case starts with a
  // new scene and the editor switched on.
  void SetUp() override {
    TextItemSceneTest::SetUp();
    manager->setWork(true);
  }

  // A new item from the editor's own CreateItem, renamed to tell it apart, after its first frame.
  TextItemController& create(const std::string& name) {
    manager->CreateItem();
    // The newest item is last in the list. Its new name is also what selection() shows, as in
    // "TextManager/A".
    TextItemController& item = *manager->textItems().back();
    item.sceneObject().setName(name);
    frames(1);
    return item;
  }
  SceneObject& part(TextItemController& item, const char* child) {
    return *item.sceneObject().findChild(child);
  }
  glm::vec2 screenOf(const SceneObject& object) {
    return glm::vec2(
        Camera::main(engine().scene())->worldToScreenPoint(object.transform().position()));
  }
  // Canvas positions count from the centre, so half the reference size is added before scaling:
  // ColorSlider at (0, -700) gives (540, 260) * 0.25 = (135, 65). Only the object's own local
  // position is used, so this works for direct children of the canvas and not for the swatch
  // inside the slider.
  glm::vec2 screenOfCanvas(const char* path) {
    glm::vec3 local = engine().scene().find(path)->transform().localPosition();
    return (glm::vec2(540, 960) + glm::vec2(local)) * kScreenPerCanvas;
  }

  void press(glm::vec2 point) {
    // Moves the pointer first, so that the press happens with the pointer already at the point.
    engine().input().pointerMoved(point);
    engine().input().pointerPressed(point);
    frames(1);
  }
  void release(glm::vec2 point) {
    engine().input().pointerReleased(point);
    frames(1);
  }
  // The point is taken once: a tap on a close button destroys the object it pressed.
  void tap(const SceneObject& object) {
    glm::vec2 point = screenOf(object);
    press(point);
    release(point);
  }
  // Presses, holds for about `seconds` of frame time counted from the press, releases.
  void pressFor(const SceneObject& object, double seconds) {
    press(screenOf(object));
    // One frame fewer, because press has already run one. With a step of 1/60 s, 0.29 s rounds to
    // 17 frames: one from press and 16 here. 0.31 s rounds to 19.
    frames(static_cast<int>(std::lround(seconds / host->frameStep())) - 1);
    release(screenOf(object));
  }
  bool keyboardShown() { return engine().input().keyboard().visible(); }

  Json field(const char* name) { return testutil::registeredField(*manager, name); }
  void setField(const char* name, const Json& value) {
    testutil::setRegisteredField(*manager, name, value);
  }
  std::string selection() {
    // A selected object is reported as its path in the scene, and no selection as null.
    Json selected = field("m_SelectedItemObj");
    return selected.is_null() ? "none" : selected.get<std::string>();
  }

  UiSlider& slider(const char* name) {
    return *engine().scene().find(std::string("Canvas/") + name)->getComponent<UiSlider>();
  }
  UiImage& swatch() {
    return *engine().scene().find("Canvas/ColorSlider/Swatch")->getComponent<UiImage>();
  }
  void slideColour(float value) {
    // Sets the value silently and then calls the handler, so that the handler runs exactly once,
    // whether or not the slider is wired to it.
    slider("ColorSlider").setValueWithoutNotify(value);
    manager->colorSliderChanged();
  }
  // 22 colours none of which is white, with an alpha of their own.
  static Color band(int k) { return {k / 21.0f, 0.25f, 1 - k / 21.0f, 0.75f}; }
  // A smaller count gives the first colours of the same series, because band divides by 21
  // whatever the count is.
  void setColours(int count) {
    Json colours = Json::array();
    for (int k = 0; k < count; ++k) {
      Color c = band(k);
      colours.push_back({c.r, c.g, c.b, c.a});
    }
    setField("colorARR", colours);
  }
};

const Color kWhite{1, 1, 1, 1};

TEST_F(TextManagerTest, TheColourSliderPicksABandAndWhiteOnItsEdges) {
  struct Case {
    float value;
    Color swatch;
  };
  const std::vector<Case> cases = {
      {0, kWhite},       {0.03f, band(0)},  {1.0f / 22, kWhite}, {0.5f, kWhite},
      {0.95f, band(20)}, {0.96f, band(21)}, {1, band(21)},
  };
  setColours(22);
  TextItemController& item = create("item");
  // Differs from the bands' alpha of 0.75 and from white's 1, so a text that took over the
  // swatch's alpha would be noticed.
  item.setTextAlpha(0.4f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    slideColour(c.value);
    EXPECT_EQ(swatch().color(), c.swatch) << "the swatch takes the alpha too";
    EXPECT_EQ(text(item).color(), (Color{c.swatch.r, c.swatch.g, c.swatch.b, 0.4f}))
        << "the text keeps its own alpha";
  }
}

// There are still 22 bands when only five colours are set. 0.95 and 1 ask for bands 20 and 21,
// which have no colour, so nothing changes. 0.03 finds band 0, and 0.5 lies on an edge, where
// white needs no entry in the list.
TEST_F(TextManagerTest, AMissingBandLeavesSwatchAndTextAsTheyAre) {
  struct Case {
    float value;
    bool recoloured;
  };
  setColours(5);
  TextItemController& item = create("item");
  for (Case c : {Case{0.95f, false}, Case{1, false}, Case{0.03f, true}, Case{0.5f, true}}) {
    SCOPED_TRACE(c.value);
    // Green is neither white nor one of the bands, so any recolouring shows. Both colours are put
    // back on each pass, so that an earlier change can't pass for a new one.
    const Color green{0, 1, 0, 1};
    swatch().setColor(green);
    item.setTextColor(green);
    slideColour(c.value);
    EXPECT_EQ(swatch().color() != green, c.recoloured);
    EXPECT_EQ(text(item).color() != green, c.recoloured);
  }
}

TEST_F(TextManagerTest, WithoutASelectionTheSlidersRecolourOnlyTheSwatch) {
  setColours(22);
  TextItemController& item = create("item");
  // Read while the item is still selected, to show later that neither slider reached it.
  const Color before = text(item).color();
  press({20, 300});  // nothing there
  ASSERT_EQ(selection(), "none");
  slideColour(0.03f);
  EXPECT_EQ(swatch().color(), band(0));
  slider("AlphaSlider").setValueWithoutNotify(0.2f);
  manager->alphaSliderChanged();
  EXPECT_EQ(text(item).color(), before);
}

TEST_F(TextManagerTest, TheTransparencySliderChangesOnlyTheAlpha) {
  setColours(22);
  TextItemController& item = create("item");
  slideColour(0.03f);
  // Recorded after the colour was picked, so that only the transparency slider could change it
  // from here on.
  const Color swatchColour = swatch().color();
  slider("AlphaSlider").setValueWithoutNotify(0.3f);
  manager->alphaSliderChanged();
  const Color c = band(0);
  EXPECT_EQ(text(item).color(), (Color{c.r, c.g, c.b, 0.3f}));
  EXPECT_EQ(swatch().color(), swatchColour);
}

TEST_F(TextManagerTest, TheFontListChoosesAFontByPositionAndIgnoresOthers) {
  TextItemController& item = create("item");
  const auto templateFont = text(item).font();
  // 2 is one past the last of the two fonts and -1 lies before the first. They are tried first,
  // while the text still has the template's font to compare with.
  for (int index : {2, -1}) {
    SCOPED_TRACE(index);
    manager->onFontListSelected(index);
    EXPECT_EQ(text(item).font(), templateFont);
  }
  manager->onFontListSelected(0);
  ASSERT_NE(text(item).font(), nullptr);
  // The first entry of fontARR is Arial.ttf, but the family name comes from the font that was
  // loaded, and that is expected to be Liberation Sans.
  EXPECT_EQ(text(item).font()->familyName(), "Liberation Sans");
  // The drop-down's own choice reaches the editor: it registered there on start.
  engine().scene().find("Canvas/FontList")->getComponent<UiDropdown>()->setValue(1);
  ASSERT_NE(text(item).font(), nullptr);
  EXPECT_EQ(text(item).font()->familyName(), "DejaVu Sans");
}

// Fading in is expected to take 0.6 s and fading out 1 s. Each is looked at twice: six frames
// before its end, when the alpha must have moved but not arrived, and one frame after it, when it
// must be exact. With a step of 1/60 s that means frames 30 and 37 for the fade in, and 54 and 61
// for the fade out.
TEST_F(TextManagerTest, HoldingTheColourSliderFadesTheSwatchInAndLettingGoFadesItOut) {
  struct Case {
    const char* step;
    std::function<void()> act;
    float seconds;
    float alpha;
  };
  const glm::vec2 at = screenOfCanvas("Canvas/ColorSlider");
  const std::vector<Case> cases = {
      {"pressed", [&] { engine().input().pointerPressed(at); }, 0.6f, 1},
      {"released", [&] { engine().input().pointerReleased(at); }, 1, 0},
  };
  engine().input().pointerMoved(at);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    // Read before the step acts, since the first frame of the fade already changes it.
    const float from = swatch().alpha();
    c.act();
    const int fadeFrames = static_cast<int>(std::lround(c.seconds / host->frameStep()));
    frames(fadeFrames - 6);
    EXPECT_GT(std::abs(swatch().alpha() - from), 0.01f) << "under way";
    EXPECT_GT(std::abs(swatch().alpha() - c.alpha), 0.001f) << "not there yet";
    // Six frames to the end of the fade and one to spare, because the input itself is only seen in
    // the first frame after act.
    frames(7);
    EXPECT_FLOAT_EQ(swatch().alpha(), c.alpha);
  }
}

// A fade-out that was still running or waiting when the second press came would end by hiding the
// swatch under the user's finger. The test therefore waits longer than the first fade-out could
// last before it looks.
TEST_F(TextManagerTest, ARepressDuringTheFadeOutKeepsTheSwatchShown) {
  const glm::vec2 at = screenOfCanvas("Canvas/ColorSlider");
  press(at);
  frames(5);
  release(at);
  frames(5);
  press(at);
  frames(90);  // past the end of the first fade-out
  EXPECT_FLOAT_EQ(swatch().alpha(), 1);
}

// The two holds lie on either side of 0.3 s. The item has to be deselected first: a new item
// counts as selected once, so its very first tap would already start typing. Deselecting sets the
// count to 0, the tap brings it to 1, and the timed press to 2.
TEST_F(TextManagerTest, OnlyAQuickSecondTapOnTheSelectedItemStartsTyping) {
  struct Case {
    double heldSeconds;
    bool typing;
  };
  for (Case c : {Case{0.29, true}, Case{0.31, false}}) {
    SCOPED_TRACE(c.heldSeconds);
    SetUp();
    TextItemController& item = create("item");
    press({20, 300});  // deselects
    release({20, 300});
    tap(item.sceneObject());
    EXPECT_FALSE(keyboardShown()) << "the first tap only selects";
    pressFor(item.sceneObject(), c.heldSeconds);
    EXPECT_EQ(keyboardShown(), c.typing);
    EXPECT_EQ(input(item).isStartWork(), c.typing);
    // The tap window is closed after the release in both cases, whether typing began or not.
    EXPECT_EQ(field("isLongPressd"), false);
  }
}

TEST_F(TextManagerTest, TheFirstQuickTapOnANewItemStartsTyping) {
  TextItemController& item = create("item");
  ASSERT_FALSE(keyboardShown());
  tap(item.sceneObject());
  // One from being created and one from the tap; no separate selecting tap was needed.
  EXPECT_EQ(item.clickedCount(), 2);
  EXPECT_TRUE(keyboardShown());
}

TEST_F(TextManagerTest, PressingTheHandleWhileTypingClosesTheKeyboard) {
  TextItemController& item = create("item");
  tap(item.sceneObject());
  ASSERT_TRUE(keyboardShown());
  // More backspaces than the text has characters; those left over do nothing.
  type(std::string(20, '\b'));
  ASSERT_EQ(text(item).text(), "");
  const glm::vec2 handle = screenOf(part(item, "RotateScaleBtn"));
  press(handle);
  EXPECT_FALSE(keyboardShown());
  EXPECT_FALSE(input(item).isStartWork());
  // Ending the typing with an empty text puts the placeholder back, so the item never stays blank.
  EXPECT_EQ(text(item).text(), TextMeshInput::kPlaceholder);
  EXPECT_EQ(field("isRotatePressed"), true);
  // Released soon after the press, so a handle press that opened the tap window would be taken for
  // a quick tap and bring the keyboard back.
  release(handle);
  EXPECT_FALSE(keyboardShown()) << "a handle press is no tap";
  EXPECT_TRUE(item.selected());
}

TEST_F(TextManagerTest, DeletingTheItemBeingTypedIntoClosesTheKeyboard) {
  TextItemController& item = create("item");
  tap(item.sceneObject());
  ASSERT_TRUE(keyboardShown());
  // The press alone deletes the item. The keyboard has to close although the item that opened it
  // is gone.
  press(screenOf(part(item, "CloseBtn")));
  frames(1);
  EXPECT_TRUE(manager->textItems().empty());
  EXPECT_FALSE(keyboardShown()) << "no text is left to type into";
}

TEST_F(TextManagerTest, APressActsOnTheTagItHits) {
  struct Case {
    const char* name;
    // Called in the loop once both items are in place, since every SetUp replaces the scene and
    // its objects.
    std::function<glm::vec2(TextItemController& a, TextItemController& b)> at;
    const char* selection;
    std::size_t itemsLeft;
    bool pressed, moving, turning;
  };
  const std::vector<Case> cases = {
      {"the other item", [this](auto& a, auto&) { return screenOf(a.sceneObject()); },
       "TextManager/A", 2, true, true, false},
      {"the close button", [this](auto&, auto& b) { return screenOf(part(b, "CloseBtn")); }, "none",
       1, true, false, false},
      {"the handle", [this](auto&, auto& b) { return screenOf(part(b, "RotateScaleBtn")); },
       "TextManager/B", 2, true, false, true},
      {"another tag", [this](auto&, auto&) { return screenOf(*engine().scene().find("Other")); },
       "none", 2, true, false, false},
      {"nothing", [](auto&, auto&) { return glm::vec2(20, 300); }, "none", 2, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    TextItemController& a = create("A");
    // Moves A away from the spot where B is about to appear, so that B does not cover it. B, the
    // newer one, is the selection when the press comes.
    a.transform().setPosition({-1.5f, 2.5f, a.transform().position().z});
    TextItemController& b = create("B");
    press(c.at(a, b));
    EXPECT_EQ(selection(), c.selection);
    EXPECT_EQ(field("isPressed"), c.pressed);
    EXPECT_EQ(field("isMoveItem"), c.moving);
    EXPECT_EQ(field("isRotatePressed"), c.turning);
    EXPECT_EQ(field("isScalePressed"), c.turning);
    EXPECT_EQ(field("isLongPressd"), c.moving) << "only a press on an item opens the tap window";
    EXPECT_EQ(a.selected(), selection() == "TextManager/A");
    // After the close button case B has been deleted, so its reference is read only while two
    // items are left.
    if (manager->textItems().size() == 2) EXPECT_EQ(b.selected(), selection() == "TextManager/B");
    frames(1);
    EXPECT_EQ(manager->textItems().size(), c.itemsLeft);
    // The scene must agree with the editor's list: a deleted item has also left the editor's
    // children by now.
    EXPECT_EQ(manager->sceneObject().children().size(), c.itemsLeft);
  }
}

// The flag carries over from step to step, so the order matters: each setWork(true) clears it, and
// the next check then speaks only for what came after.
TEST_F(TextManagerTest, ChangesArePendingUntilSwitchedOrTheLastItemGoes) {
  EXPECT_FALSE(manager->isNeedApply());
  TextItemController& a = create("A");
  a.transform().setPosition({-1.5f, 2.5f, a.transform().position().z});
  EXPECT_TRUE(manager->isNeedApply()) << "a new item";
  manager->setWork(true);
  EXPECT_FALSE(manager->isNeedApply()) << "switching on starts afresh, items or not";
  tap(a.sceneObject());
  EXPECT_TRUE(manager->isNeedApply()) << "a press on an item, even without a drag";

  TextItemController& b = create("B");
  manager->setWork(true);
  // Selects B again and marks a change, so that deleting B while A remains is seen to keep the
  // mark.
  tap(b.sceneObject());
  tap(part(b, "CloseBtn"));
  ASSERT_EQ(manager->textItems().size(), 1u);
  EXPECT_TRUE(manager->isNeedApply()) << "one of two deleted";

  // Creating B deselected A and hid its close button. This tap brings the button back for the next
  // one to hit.
  tap(a.sceneObject());
  tap(part(a, "CloseBtn"));
  EXPECT_TRUE(manager->textItems().empty());
  EXPECT_FALSE(manager->isNeedApply()) << "the only one deleted";

  // Creating C sets the flag, and it is still set after both ClearAll calls, unlike after deleting
  // the last item by its close button. The second call finds the list already empty.
  create("C");
  manager->ClearAll();
  manager->ClearAll();
  EXPECT_TRUE(manager->textItems().empty());
  EXPECT_TRUE(manager->isNeedApply()) << "clearing applies nothing and cancels nothing";
  frames(1);
  EXPECT_EQ(selection(), "none");
  EXPECT_TRUE(manager->sceneObject().children().empty());
  // Switching off clears the flag just as switching on does.
  manager->setWork(false);
  EXPECT_FALSE(manager->isNeedApply());
}

TEST_F(TextManagerTest, ANewItemIsTheUnshownSelectionAndTheOldOneIsDeselected) {
  TextItemController& a = create("A");
  tap(a.sceneObject());  // a tap starts typing into it
  TextItemController& b = create("B");
  EXPECT_EQ(selection(), "TextManager/B");
  EXPECT_FALSE(a.selected());
  // Losing the selection to a new item also ends the typing in the old one.
  EXPECT_FALSE(input(a).isStartWork());
  EXPECT_EQ(b.clickedCount(), 1) << "made the selection without a setActive";
  EXPECT_EQ(b.transform().localPosition(), glm::vec3(0)) << "at the editor, under it";
}

TEST_F(TextManagerTest, WithoutATemplateCreateItemDoesNothing) {
  create("A");
  // Clears the change that creating A left pending, so that the last check shows whether
  // CreateItem marked one itself.
  manager->setWork(true);
  setField("instanceTextObj", nullptr);
  manager->CreateItem();
  frames(1);
  EXPECT_EQ(manager->textItems().size(), 1u);
  EXPECT_EQ(manager->sceneObject().children().size(), 1u);
  // A keeps the selection, so CreateItem must give up before it deselects anything.
  EXPECT_EQ(selection(), "TextManager/A");
  EXPECT_FALSE(manager->isNeedApply());
}

}  // namespace
}  // namespace zindelo
