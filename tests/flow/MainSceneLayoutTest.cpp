// The main scene (assets/scenes/main.json) on screens of every shape, from
// 9:21 portrait to 21:9 landscape and from 360 x 640 to 3840 x 2160: every
// panel the flow slides lies inside the screen at its shown place and
// entirely outside it at its hidden place, children included; every control of
// a shown panel takes a press at its centre; a screen that turns, after a storm
// of sizes, lays the scene out as one opened at the new shape; and the scene
// starts in the filter menu's layout.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/SimulatedClock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiDropdown.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiInputField.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiToggle.h"

namespace zindelo {
namespace {

constexpr const char* kBottomDock = "Canvas/BottomDock/";
constexpr const char* kSideDock = "Canvas/Overlay/SideDock/";
// Half a pixel is allowed for rounding at the screen's edges, both for lying inside and for lying
// outside.
constexpr float kPixelSlack = 0.5f;

// Local positions, relative to the panel's parent: a bottom panel hides by moving down 150, a side
// panel by moving right 250.
const glm::vec3 kShown{0, 0, 0};
const glm::vec3 kBottomHidden{0, -150, 0};
const glm::vec3 kSideHidden{250, 0, 0};

// atStart is kept apart from hidden because PageModePanel begins shown while the other panels
// begin at their hidden place.
struct Panel {
  std::string path;
  glm::vec3 hidden;
  glm::vec3 atStart;
};

const std::vector<Panel>& panels() {
  static const std::vector<Panel> all = {
      {std::string(kBottomDock) + "PageModePanel", kBottomHidden, kShown},
      {std::string(kBottomDock) + "MediaPanel", kBottomHidden, kBottomHidden},
      {std::string(kBottomDock) + "DecoratePanel", kBottomHidden, kBottomHidden},
      {std::string(kBottomDock) + "StickerPalette", kBottomHidden, kBottomHidden},
      {std::string(kBottomDock) + "FramePalette", kBottomHidden, kBottomHidden},
      {std::string(kBottomDock) + "TextPanel", kBottomHidden, kBottomHidden},
      {std::string(kSideDock) + "TipWindow", kSideHidden, kSideHidden},
      {std::string(kSideDock) + "SharePanel", kSideHidden, kSideHidden},
  };
  return all;
}

std::unique_ptr<Engine> openMainScene(glm::ivec2 screen) {
  // The simulated clock runs at 60 frames a second whatever the machine's speed. No host is
  // needed, since the tests measure rects and draw nothing themselves.
  auto engine = std::make_unique<Engine>(std::make_unique<SimulatedClock>(60.0),
                                         EngineSettings{AppPaths(), screen});
  engine->scenes().load("main");
  engine->runFrame();
  return engine;
}

// Throws instead of returning null, so a renamed object ends the test with its path in the
// message.
SceneObject& objectAt(Engine& engine, const std::string& path) {
  SceneObject* object = engine.scene().find(path);
  if (!object) throw std::runtime_error("no scene object at " + path);
  return *object;
}

// Buttons and the share preview hide by scaling to nothing; measured here
// scaled in, as the flow shows them.
void scaleEverythingIn(SceneObject& object) {
  // Exactly zero counts as hidden; other scales belong to the layout and stay as they are.
  if (object.transform().localScale() == glm::vec3(0)) object.transform().setLocalScale({1, 1, 1});
  for (auto& child : object.children()) scaleEverythingIn(*child);
}

struct Box {
  std::string path;
  glm::vec2 min, max;
};

// A scroll view's content is cut off at its viewport: the viewport stands for all of it.
void collectBoxes(SceneObject& object, const std::string& path, std::vector<Box>& boxes,
                  bool descend = true) {
  if (auto* rect = object.getComponent<UiRect>()) {
    // A rect without geometry adds no box, but its children are still visited.
    if (auto node = rect->geometry()) {
      auto corners = node->screenCorners(node->min, node->max);
      Box box{path, corners[0], corners[0]};
      // Starts from the first corner and widens to the others, so a turned or flipped rect still
      // gives the smallest upright box around it.
      for (glm::vec2 corner : corners) {
        box.min = glm::min(box.min, corner);
        box.max = glm::max(box.max, corner);
      }
      boxes.push_back(box);
    }
  }
  if (!descend) return;
  // The scroll view's direct children still get a box, but with descend off the walk stops there
  // and leaves out what lies below them.
  bool scrolls = object.getComponent<UiScrollView>() != nullptr;
  for (auto& child : object.children()) {
    collectBoxes(*child, path + "/" + child->name(), boxes, !scrolls);
  }
}

// Moves and scales the panel in the live scene and leaves it so. No frame runs before the
// measuring, so the flow has no chance to move it back.
std::vector<Box> boxesAt(Engine& engine, const Panel& panel, glm::vec3 place) {
  SceneObject& object = objectAt(engine, panel.path);
  scaleEverythingIn(object);
  object.transform().setLocalPosition(place);
  std::vector<Box> boxes;
  collectBoxes(object, panel.path, boxes);
  return boxes;
}

bool isControl(const SceneObject& object) {
  return object.getComponent<UiButton>() || object.getComponent<UiToggle>() ||
         object.getComponent<UiSlider>() || object.getComponent<UiDropdown>() ||
         object.getComponent<UiInputField>();
}

// The centre of every control under `object` that a user can see (not scaled to nothing): one
// inside a scroll view
// counts where its centre lies inside the view, as scrolling brings the others there.
void collectControls(SceneObject& object, std::vector<std::pair<SceneObject*, glm::vec2>>& found,
                     std::optional<Box> view = std::nullopt) {
  auto* rect = object.getComponent<UiRect>();
  auto node = rect ? rect->geometry() : std::nullopt;
  if (node && !node->degenerate() && isControl(object)) {
    glm::vec2 centre = node->screenCenter();
    bool seen = !view || (glm::all(glm::greaterThanEqual(centre, view->min)) &&
                          glm::all(glm::lessThanEqual(centre, view->max)));
    if (seen) found.emplace_back(&object, centre);
  }
  if (node && object.getComponent<UiScrollView>()) {
    auto corners = node->screenCorners(node->min, node->max);
    view = Box{object.path(), glm::min(corners[0], corners[2]), glm::max(corners[0], corners[2])};
  }
  for (auto& child : object.children()) collectControls(*child, found, view);
}

bool inside(const Box& box, glm::vec2 screen) {
  return box.min.x >= -kPixelSlack && box.min.y >= -kPixelSlack &&
         box.max.x <= screen.x + kPixelSlack && box.max.y <= screen.y + kPixelSlack;
}

// Being past one edge is enough. On a screen 1080 wide, a box starting at x = 1079.6 counts as
// outside; one starting at 1079 does not, unless it clears another edge.
bool outside(const Box& box, glm::vec2 screen) {
  return box.max.x <= kPixelSlack || box.max.y <= kPixelSlack ||
         box.min.x >= screen.x - kPixelSlack || box.min.y >= screen.y - kPixelSlack;
}

class MainSceneLayoutTest : public ::testing::TestWithParam<glm::ivec2> {
 protected:
  void SetUp() override {
    Log::setEcho(false);
    // googletest makes a new fixture for each test, so a panel moved or scaled by one test is back
    // in place for the next, and the start layout is read from an untouched scene.
    engine_ = openMainScene(GetParam());
    Log::setEcho(true);
    ASSERT_TRUE(engine_);
  }

