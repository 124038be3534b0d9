// Effects marked bakeAtTextureSize on an object much larger than their
// picture are evaluated once per picture, at its size, and drawn from there.

#include "platform/render/EffectCache.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/render/RenderTestScene.h"
#include "platform/render/Renderer.h"

namespace zindelo {
namespace {

constexpr glm::ivec2 kScreen{256, 256};

// Mean absolute difference of the RGB channels, 0 to 255.
double meanDifference(const Image& a, const Image& b) {
  double sum = 0;
  // Both images must have the same size and channels, since the values are paired by index.
  for (std::size_t i = 0; i < a.pixels.size(); ++i) sum += std::abs(a.pixels[i] - b.pixels[i]);
  return sum / static_cast<double>(a.pixels.size());
}

class EffectCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host = testutil::makeRenderHost(kScreen);
    if (!host->rendering()) GTEST_SKIP() << "no GL context";
    Engine& engine = host->engine();
    testutil::addMainCamera(engine.scene(), 5);
    picture = testutil::quartersTexture(32, 32);
    picture->setFilterMode(FilterMode::Bilinear);
    // A clone, so that the tests' changes do not reach the material the asset library hands out.
    effect = engine.assets().load<Material>("materials/filter_sepia")->clone();
    effect->setMainTexture(picture);
    // The quad fills the view's height of 10 units, so the 32 pixel picture is drawn 256 pixels
    // high, large enough to be baked.
    plane = &testutil::addQuad(engine.scene(), "Plane", effect, {0, 0, 0}, {10, 10, 1});
  }

  Renderer& renderer() { return *host->engine().renderer(); }
  // The count runs on from the start of the test, so an unchanged number means that this frame
  // baked nothing.
  std::uint64_t bakesAfterFrame() {
    host->runFrame();
    return renderer().effects().bakes();
  }

  std::unique_ptr<HeadlessHost> host;
  std::shared_ptr<Texture> picture;
  std::shared_ptr<Material> effect;
  MeshRenderer* plane = nullptr;
};

TEST_F(EffectCacheTest, ABakedEffectLooksLikeTheEffectDrawnDirectly) {
  host->runFrame();
  // Without a bake here, the comparison below would set the direct drawing against itself and pass
  // for nothing.
  ASSERT_EQ(renderer().effects().bakes(), 1u);
  Image baked = host->readScreen();
  effect->setBakeAtTextureSize(false);
  host->runFrame();
  EXPECT_LT(meanDifference(baked, host->readScreen()), 1.5);
}

// The steps build on each other: a move leaves the count at 1, new pixels make it 2, a new colour
// 3, and a last frame with no change keeps it there.
TEST_F(EffectCacheTest, BakesAgainOnlyWhenThePictureOrTheMaterialChanges) {
  EXPECT_EQ(bakesAfterFrame(), 1u);
  plane->sceneObject().transform().setPosition({0.5f, 0, 0});
  EXPECT_EQ(bakesAfterFrame(), 1u) << "moving the object keeps its picture";
  picture->setPixel(0, 0, {0, 0, 0, 1});
  picture->apply();
  EXPECT_EQ(bakesAfterFrame(), 2u);
  effect->setColor({1, 0.5f, 0.5f, 1});
  EXPECT_EQ(bakesAfterFrame(), 3u);
  EXPECT_EQ(bakesAfterFrame(), 3u);
}

TEST_F(EffectCacheTest, AnObjectSmallerThanItsPictureDrawsTheEffectDirectly) {
  // One unit is 25.6 screen pixels, fewer than the picture's 32, so baking would save nothing.
  plane->sceneObject().transform().setLocalScale({1, 1, 1});
  EXPECT_EQ(bakesAfterFrame(), 0u);
}

TEST_F(EffectCacheTest, TheCachedPictureGoesWithItsMaterial) {
  host->runFrame();
  EXPECT_EQ(renderer().effects().size(), 1u);
  plane->setSharedMaterial(host->engine().assets().load<Material>("materials/unlit"));
  // The plane has already let go of the effect, so this drops the test's own hold on it. The entry
  // is gone after the next frame.
  effect.reset();
  host->runFrame();
  EXPECT_EQ(renderer().effects().size(), 0u);
}

}  // namespace
}  // namespace zindelo
