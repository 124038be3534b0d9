/*
 * Checks which UI elements lie under a screen point and which control gets the click. The fixture
 * supplies a ready scene, the gestures tap, down, move and up, and a probe whose take() gives the
 * calls it heard as strings. Some tests put a point straight to raycastAll or isPointerOverUi;
 * others make a gesture and compare what the probe heard. Tables whose cases alter the scene or
 * leave a gesture behind call SetUp() again for each case, so that none sees the one before.
 */
#include "platform/ui/UiEventSystem.h"

#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/tween/TweenRunner.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiTestScene.h"

namespace zindelo {

// The strings repeat the method names by hand, so renaming a method means changing its string too.
ZINDELO_REGISTER(UiProbe) {
  r.operation("Clicked", &UiProbe::Clicked)
      .operation("Picked", &UiProbe::Picked)
      .operation("Toggled", &UiProbe::Toggled)
      .operation("Slid", &UiProbe::Slid)
      .operation("Chose", &UiProbe::Chose)
      .operation("Typed", &UiProbe::Typed)
      .operation("Ended", &UiProbe::Ended)
      .operation("Down", &UiProbe::Down)
      .operation("Up", &UiProbe::Up)
      .operation("Ping", &UiProbe::Ping);
}

namespace {

// Asks the hit test when the pointer goes down, as the app's editors do before taking a press.
class PressWatcher : public Component {
 public:
  std::vector<bool> overUi;