  std::unique_ptr<Engine> engine_;
};

TEST_P(MainSceneLayoutTest, ShownPanelsLieInsideTheScreen) {
  const glm::vec2 screen = GetParam();
  for (const Panel& panel : panels()) {
    std::vector<Box> boxes = boxesAt(*engine_, panel, kShown);
    // Without this, a panel with no rects would pass both placement tests, since their loops would
    // have nothing to check.
    ASSERT_FALSE(boxes.empty()) << panel.path << " has no UI rect";
    for (const Box& box : boxes) {
      EXPECT_TRUE(inside(box, screen))
          << box.path << " reaches out of the screen, from (" << box.min.x << ", " << box.min.y
          << ") to (" << box.max.x << ", " << box.max.y << ")";
    }
  }
}

TEST_P(MainSceneLayoutTest, HiddenPanelsLieEntirelyOutsideTheScreen) {
  const glm::vec2 screen = GetParam();
  for (const Panel& panel : panels()) {
    for (const Box& box : boxesAt(*engine_, panel, panel.hidden)) {
      EXPECT_TRUE(outside(box, screen))
          << box.path << " still shows, from (" << box.min.x << ", " << box.min.y << ") to ("
          << box.max.x << ", " << box.max.y << ")";
    }
  }
}

// The three shutters take one place; the flow shows one of them at a time.
const char* const kShutters[] = {"PhotoBtn", "VideoBtn", "StopRecordingBtn"};

TEST_P(MainSceneLayoutTest, EveryControlOfAShownPanelTakesAPressAtItsCentre) {
  const glm::vec2 screen = GetParam();
  const std::string media = std::string(kBottomDock) + "MediaPanel";
  for (const Panel& shown : panels()) {
    // One panel in view at a time, as the flow shows them.
    for (const Panel& other : panels()) {
      objectAt(*engine_, other.path)
          .transform()
          .setLocalPosition(&other == &shown ? kShown : other.hidden);
    }
    SceneObject& panel = objectAt(*engine_, shown.path);
    scaleEverythingIn(panel);
    // The top bar's buttons of the mode: the camera's in the filter menu and the preview, the
    // photo's while it is decorated; under a side window it lies behind the dimming mask.
    bool side = shown.path.find(kSideDock) == 0;
    bool camera = shown.path == media || shown.path.find("PageModePanel") != std::string::npos;
    const std::pair<const char*, bool> bar[] = {{"Canvas/TopBar/BackBtn", !side && !camera},
                                                {"Canvas/TopBar/ShareBtn", !side && !camera},
                                                {"Canvas/TopBar/SwitchCameraBtn", camera}};
    for (const char* shutter : kShutters) {
      if (shown.path != media && shutter != kShutters[0]) break;
      for (const char* other : kShutters) {
        objectAt(*engine_, media + "/Card/" + other)
            .transform()
            .setLocalScale(glm::vec3(other == shutter ? 1.0f : 0.0f));
      }
      std::vector<std::pair<SceneObject*, glm::vec2>> controls;
      collectControls(panel, controls);
      for (auto& [path, inView] : bar) {
        SceneObject& button = objectAt(*engine_, path);
        button.transform().setLocalScale(glm::vec3(inView ? 1.0f : 0.0f));
        if (inView) collectControls(button, controls);
      }
      ASSERT_FALSE(controls.empty()) << shown.path;
      for (auto& [control, centre] : controls) {
        ASSERT_TRUE(glm::all(glm::greaterThanEqual(centre, glm::vec2(0))) &&
                    glm::all(glm::lessThan(centre, screen)))
            << control->path() << " has its centre off the screen";
        auto hits = UiEventSystem::raycastAll(engine_->scene(), centre);
        ASSERT_FALSE(hits.empty()) << control->path() << " takes no press";
        SceneObject* top = hits.front().object;
        EXPECT_TRUE(top == control || top->isDescendantOf(*control))
            << control->path() << " is covered by " << top->path() << " with " << shown.path
            << " shown";
      }
    }
  }
}

TEST_P(MainSceneLayoutTest, ATurnedScreenLaysTheSceneOutAsOneOpenedAtThatShape) {
  const glm::ivec2 turned{GetParam().y, GetParam().x};
  // A storm of sizes first, a frame after some of them, as a window dragged about gives.
  for (int i = 0; i < 100; ++i) {
    engine_->setScreenSize(i % 10 == 3 ? glm::ivec2{1, 1}
                                       : glm::ivec2{320 + 37 * i, 1400 - 11 * i});
    if (i % 4 == 0) engine_->runFrame();
  }
  engine_->setScreenSize(turned);
  engine_->runFrame();
  Log::setEcho(false);
  auto fresh = openMainScene(turned);
  Log::setEcho(true);
  for (const Panel& panel : panels()) {
    std::vector<Box> boxes = boxesAt(*engine_, panel, kShown);
    std::vector<Box> expected = boxesAt(*fresh, panel, kShown);
    ASSERT_EQ(boxes.size(), expected.size()) << panel.path;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      EXPECT_NEAR(glm::distance(boxes[i].min, expected[i].min), 0, kPixelSlack) << boxes[i].path;
      EXPECT_NEAR(glm::distance(boxes[i].max, expected[i].max), 0, kPixelSlack) << boxes[i].path;
    }
  }
}

TEST_P(MainSceneLayoutTest, StartsInTheFilterMenuLayout) {
  for (const Panel& panel : panels()) {
    EXPECT_EQ(objectAt(*engine_, panel.path).transform().localPosition(), panel.atStart)
        << panel.path;
  }

  const std::string media = std::string(kBottomDock) + "MediaPanel/Card/";
  auto* toggle = objectAt(*engine_, media + "MediaToggle").getComponent<UiToggle>();
  ASSERT_TRUE(toggle);
  ASSERT_TRUE(toggle->isOn()) << "the flow starts taking photos";
  struct Scaled {
    std::string path;
    float scale;
  };
  // A scale of 0 means hidden and 1 shown. As the flow starts on photos, PhotoBtn is in and the
  // two video buttons are out.
  const Scaled buttons[] = {
      {"Canvas/TopBar/BackBtn", 0},
      {"Canvas/TopBar/ShareBtn", 0},
      {"Canvas/TopBar/SwitchCameraBtn", 1},
      {media + "PhotoBtn", 1},
      {media + "VideoBtn", 0},
      {media + "StopRecordingBtn", 0},
  };
  for (const Scaled& button : buttons) {
    EXPECT_EQ(objectAt(*engine_, button.path).transform().localScale(), glm::vec3(button.scale))
        << button.path;
  }

  SceneObject& dimMask = objectAt(*engine_, "Canvas/Overlay/DimMask");
  EXPECT_FALSE(dimMask.activeSelf());
  // Ends the test here if the image is gone, before the next line uses the pointer.
  ASSERT_TRUE(dimMask.getComponent<UiImage>());
  // The mask is transparent as well as inactive, so switching it on does not by itself darken the
  // screen.
  EXPECT_EQ(dimMask.getComponent<UiImage>()->alpha(), 0);
  EXPECT_FALSE(objectAt(*engine_, "PhotoMask").activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Screens, MainSceneLayoutTest,
                         ::testing::Values(
                             // portrait: the reference, a window, a phone, tall and near-square
                             glm::ivec2{1080, 1920}, glm::ivec2{540, 960}, glm::ivec2{720, 1280},
                             glm::ivec2{360, 640}, glm::ivec2{1080, 2520}, glm::ivec2{1080, 1600},
                             glm::ivec2{1000, 1100}, glm::ivec2{1000, 1000},
                             // landscape: desktops from 4:3 to 21:9, small to 4K
                             glm::ivec2{1920, 1080}, glm::ivec2{1366, 768}, glm::ivec2{1280, 720},
                             glm::ivec2{2560, 1080}, glm::ivec2{1440, 1080}, glm::ivec2{640, 360},
                             glm::ivec2{3840, 2160}, glm::ivec2{2520, 1080}),
                         [](const ::testing::TestParamInfo<glm::ivec2>& info) {
                           return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

}  // namespace
}  // namespace zindelo
