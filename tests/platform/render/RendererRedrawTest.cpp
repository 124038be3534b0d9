// A frame that changes nothing is not drawn; one that changes anything a
// pixel depends on is, so a skipped frame never shows stale pixels. Each
// case runs the same scene on two hosts, one skipping unchanged frames and
// one redrawing every frame, and compares their screens frame by frame.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/SceneFile.h"
#include "platform/gui/Gui.h"
#include "platform/gui/GuiTestSupport.h"
#include "platform/render/RenderTestScene.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiInputField.h"
#include "platform/ui/UiLabel.h"

namespace zindelo {
namespace {

constexpr glm::ivec2 kScreen{216, 384};

// A canvas with a label and a text field over a textured quad.
const char* kCanvas = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Label", "position": [0, 500, 0], "components": [
      {"type": "UiRect", "fields": {"size": [1000, 300]}},
      {"type": "UiLabel", "fields": {"text": "Hi", "fontSize": 200, "color": [1, 1, 0]}}]},
    {"name": "Field", "position": [0, -500, 0], "components": [
      {"type": "UiRect", "fields": {"size": [800, 300]}},
      {"type": "UiImage"},
      {"type": "UiInputField", "fields": {"textLabel": "Canvas/Field/Text"}}],
     "children": [
      {"name": "Text", "components": [
        {"type": "UiRect", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [-40, 0]}},
        {"type": "UiLabel", "fields": {"fontSize": 200, "alignment": "MiddleLeft",
                                       "color": [0, 0, 0]}}]}]}]}
]})";

struct Wall {
  std::unique_ptr<HeadlessHost> host;
  std::shared_ptr<Texture> picture;
  std::shared_ptr<Material> material;
  SceneObject* quad = nullptr;
  UiLabel* label = nullptr;
  UiInputField* field = nullptr;
  bool guiShown = false;
  testutil::ChangeHook* hook = nullptr;

  Renderer& renderer() { return *host->engine().renderer(); }
};

std::unique_ptr<Wall> makeWall() {
  auto wall = std::make_unique<Wall>();
  wall->host = testutil::makeRenderHost(kScreen);
  if (!wall->host->rendering()) return wall;
  Engine& engine = wall->host->engine();
  Scene& scene = engine.scene();
  testutil::addMainCamera(scene, 5, {0.2f, 0.2f, 0.2f, 1});
  wall->picture = testutil::quartersTexture(8, 8);
  wall->material = engine.assets().load<Material>("materials/unlit")->clone();
  wall->material->setMainTexture(wall->picture);
  wall->quad =
      &testutil::addQuad(scene, "Quad", wall->material, {0, 0, 0}, {4, 4, 1}).sceneObject();
  SceneFileResult ui = SceneFile::parse(kCanvas, "canvas.json", engine.assets());
  EXPECT_TRUE(ui.ok()) << ui.errorText();
  for (auto& root : ui.roots) scene.adopt(std::move(root));
  wall->label = scene.find("Canvas/Label")->getComponent<UiLabel>();
  wall->field = scene.find("Canvas/Field")->getComponent<UiInputField>();
  wall->hook = scene.createObject("Hook").addComponent<testutil::ChangeHook>();
  Wall* shown = wall.get();
  testutil::addGuiProbe(scene, [shown] {
    if (!shown->guiShown) return;
    Gui::beginArea({0, 0, 100, 60});
    Gui::label("GUI");
    Gui::endArea();
  });
  return wall;
}

struct Change {
  std::string name;
  std::function<void(Wall&)> apply;
  int frames = 1;  // run after the change, each compared
};

bool samePixels(const Image& a, const Image& b) {
  return a.width == b.width && a.height == b.height && a.pixels == b.pixels;
}

class RendererRedrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    skipping = makeWall();
    if (!skipping->host->rendering()) GTEST_SKIP() << "no GL context";
    always = makeWall();
    always->renderer().setAlwaysRedraw(true);
    for (int i = 0; i < 3; ++i) runBoth();
  }

  void runBoth() {
    skipping->host->runFrame();
    always->host->runFrame();
  }

  std::unique_ptr<Wall> skipping;
  std::unique_ptr<Wall> always;
};

TEST_F(RendererRedrawTest, AnUnchangedFrameIssuesNoDrawAndKeepsItsPixels) {
  Image before = skipping->host->readScreen();
  std::uint64_t draws = skipping->renderer().drawCount();
  for (int i = 0; i < 5; ++i) {
    runBoth();
    EXPECT_FALSE(skipping->renderer().screenChanged());
  }
  EXPECT_EQ(skipping->renderer().drawCount(), draws);
  EXPECT_TRUE(samePixels(skipping->host->readScreen(), before));
  EXPECT_TRUE(samePixels(always->host->readScreen(), before));
  EXPECT_TRUE(always->renderer().screenChanged());
}

TEST_F(RendererRedrawTest, EveryKindOfChangeIsDrawnAndNothingStaleRemains) {
  const std::vector<Change> changes = {
      {"a texture's pixels",
       [](Wall& w) {
         w.picture->setPixel(0, 0, {1, 0, 1, 1});
         w.picture->apply();
       }},
      {"a picture uploaded straight to the GPU",
       [](Wall& w) {
         std::vector<std::uint8_t> grey(8 * 8 * 3, 128);
         w.picture->uploadDirect(grey.data(), 8, 8, 3);
       }},
      {"a texture's sampling", [](Wall& w) { w.picture->setFilterMode(FilterMode::Bilinear); }},
      {"a material's colour",
       [](Wall& w) {
         w.material->setColor({0.5f, 1, 1, 1});
       }},
      {"a material's texture", [](Wall& w) { w.material->setMainTexture(nullptr); }},
      {"a transform",
       [](Wall& w) {
         w.quad->transform().setPosition({1, 0.5f, 0});
       }},
      {"an object turned off", [](Wall& w) { w.quad->setActive(false); }},
      {"a label's text", [](Wall& w) { w.label->setText("Ho"); }},
      {"a label's colour",
       [](Wall& w) {
         w.label->setColor({0, 1, 1, 1});
       }},
      {"a caret blinking", [](Wall& w) { w.field->ActivateInputField(); }, 90},
      {"a GUI pass drawing", [](Wall& w) { w.guiShown = true; }},
      {"a screen resize",
       [](Wall& w) {
         w.host->engine().setScreenSize({200, 360});
       }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    SetUp();
    Image before = skipping->host->readScreen();
    for (Wall* wall : {skipping.get(), always.get()})
      wall->hook->next = [&change, wall] { change.apply(*wall); };
    bool shown = false;
    for (int frame = 0; frame < change.frames; ++frame) {
      runBoth();
      Image skipped = skipping->host->readScreen(), drawn = always->host->readScreen();
      ASSERT_TRUE(samePixels(skipped, drawn)) << "frame " << frame;
      shown = shown || !samePixels(skipped, before);
    }
    EXPECT_TRUE(shown) << "the change does not show";
  }
}

TEST_F(RendererRedrawTest, AGuiPassThatStopsDrawingLeavesNothingBehind) {
  skipping->guiShown = always->guiShown = true;
  runBoth();
  runBoth();
  skipping->guiShown = always->guiShown = false;
  runBoth();
  EXPECT_TRUE(samePixels(skipping->host->readScreen(), always->host->readScreen()));
  std::uint64_t draws = skipping->renderer().drawCount();
  runBoth();
  EXPECT_EQ(skipping->renderer().drawCount(), draws) << "the GUI's absence is drawn once";
}

}  // namespace
}  // namespace zindelo
