// A camera without a depth buffer draws in painter's order: opaque things
// by sorting order, then far to near, whatever order the scene holds them in.

#include "platform/render/CameraPass.h"

#include <gtest/gtest.h>

#include <array>

#include "platform/render/RenderTestScene.h"
#include "platform/render/Renderer.h"

namespace zindelo {
namespace {

struct Layering {
  const char* name;
  bool depthBuffer;
  float redZ, blueZ;  // red is added first
  int redOrder, blueOrder;
  std::array<int, 3> shown;
};

TEST(CameraPassTest, OverlappingOpaqueThingsShowAsTheirDepthAndOrderSay) {
  const Layering cases[] = {
      {"nearer wins with depth", true, 1, 2, 0, 0, {255, 0, 0}},
      {"nearer wins without depth", false, 1, 2, 0, 0, {255, 0, 0}},
      {"nearer added last wins without depth", false, 2, 1, 0, 0, {0, 0, 255}},
      {"a higher sorting order draws over without depth", false, 1, 2, 0, 1, {0, 0, 255}},
  };
  for (const Layering& c : cases) {
    SCOPED_TRACE(c.name);
    auto host = testutil::makeRenderHost({64, 64});
    if (!host->rendering()) GTEST_SKIP() << "no GL context";
    Engine& engine = host->engine();
    Camera& camera = testutil::addMainCamera(engine.scene(), 5);
    camera.depthBuffer = c.depthBuffer;
    auto colored = [&](Color color) {
      auto material = engine.assets().load<Material>("materials/unlit")->clone();
      material->setColor(color);
      return material;
    };
    testutil::addQuad(engine.scene(), "Red", colored({1, 0, 0, 1}), {0, 0, c.redZ}, {8, 8, 1})
        .sortingOrder = c.redOrder;
    testutil::addQuad(engine.scene(), "Blue", colored({0, 0, 1, 1}), {0, 0, c.blueZ}, {8, 8, 1})
        .sortingOrder = c.blueOrder;
    host->runFrame();
    Image screen = host->readScreen();
    const std::uint8_t* p = screen.pixel(32, 32);
    EXPECT_EQ((std::array<int, 3>{p[0], p[1], p[2]}), c.shown);
  }
}

}  // namespace
}  // namespace zindelo
