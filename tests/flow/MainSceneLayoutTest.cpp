// The main scene (assets/scenes/main.json) on screens of the reference shape,
// of half its size and of a wider one: every panel the flow slides lies inside
// the screen at its shown place and entirely outside it at its hidden place,
// children included; and the scene starts in the filter menu's layout.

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
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiScrollView.h"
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

// 1080 x 1600 has a width of 0.675 of its height against 0.5625 for the other two, so it shows
// whether the docks hold when the shape changes and not just the size.
INSTANTIATE_TEST_SUITE_P(Screens, MainSceneLayoutTest,
                         ::testing::Values(glm::ivec2{1080, 1920}, glm::ivec2{540, 960},
                                           glm::ivec2{1080, 1600}),
                         [](const ::testing::TestParamInfo<glm::ivec2>& info) {
                           // Gives names such as 540x960. googletest allows letters, digits and
                           // underscores in them, hence the plain x between the numbers.
                           return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

}  // namespace
}  // namespace zindelo
