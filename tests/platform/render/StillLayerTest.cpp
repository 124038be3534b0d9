// A camera pass keeps the colour its unchanged leading draw items leave and
// draws only what follows them: the screen is the one a pass drawn whole
// gives, and the kept items are not drawn again.

#include "platform/render/StillLayer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/CameraPass.h"
#include "platform/render/EffectCache.h"
#include "platform/render/PictureClock.h"
#include "platform/render/RenderTestScene.h"
#include "platform/render/Renderer.h"

namespace zindelo {
namespace {

constexpr glm::ivec2 kScreen{96, 160};

// A photo under three half-transparent quads, overlapping, on a camera without depth.
struct Stack {
  std::unique_ptr<HeadlessHost> host;
  Camera* camera = nullptr;
  std::shared_ptr<Texture> picture;
  std::vector<SceneObject*> quads;  // in drawing order: the photo first
  testutil::ChangeHook* hook = nullptr;

  Engine& engine() { return host->engine(); }
  Renderer& renderer() { return *engine().renderer(); }
  // Colour and alpha: a layer copied back must keep the alpha the screen would hold.
  std::vector<std::uint8_t> screenRgba() {
    glm::ivec2 size = renderer().screenSize();
    Texture read(size.x, size.y, TextureFormat::RGBA32, "read");
    renderer().readPixels({0, 0, size.x, size.y}, read);
    return read.pixels().pixels;
  }
};

std::unique_ptr<Stack> makeStack(bool keepStillLayers) {
  auto stack = std::make_unique<Stack>();
  stack->host = testutil::makeRenderHost(kScreen);
  if (!stack->host->rendering()) return stack;
  Engine& engine = stack->engine();
  Scene& scene = engine.scene();
  stack->camera = &testutil::addMainCamera(scene, 5, {0.2f, 0.3f, 0.4f, 0.5f});
  stack->camera->depthBuffer = false;
  stack->renderer().setAlwaysRedraw(true);  // a still frame is drawn too, from the layer
  stack->renderer().setKeepStillLayers(keepStillLayers);
  stack->hook = scene.createObject("Hook").addComponent<testutil::ChangeHook>();
  stack->picture = testutil::quartersTexture(8, 8);
  auto photo = engine.assets().load<Material>("materials/unlit")->clone();
  photo->setMainTexture(stack->picture);
  stack->quads.push_back(
      &testutil::addQuad(scene, "Photo", photo, {0, 0, 3}, {5, 8, 1}).sceneObject());
  const Color tints[] = {{1, 0, 0, 0.5f}, {0, 1, 0, 0.4f}, {1, 1, 0, 0.7f}};
  for (int n = 0; n < 3; ++n) {
    auto tint = engine.assets().load<Material>("materials/unlit")->clone();
    tint->setColor(tints[n]);
    tint->setTransparent(true);
    glm::vec3 at{-1.0f + static_cast<float>(n), -1.5f + 1.5f * static_cast<float>(n),
                 2 - 0.5f * static_cast<float>(n)};
    stack->quads.push_back(
        &testutil::addQuad(scene, "Tint " + std::to_string(n), tint, at, {3, 3, 1}).sceneObject());
  }
  return stack;
}

void moveAcross(SceneObject& quad, float x) {
  glm::vec3 at = quad.transform().position();
  quad.transform().setPosition({x, at.y, at.z});
}

struct Change {
  std::string name;
  std::function<void(Stack&, int frame)> apply;  // before each frame
};

TEST(StillLayerTest, TheScreenIsTheOneAPassDrawnWholeGives) {
  const Change changes[] = {
      {"nothing", [](Stack&, int) {}},
      {"the middle tint moving",
       [](Stack& s, int frame) { moveAcross(*s.quads[2], 0.3f * static_cast<float>(frame)); }},
      {"the top tint moving now and then",
       [](Stack& s, int frame) {
         if (frame % 3 == 0) moveAcross(*s.quads[3], 0.2f * static_cast<float>(frame));
       }},
      {"the photo's picture changing",
       [](Stack& s, int frame) {
         if (frame != 4) return;
         s.picture->setPixel(0, 0, {1, 0, 1, 1});
         s.picture->apply();
       }},
      {"an effect that reads time under the tints, its picture new every other frame",
       [](Stack& s, int frame) {
         if (frame == 0) {
           auto film = s.engine().assets().load<Material>("materials/filter_old_film")->clone();
           film->setMainTexture(s.picture);
           s.quads[0]->getComponent<MeshRenderer>()->setSharedMaterial(film);
         }
         if (frame % 2 == 0) {
           s.picture->setPixels(s.picture->pixels());
           s.picture->apply();
         }
       }},
      {"the photo over the whole view, no clear, a tint moving",
       [](Stack& s, int frame) {
         if (frame == 0) {
           s.quads[0]->transform().setLocalScale({12, 12, 1});
           s.camera->clearFlags = ClearFlags::Nothing;
         }
         moveAcross(*s.quads[3], 0.2f * static_cast<float>(frame));
       }},
      {"the camera turning off its clear",
       [](Stack& s, int frame) {
         if (frame == 4) s.camera->clearFlags = ClearFlags::Nothing;
       }},
      {"a screen resize",
       [](Stack& s, int frame) {
         if (frame == 4) s.engine().setScreenSize({80, 120});
       }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    auto kept = makeStack(true);
    if (!kept->host->rendering()) GTEST_SKIP() << "no GL context";
    auto whole = makeStack(false);
    for (int frame = 0; frame < 10; ++frame) {
      std::vector<std::vector<std::uint8_t>> shown;
      for (Stack* stack : {kept.get(), whole.get()}) {
        stack->hook->next = [&change, stack, frame] { change.apply(*stack, frame); };
        stack->host->runFrame();
        shown.push_back(stack->screenRgba());  // with this host's GL context current
      }
      ASSERT_EQ(shown[0], shown[1]) << "frame " << frame;
    }
  }
}

// Draws the stack's main camera pass as the renderer would, frame by frame, with one layer.
struct PassRun {
  Stack& stack;
  StillLayer layer;
  EffectCache effects;
  PictureClock pictures;
  Texture white{1, 1, TextureFormat::RGBA32, "white"};

  int draw(std::uint64_t frame) {
    CameraPass pass(*stack.camera, stack.renderer().screen(), 0, pictures);
    return pass.draw(effects, white, &layer, frame);
  }
};

TEST(StillLayerTest, OnlyTheItemsFromTheFirstChangedOneOnAreDrawnAgain) {
  struct Case {
    const char* name;
    int moving;                // the quad moved every frame, -1 for none
    std::vector<int> drawn;    // by each drawing
    int drawingsPerFrame = 1;  // 2: a layer on top redraws the frame beneath it
  };
  const Case cases[] = {
      // The first frame has nothing to compare with; the second keeps what stayed.
      {"still", -1, {4, 4, 0, 0, 0}},
      {"the top tint moving", 3, {4, 4, 1, 1, 1}},
      {"the middle tint moving", 2, {4, 4, 2, 2, 2}},
      {"the photo moving", 0, {4, 4, 4, 4, 4}},
      // A frame drawn again is not a frame that stayed the same.
      {"the top tint moving, each frame drawn twice", 3, {4, 4, 4, 1, 1, 1}, 2},
      {"the photo moving, each frame drawn twice", 0, {4, 4, 4, 4, 4, 4}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto stack = makeStack(true);
    if (!stack->host->rendering()) GTEST_SKIP() << "no GL context";
    PassRun run{*stack};
    std::vector<int> drawn;
    for (std::size_t frame = 1; drawn.size() < c.drawn.size(); ++frame) {
      if (c.moving >= 0) moveAcross(*stack->quads[c.moving], 0.1f * static_cast<float>(frame));
      for (int i = 0; i < c.drawingsPerFrame; ++i) drawn.push_back(run.draw(frame));
    }
    EXPECT_EQ(drawn, c.drawn);
    EXPECT_EQ(run.layer.holdsLayer(), c.moving != 0);
  }
}

TEST(StillLayerTest, APassWithADepthBufferIsDrawnWhole) {
  auto stack = makeStack(true);
  if (!stack->host->rendering()) GTEST_SKIP() << "no GL context";
  stack->camera->depthBuffer = true;
  PassRun run{*stack};
  for (std::uint64_t frame = 1; frame < 5; ++frame) EXPECT_EQ(run.draw(frame), 4) << frame;
  EXPECT_FALSE(run.layer.holdsLayer());
}

}  // namespace
}  // namespace zindelo
