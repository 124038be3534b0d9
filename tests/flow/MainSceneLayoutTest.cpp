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

#include "platform/core/JsonFile.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneFile.h"
#include "platform/core/SceneObject.h"
#include "platform/core/SimulatedClock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiToggle.h"

namespace zindelo {
namespace {

constexpr const char* kBottomDock = "Canvas/BottomDock/";
constexpr const char* kSideDock = "Canvas/Overlay/SideDock/";
constexpr float kPixelSlack = 0.5f;

const glm::vec3 kShown{0, 0, 0};
const glm::vec3 kBottomHidden{0, -150, 0};
const glm::vec3 kSideHidden{250, 0, 0};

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

// A component, or a binding to an operation ("Path#Type"), that this build
// cannot load yet: its type, one of its fields or the operation is missing.
bool unsupported(const Json& value) {
  if (!value.is_object()) return false;
  if (value.contains("type") && value["type"].is_string()) {
    const ComponentType* type = Registry::instance().find(value["type"]);
    if (!type) return true;
    const Json fields = value.value("fields", Json::object());
    for (const auto& [name, _] : fields.items()) {
      if (!type->field(name) && !type->property(name)) return true;
    }
    return false;
  }
  if (!value.contains("target") || !value["target"].is_string()) return false;
  const std::string target = value["target"];
  const auto hash = target.find('#');
  if (hash == std::string::npos) return false;
  const ComponentType* type = Registry::instance().find(target.substr(hash + 1));
  return !type || !type->hasOperation(value.value("operation", std::string()));
}

// Layout is a matter of rects and transforms alone, so what this build cannot
// load is left out rather than failing the load.
void dropUnregistered(Json& value) {
  if (value.is_array()) {
    value.erase(std::remove_if(value.begin(), value.end(), unsupported), value.end());
  }
  if (value.is_structured()) {
    for (Json& child : value) dropUnregistered(child);
  }
}

std::unique_ptr<Engine> openMainScene(glm::ivec2 screen) {
  auto engine = std::make_unique<Engine>(std::make_unique<SimulatedClock>(60.0),
                                         EngineSettings{AppPaths(), screen});
  Result<Json> file = JsonFile::read(engine->assets().root() / "scenes/main.json");
  EXPECT_TRUE(file.ok()) << file.error();
  if (!file.ok()) return nullptr;
  dropUnregistered(*file);
  SceneFileResult loaded = SceneFile::parse(file->dump(), "main.json", engine->assets());
  EXPECT_TRUE(loaded.ok()) << loaded.errorText();
  if (!loaded.ok()) return nullptr;
  auto roots = std::make_shared<SceneFileResult>(std::move(loaded));
  engine->scenes().addBuiltIn("main", [roots](Scene& scene) {
    for (auto& root : roots->roots) scene.adopt(std::move(root));
  });
  engine->scenes().load("main");
  engine->runFrame();
  return engine;
}

SceneObject& objectAt(Engine& engine, const std::string& path) {
  SceneObject* object = engine.scene().find(path);
  if (!object) throw std::runtime_error("no scene object at " + path);
  return *object;
}

// Buttons and the share preview hide by scaling to nothing; measured here
// scaled in, as the flow shows them.
void scaleEverythingIn(SceneObject& object) {
  if (object.transform().localScale() == glm::vec3(0)) object.transform().setLocalScale({1, 1, 1});
  for (auto& child : object.children()) scaleEverythingIn(*child);
}

struct Box {
  std::string path;
  glm::vec2 min, max;
};

void collectBoxes(SceneObject& object, const std::string& path, std::vector<Box>& boxes) {
  if (auto* rect = object.getComponent<UiRect>()) {
    if (auto node = rect->geometry()) {
      auto corners = node->screenCorners(node->min, node->max);
      Box box{path, corners[0], corners[0]};
      for (glm::vec2 corner : corners) {
        box.min = glm::min(box.min, corner);
        box.max = glm::max(box.max, corner);
      }
      boxes.push_back(box);
    }
  }
  for (auto& child : object.children()) {
    collectBoxes(*child, path + "/" + child->name(), boxes);
  }
}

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

bool outside(const Box& box, glm::vec2 screen) {
  return box.max.x <= kPixelSlack || box.max.y <= kPixelSlack ||
         box.min.x >= screen.x - kPixelSlack || box.min.y >= screen.y - kPixelSlack;
}

class MainSceneLayoutTest : public ::testing::TestWithParam<glm::ivec2> {
 protected:
  void SetUp() override {
    Log::setEcho(false);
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
  ASSERT_TRUE(dimMask.getComponent<UiImage>());
  EXPECT_EQ(dimMask.getComponent<UiImage>()->alpha(), 0);
  EXPECT_FALSE(objectAt(*engine_, "MainPlane/PhotoMask").activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Screens, MainSceneLayoutTest,
                         ::testing::Values(glm::ivec2{1080, 1920}, glm::ivec2{540, 960},
                                           glm::ivec2{1080, 1600}),
                         [](const ::testing::TestParamInfo<glm::ivec2>& info) {
                           return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

}  // namespace
}  // namespace zindelo
