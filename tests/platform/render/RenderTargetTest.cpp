#include "platform/render/RenderTarget.h"

#include <gtest/gtest.h>

#include "platform/render/RenderTestScene.h"
#include "platform/render/Renderer.h"

namespace zindelo {
namespace {

using testutil::addMainCamera;
using testutil::addQuad;

TEST(RenderTargetTest, ReportsTheDepthAskedForAndHoldsItInTheSmallestBufferGlOffers) {
  struct Case {
    int asked, reported, allocated;
  };
  for (auto [asked, reported, allocated] : {Case{0, 0, 0}, Case{10, 10, 16}, Case{16, 16, 16},
                                            Case{17, 17, 24}, Case{24, 24, 24}, Case{-3, 0, 0}}) {
    SCOPED_TRACE(asked);
    RenderTarget target(4, 4, asked);
    EXPECT_EQ(target.depthBits(), reported);
    EXPECT_EQ(target.allocatedDepthBits(), allocated);
    EXPECT_EQ(target.describe()["depth"], reported);
  }
}

// Two quads, the far one drawn last: with a depth buffer the near one stays in front.
TEST(RenderTargetTest, ATargetAskedForTenBitsOfDepthDepthTests) {
  auto host = testutil::makeRenderHost({64, 64});
  if (!host->rendering()) GTEST_SKIP() << "no GL context";
  Engine& engine = host->engine();
  for (auto [depth, front] : {std::pair{10, Color{1, 0, 0, 1}}, std::pair{0, Color{0, 1, 0, 1}}}) {
    SCOPED_TRACE(depth);
    engine.scenes().addBuiltIn("quads", [](Scene&) {});
    engine.scenes().load("quads");
    engine.runFrame();
    Scene& scene = engine.scene();
    Camera& camera = addMainCamera(scene, 5, {0, 0, 1, 1});
    auto target = std::make_shared<RenderTarget>(32, 32, depth);
    camera.targetTexture = target;
    auto red = engine.assets().load<Material>("materials/unlit")->clone();
    red->setColor({1, 0, 0, 1});
    auto green = engine.assets().load<Material>("materials/unlit")->clone();
    green->setColor({0, 1, 0, 1});
    addQuad(scene, "Near", red, {0, 0, -1}, {10, 10, 1});
    addQuad(scene, "Far", green, {0, 0, 1}, {10, 10, 1});
    engine.runFrame();

    engine.renderer()->setActiveReadTarget(target);
    Texture into(32, 32, TextureFormat::RGB24);
    engine.renderer()->readPixels({0, 0, 32, 32}, into);
    EXPECT_EQ(into.getPixel(16, 16), front);
    engine.renderer()->setActiveReadTarget(nullptr);
  }
}

}  // namespace
}  // namespace zindelo
