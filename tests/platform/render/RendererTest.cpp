#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "platform/io/FileSystem.h"
#include "platform/render/PngCodec.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/RenderTestScene.h"
#include "platform/render/Renderer.h"

namespace zindelo {
namespace {

using testutil::addMainCamera;
using testutil::addQuad;
using testutil::makeRenderHost;
using testutil::quartersTexture;

std::array<int, 3> rgbAt(const Image& image, int x, int y) {
  const std::uint8_t* p = image.pixel(x, y);
  return {p[0], p[1], p[2]};
}

class RendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host = makeRenderHost({200, 200});
    if (!host->rendering()) GTEST_SKIP() << "no GL context";
    engine = &host->engine();
  }
  std::shared_ptr<Material> material(const std::string& name) {
    return engine->assets().load<Material>(name);
  }

  std::unique_ptr<HeadlessHost> host;
  Engine* engine = nullptr;
};

TEST_F(RendererTest, RenderIntoATargetReadsBackThePixelsDrawn) {
  Scene& scene = engine->scene();
  Camera& camera = addMainCamera(scene, 5, {0, 0, 1, 1});
  auto target = std::make_shared<RenderTarget>(64, 32, 16);
  camera.targetTexture = target;
  auto red = material("materials/unlit")->clone();
  red->setColor({1, 0, 0, 1});
  // The camera sees 10 units of height and 20 of width over 64 x 32 pixels: the quad covers the
  // left half.
  addQuad(scene, "Left", red, {-5, 0, 0}, {10, 10, 1});
  engine->runFrame();

  engine->renderer()->setActiveReadTarget(target);
  Texture into(64, 32, TextureFormat::RGB24);
  engine->renderer()->readPixels({0, 0, 64, 32}, into);
  EXPECT_EQ(into.getPixel(8, 16), (Color{1, 0, 0, 1}));
  EXPECT_EQ(into.getPixel(56, 16), (Color{0, 0, 1, 1}));

  // A part of the target, written at an offset.
  Texture part(8, 8, TextureFormat::RGBA32);
  engine->renderer()->readPixels({28, 0, 8, 8}, part, {0, 0});
  EXPECT_EQ(part.getPixel(1, 1), (Color{1, 0, 0, 1}));
  EXPECT_EQ(part.getPixel(6, 1), (Color{0, 0, 1, 1}));
}

TEST_F(RendererTest, MirroredQuadStillDrawsAndFlipsItsPicture) {
  Scene& scene = engine->scene();
  addMainCamera(scene, 5);
  auto quarters = material("materials/unlit")->clone();
  quarters->setMainTexture(quartersTexture());
  addQuad(scene, "Plain", quarters, {-2.5f, 0, 0}, {4, 4, 1});
  addQuad(scene, "Mirrored", quarters, {2.5f, 0, 0}, {-4, 4, 1});
  engine->runFrame();
  Image screen = engine->renderer()->readScreen();
  // 20 pixels a unit. Plain (x 10..90): red bottom-left; mirrored (x 110..190): red bottom-right.
  EXPECT_EQ(rgbAt(screen, 30, 80), (std::array{255, 0, 0}));
  EXPECT_EQ(rgbAt(screen, 70, 80), (std::array{0, 255, 0}));
  EXPECT_EQ(rgbAt(screen, 170, 80), (std::array{255, 0, 0}));
  EXPECT_EQ(rgbAt(screen, 130, 80), (std::array{0, 255, 0}));
}

TEST_F(RendererTest, TransparentQuadBlendsOverWhatIsBehindIt) {
  Scene& scene = engine->scene();
  addMainCamera(scene, 5, {0, 0, 0, 1});
  auto white = material("materials/unlit");
  auto glass = material("materials/sprite")->clone();
  glass->setColor({0, 0, 1, 0.5f});
  // Listed first but nearer: still drawn after the opaque quad.
  addQuad(scene, "Glass", glass, {0, 0, -1}, {4, 4, 1});
  addQuad(scene, "Wall", white, {0, 0, 0}, {8, 8, 1});
  engine->runFrame();
  auto px = rgbAt(engine->renderer()->readScreen(), 100, 100);
  EXPECT_NEAR(px[0], 128, 2);
  EXPECT_NEAR(px[1], 128, 2);
  EXPECT_EQ(px[2], 255);
}

TEST_F(RendererTest, CamerasDrawByDepthAndInactiveObjectsAreNotDrawn) {
  Scene& scene = engine->scene();
  Camera& first = addMainCamera(scene, 5, {1, 0, 0, 1});
  first.depth = 1;
  auto& second = scene.createObject("Second");
  second.transform().setPosition({0, 0, -10});
  auto* back = second.addComponent<Camera>();
  back->depth = 0;
  back->backgroundColor = {0, 1, 0, 1};
  auto& hidden = addQuad(scene, "Hidden", material("materials/unlit"), {0, 0, 0}, {10, 10, 1});
  hidden.sceneObject().setActive(false);
  engine->runFrame();
  // The deeper camera clears last.
  EXPECT_EQ(rgbAt(engine->renderer()->readScreen(), 100, 100), (std::array{255, 0, 0}));
}

// Compares with tests/platform/render/golden/NAME.png; ZINDELO_UPDATE_GOLDEN=1 rewrites it.
void expectMatchesGolden(const Image& actual, const std::string& name) {
  auto file = std::filesystem::path(ZINDELO_TESTS_DIR) / "platform/render/golden" / (name + ".png");
  if (std::getenv("ZINDELO_UPDATE_GOLDEN")) {
    ASSERT_TRUE(FileSystem::writeAllBytes(file, PngCodec::encode(actual).value()));
    return;
  }
  Result<Image> golden = PngCodec::decodeFile(file);
  ASSERT_TRUE(golden.ok()) << golden.error() << " (refresh with ZINDELO_UPDATE_GOLDEN=1)";
  ASSERT_EQ(golden->width, actual.width);
  ASSERT_EQ(golden->height, actual.height);
  // Rasterisers may differ on edges; a few pixels and small colour steps are allowed.
  std::size_t off = 0;
  for (std::size_t i = 0; i < actual.pixels.size(); ++i) {
    if (std::abs(int(actual.pixels[i]) - int(golden->pixels[i])) > 12) ++off;
  }
  EXPECT_LE(off, actual.pixels.size() / 200) << name << " differs from its golden image";
}

TEST_F(RendererTest, SmallSceneMatchesItsGoldenImage) {
  Scene& scene = engine->scene();
  addMainCamera(scene, 5, {0.2f, 0.3f, 0.45f, 1});
  auto plain = material("materials/unlit")->clone();
  plain->setMainTexture(quartersTexture(8, 8));
  auto mono = material("materials/filter_mono")->clone();
  mono->setMainTexture(quartersTexture(8, 8));
  addQuad(scene, "Plain", plain, {-2.5f, 2.5f, 0}, {4, 4, 1});
  addQuad(scene, "Mono", mono, {2.5f, 2.5f, 0}, {4, 4, 1});
  addQuad(scene, "Mirrored", plain, {-2.5f, -2.5f, 0}, {-4, 4, 1});
  auto glass = material("materials/sprite")->clone();
  glass->setColor({1, 0.8f, 0, 0.5f});
  addQuad(scene, "Under", material("materials/unlit"), {2.5f, -2.5f, 0}, {4, 4, 1});
  addQuad(scene, "Glass", glass, {3, -3, -1}, {3, 3, 1});
  engine->runFrame();
  expectMatchesGolden(engine->renderer()->readScreen(), "small_scene");
}

}  // namespace
}  // namespace zindelo
