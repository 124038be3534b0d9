// Pictures copied on the GPU (a render into a texture, one texture into
// another) read back whole when their pixels are asked for, and a CPU write
// after such a copy keeps the rest of the picture.

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/RenderTestScene.h"
#include "platform/render/Renderer.h"

namespace zindelo {
namespace {

class TextureCopyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host = testutil::makeRenderHost({16, 16});
    if (!host->rendering()) GTEST_SKIP() << "no GL context";
    Engine& engine = host->engine();
    testutil::addMainCamera(engine.scene(), 5, {0, 0, 0, 1});
    auto material = engine.assets().load<Material>("materials/unlit")->clone();
    material->setMainTexture(testutil::quartersTexture());
    testutil::addQuad(engine.scene(), "Quarters", material, {0, 0, 0}, {10, 10, 1});
    host->runFrame();
  }

  std::unique_ptr<HeadlessHost> host;
};

TEST_F(TextureCopyTest, ACopyOfTheScreenReadsBackAsAReadOfItWould) {
  Renderer& renderer = *host->engine().renderer();
  Texture read(16, 16, TextureFormat::RGB24), copied(16, 16, TextureFormat::RGB24);
  renderer.readPixels({0, 0, 16, 16}, read);
  renderer.copyPixels({0, 0, 16, 16}, copied);
  EXPECT_FALSE(copied.cpuCopyCurrent());
  EXPECT_EQ(copied.pixels().pixels, read.pixels().pixels);
  EXPECT_TRUE(copied.cpuCopyCurrent());
  EXPECT_EQ(copied.getPixel(0, 0), (Color{1, 0, 0, 1})) << "bottom left is red";
  EXPECT_EQ(copied.getPixel(15, 15), (Color{1, 1, 1, 1})) << "top right is white";
}

TEST_F(TextureCopyTest, ATextureTakesOverAnotherOnTheGpuAndKeepsItsOwnPicture) {
  Renderer& renderer = *host->engine().renderer();
  Texture photo(16, 16, TextureFormat::RGB24), frozen(16, 16, TextureFormat::RGB24);
  renderer.copyPixels({0, 0, 16, 16}, photo);
  frozen.copyPixelsFrom(photo);
  photo.fill({0, 1, 0, 1});  // the photo is overwritten by the next render
  photo.apply();
  EXPECT_EQ(frozen.getPixel(15, 0), (Color{0, 1, 0, 1})) << "bottom right of the quarters";
  EXPECT_EQ(frozen.getPixel(0, 15), (Color{0, 0, 1, 1})) << "top left";

  frozen.setPixel(0, 0, {0, 0, 0, 1});  // a CPU write after the copy keeps the rest
  EXPECT_EQ(frozen.getPixel(15, 15), (Color{1, 1, 1, 1}));
  EXPECT_EQ(frozen.getPixel(0, 0), (Color{0, 0, 0, 1}));

  Log::setEcho(false);
  Texture small(8, 8, TextureFormat::RGB24);
  small.fill({1, 0, 1, 1});
  small.copyPixelsFrom(photo);
  Log::setEcho(true);
  EXPECT_EQ(small.getPixel(0, 0), (Color{1, 0, 1, 1})) << "another size is refused";
}

TEST(MaterialVersionTest, SettingAValueItAlreadyHoldsIsNoChange) {
  auto texture = std::make_shared<Texture>(2, 2, TextureFormat::RGB24);
  Material material(nullptr, "m");
  material.setMainTexture(texture);
  material.setColor({1, 0, 0, 1});
  material.setFloat("_Amount", 0.5f);
  std::uint64_t version = material.version();
  material.setMainTexture(texture);
  material.setColor({1, 0, 0, 1});
  material.setFloat("_Amount", 0.5f);
  EXPECT_EQ(material.version(), version);
  material.setFloat("_Amount", 0.25f);
  EXPECT_NE(material.version(), version);
}

}  // namespace
}  // namespace zindelo