 protected:
  void tick() override {
    // Adds an entry only in the tick where the press begins, so a tap gives one entry however many
    // frames it lasts.
    if (context().service<Input>()->pointerWentDown())
      overUi.push_back(UiEventSystem::isPointerOverUi(*scene()));
  }
};

// Keeps the order of the hits, so comparing the string also checks which is topmost. No hits give
// an empty string, which the table uses for a miss.
std::string paths(const std::vector<UiHit>& hits) {
  std::string out;
  for (auto& hit : hits) out += (out.empty() ? "" : ", ") + hit.object->path();
  return out;
}

class UiEventSystemTest : public testutil::UiSceneTest {};

TEST_F(UiEventSystemTest, HitTestListsTheElementsUnderAPointTopmostFirst) {
  struct Case {
    const char* what;
    glm::vec2 point;
    const char* hits;
  };
  // The button is 400 x 120, so from its centre (-199, 59) is just inside and -201 just outside.
  // Palette points count along the content: Item0 covers 20 to 200, so 100 is on it, while 700 is
  // on Item3 but past the viewport's 600 and hits nothing.
  const Case cases[] = {
      {"a button under its caption", testutil::buttonPoint(),
       "Canvas/Button/Caption, Canvas/Button"},
      {"the button's corner (its caption fills it)", testutil::buttonPoint() + glm::vec2(-199, 59),
       "Canvas/Button/Caption, Canvas/Button"},
      {"just outside the button", testutil::buttonPoint() + glm::vec2(-201, 0), ""},
      {"a toggle whose checkmark is hidden (it is off)", testutil::togglePoint(), "Canvas/Toggle"},
      {"the slider's handle", testutil::sliderPoint(0.5f), "Canvas/Slider/Handle, Canvas/Slider"},
      {"a palette item", testutil::palettePoint(100),
       "Canvas/Palette/Viewport/Content/Item0, Canvas/Palette"},
      {"a palette item clipped by the viewport", testutil::palettePoint(700), ""},
      {"empty screen", testutil::emptyPoint(), ""},
  };
  for (const Case& c : cases) {
    auto hits = UiEventSystem::raycastAll(engine->scene(), c.point);
    EXPECT_EQ(paths(hits), c.hits) << c.what;
    // The yes-or-no query must agree with the list: over the UI exactly when there is at least one
    // hit.
    EXPECT_EQ(UiEventSystem::isPointerOverUi(engine->scene(), c.point), !hits.empty()) << c.what;
  }
}

TEST_F(UiEventSystemTest, HiddenElementsAreNotHit) {
  struct Case {
    const char* what;
    void (*hide)(SceneObject& button);
  };
  const Case cases[] = {
      {"scaled to 0",
       [](SceneObject& b) {
         b.transform().setLocalScale({0, 0, 0});
       }},
      {"scaled to 0 in x only",
       [](SceneObject& b) {
         // One zero axis is enough: the rect has no width left to hit.
         b.transform().setLocalScale({0, 1, 1});
       }},
      {"inactive", [](SceneObject& b) { b.setActive(false); }},
      {"image and caption disabled",
       [](SceneObject& b) {
         // Both have to go, since the caption fills the button and would take the hit by itself.
         b.getComponent<UiImage>()->setEnabled(false);
         b.findChild("Caption")->getComponent<UiLabel>()->setEnabled(false);
       }},
      {"image and caption no raycast target",
       [](SceneObject& b) {
         b.getComponent<UiImage>()->setRaycastTarget(false);
         b.findChild("Caption")->getComponent<UiLabel>()->setRaycastTarget(false);
       }},
      {"destroyed this frame", [](SceneObject& b) { destroy(b); }},
  };
  for (const Case& c : cases) {
    // Each case spoils the button in its own way, so the scene is built anew.
    SetUp();
    c.hide(object("Canvas/Button"));
    // No frame runs between hiding and asking, so every one of these changes must count at once,
    // even a destroy.
    EXPECT_FALSE(UiEventSystem::isPointerOverUi(engine->scene(), testutil::buttonPoint()))
        << c.what;
  }
}

TEST_F(UiEventSystemTest, AClearImageStillTakesTheHitAndAScaledElementIsHitWhereItNowIs) {
  object("Canvas/Button").getComponent<UiImage>()->setAlpha(0);
  EXPECT_TRUE(UiEventSystem::isPointerOverUi(engine->scene(), testutil::buttonPoint()));

  // Halved about its centre: 200 x 60 now.
  object("Canvas/Button").transform().setLocalScale({0.5f, 0.5f, 1});
  // Half the width is now 100, so 99 from the centre is inside and 101 outside.
  EXPECT_TRUE(
      UiEventSystem::isPointerOverUi(engine->scene(), testutil::buttonPoint() + glm::vec2(99, 0)));
  EXPECT_FALSE(
      UiEventSystem::isPointerOverUi(engine->scene(), testutil::buttonPoint() + glm::vec2(101, 0)));
}

// Two answers are checked for each case, as they can differ: a button that is sliding ignores the
// press, yet the point still counts as over the UI, so the press is not free for whatever lies
// behind.
TEST_F(UiEventSystemTest, OnlyAControlAUserCanReachTakesThePress) {
  struct Case {
    const char* what;
    void (*prepare)(Scene&, TweenRunner&);
    glm::vec2 point;
    const char* heard;  // what the probe hears of a tap there; "" for nothing
    bool overUi;        // whether the point still counts as over the UI
  };
  auto nothing = [](Scene&, TweenRunner&) {};
  const glm::vec2 button = testutil::buttonPoint(), item = testutil::palettePoint(100);
  // The button is 400 wide: centred 740 to the right its left edge is the screen's right edge.
  const glm::vec2 rightEdge{1080, button.y};
  const Case cases[] = {
      {"a plain shown button", nothing, button, "Clicked", true},
      {"inactive", [](Scene& s, TweenRunner&) { s.find("Canvas/Button")->setActive(false); },
       button, "", false},
      {"scaled to 0",
       [](Scene& s, TweenRunner&) {
         s.find("Canvas/Button")->transform().setLocalScale({0, 0, 0});
       },
       button, "", false},
      {"a parent scaled to 0",
       [](Scene& s, TweenRunner&) {
         s.find("Canvas/Palette/Viewport/Content")->transform().setLocalScale({0, 0, 0});
       },
       item, "", true},  // the palette's own image is left there
      {"wholly off the screen, touching its right edge from outside",
       [](Scene& s, TweenRunner&) {
         s.find("Canvas/Button")->transform().setLocalPosition({740, 600, 0});
       },
       rightEdge, "", false},
      {"partly off the screen, pressed where it shows",
       [](Scene& s, TweenRunner&) {
         // The centre is at 540 + 600 = 1140, so the button covers 940 to 1340 and a press at 1000
         // lands on the visible part.
         s.find("Canvas/Button")->transform().setLocalPosition({600, 600, 0});
       },
       {1000, button.y},
       "Clicked",
       true},
      {"covered by another control",
       [](Scene& s, TweenRunner&) {
         // A later sibling with the button's own place and size, so it lies on top. It has only an
         // image, and that is enough to keep the press from the button.
         SceneObject& cover = s.createObject("Cover", s.find("Canvas"));
         cover.transform().setLocalPosition({0, 600, 0});
         UiRect::on(cover).size = {400, 120};
         cover.addComponent<UiImage>();
       },
       button, "", true},
      {"sliding",
       [](Scene& s, TweenRunner& t) {
         // Takes 1 s, so it is still running when the tap comes.
         t.moveLocal(s.find("Canvas/Button")->transform(), {40, 600, 0}, 1);
       },
       button, "", true},
      {"its panel sliding",
       [](Scene& s, TweenRunner& t) {
         // The tween is on the palette, not on the item that is pressed: movement of an ancestor
         // blocks the press as well.
         t.moveLocal(s.find("Canvas/Palette")->transform(), {0, -450, 0}, 1);
       },
       item, "", true},
      {"its panel scaling",
       [](Scene& s, TweenRunner& t) {
         t.scale(s.find("Canvas/Palette")->transform(), {1.1f, 1.1f, 1}, 1);
       },
       item, "", true},
      {"its tween has finished",
       [](Scene& s, TweenRunner& t) {
         // Lands before the tap, 40 to the right, which is why the point pressed is shifted by 40.
         t.moveLocal(s.find("Canvas/Button")->transform(), {40, 600, 0}, 0.1f);
       },
       button + glm::vec2(40, 0), "Clicked", true},
      {"a tween to where it already is",
       [](Scene& s, TweenRunner& t) {
         // The button already stands at (0, 600), so the tween is running but moves nothing.
         t.moveLocal(s.find("Canvas/Button")->transform(), {0, 600, 0}, 1);
       },
       button, "Clicked", true},
      {"its caption pulsing inside it",
       [](Scene& s, TweenRunner& t) {
         // Only the control and what it sits in matter; a child that moves inside it does not make
         // it unreachable.
         t.scale(s.find("Canvas/Button/Caption")->transform(), {0.9f, 0.9f, 1}, 1);
       },
       button, "Clicked", true},
      {"fading",
       [](Scene& s, TweenRunner& t) {
         // A fade changes neither place nor size, so the button stays pressable throughout.
         t.alpha(*s.find("Canvas/Button")->getComponent<UiImage>(), 0.5f, 1);
       },
       button, "Clicked", true},
  };
  for (const Case& c : cases) {
    SetUp();
    c.prepare(engine->scene(), engine->tweens());
    // A tenth of a second: long enough for the 0.1 s tween to land, not for the 1 s ones.
    for (int frame = 0; frame < 7; ++frame) engine->runFrame();
    // Asked before the tap, so the answer describes the prepared scene and not what a click may
    // have changed.
    EXPECT_EQ(UiEventSystem::isPointerOverUi(engine->scene(), c.point), c.overUi) << c.what;
    tap(c.point);
    // Tests the first character: an empty string must become an empty list, not a list holding one
    // empty string.
    EXPECT_EQ(probe->take(),
              *c.heard ? std::vector<std::string>{c.heard} : std::vector<std::string>{})
        << c.what;
  }
}

TEST_F(UiEventSystemTest, AControlThatMovesInAnswerToItsPressStillGetsItsClick) {
  down(testutil::buttonPoint());
  // Started between press and release, so being in motion is weighed when the press is taken and
  // not again at the release. The centre stays inside the button as it shrinks.
  engine->tweens().scale(object("Canvas/Button").transform(), {0.9f, 0.9f, 1}, 1);
  up(testutil::buttonPoint());
  EXPECT_EQ(probe->take(), std::vector<std::string>{"Clicked"});
}

TEST_F(UiEventSystemTest, APointOffTheScreenHitsNothingEvenWhereARectReaches) {
  // Centred on the screen's top-right corner: three quarters of the button lie off the screen.
  object("Canvas/Button").transform().setLocalPosition({540, 960, 0});
  struct Case {
    glm::vec2 point;
    bool hit;
  };
  // The rect spans 880 to 1280 across and 1860 to 1980 up, so all five points lie inside it and
  // only the screen's bounds decide. The edge itself, (1080, 1920), still counts as on the screen.
  const Case cases[] = {
      {{1079.5f, 1919.5f}, true}, {{1080, 1920}, true},  {{1081, 1920}, false},
      {{1080, 1921}, false},      {{1100, 1950}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(!UiEventSystem::raycastAll(engine->scene(), c.point).empty(), c.hit)
        << c.point.x << ", " << c.point.y;
  }
}

TEST_F(UiEventSystemTest, APressOverUiIsReportedAsSuch) {
  auto* watcher = engine->scene().createObject("Watcher").addComponent<PressWatcher>();
  engine->runFrame();
  tap(testutil::buttonPoint());
  tap(testutil::emptyPoint());
  tap(testutil::palettePoint(100));
  // One entry per tap, in order: button, empty screen, palette.
  EXPECT_EQ(watcher->overUi, (std::vector<bool>{true, false, true}));
}

TEST_F(UiEventSystemTest, AClickNeedsThePressAndTheReleaseOnTheSameControl) {
  struct Case {
    const char* what;
    std::vector<std::pair<char, glm::vec2>> gesture;  // d(own), m(ove), u(p)
    bool clicked;
  };
  const glm::vec2 on = testutil::buttonPoint(), off = testutil::emptyPoint();
  // The wobble of (150, 40) stays within the button's half size of 200 x 60. Sliding off does not
  // cancel the press: what counts is where it began and where it is released, so coming back still
  // clicks.
  const Case cases[] = {
      {"tap", {{'d', on}, {'u', on}}, true},
      {"wobble within it",
       {{'d', on}, {'m', on + glm::vec2(150, 40)}, {'u', on + glm::vec2(150, 40)}},
       true},
      {"press, slide off, release outside", {{'d', on}, {'m', off}, {'u', off}}, false},
      {"press, slide off and back", {{'d', on}, {'m', off}, {'m', on}, {'u', on}}, true},
      {"press outside, release on it", {{'d', off}, {'m', on}, {'u', on}}, false},
  };
  for (const Case& c : cases) {
    SetUp();
    for (auto& [kind, point] : c.gesture) {
      if (kind == 'd') down(point);
      if (kind == 'm') move(point);
      if (kind == 'u') up(point);
    }
    EXPECT_EQ(probe->take(),
              c.clicked ? std::vector<std::string>{"Clicked"} : std::vector<std::string>{})
        << c.what;
  }
}

TEST_F(UiEventSystemTest, APressElsewhereDeselectsAndNoPressIsLeftHangingAfterRelease) {
  tap(testutil::fieldPoint());
  // Compared by address, so it must be the field object itself and not a child of it. The
  // selection outlives the release, while the pressed object is cleared by it.
  EXPECT_EQ(engine->scene().findComponent<UiEventSystem>()->selectedObject(),
            &object("Canvas/Field"));
  EXPECT_EQ(engine->scene().findComponent<UiEventSystem>()->pressedObject(), nullptr);
  tap(testutil::emptyPoint());
  EXPECT_EQ(engine->scene().findComponent<UiEventSystem>()->selectedObject(), nullptr);
}

TEST_F(UiEventSystemTest, OnlyOneEventSystemDispatches) {
  // A second canvas brings no second event system; a second one added by hand stays idle.
  engine->scene().createObject("Other").addComponent<Canvas>();
  engine->scene().createObject("Extra").addComponent<UiEventSystem>();
  engine->runFrame();
  tap(testutil::buttonPoint());
  // If both event systems handled the tap, the probe would hear the click twice.
  EXPECT_EQ(probe->take(), std::vector<std::string>{"Clicked"});
  int systems = 0;
  // Counts the scene's own system and the one added by hand. One brought in by the second canvas
  // would make it three.
  engine->scene().forEachObject(
      [&](SceneObject& o) { systems += o.getComponent<UiEventSystem>() ? 1 : 0; });
  EXPECT_EQ(systems, 2);
}

}  // namespace
}  // namespace zindelo
