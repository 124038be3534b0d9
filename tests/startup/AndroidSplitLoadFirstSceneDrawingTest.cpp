// What the start-up screen shows: the background centred at its own size on a
// phone's screen, scaled down to fit a smaller one, and the installation
// error centred below it while no expansion file was found.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "platform/core/Scene.h"
#include "platform/native/TestApplication.h"
#include "platform/render/RenderTestScene.h"
#include "platform/render/Renderer.h"
#include "startup/AndroidSplitLoadFirstScene.h"
#include "support/RegisteredFields.h"

namespace zindelo {
namespace {

struct Box {
  glm::ivec2 min{1 << 30}, max{-1};
  bool empty() const { return max.x < 0; }
  glm::ivec2 size() const { return max - min + 1; }
  glm::vec2 centre() const { return glm::vec2(min + max) / 2.0f; }
};

// Where the screen shows exactly this colour.
Box boxOf(const Image& screen, std::array<std::uint8_t, 3> colour) {
  Box box;
  for (int y = 0; y < screen.height; ++y) {
    for (int x = 0; x < screen.width; ++x) {
      const std::uint8_t* p = screen.pixel(x, y);
      if (p[0] != colour[0] || p[1] != colour[1] || p[2] != colour[2]) continue;
      box.min = glm::min(box.min, glm::ivec2(x, y));
      box.max = glm::max(box.max, glm::ivec2(x, y));
    }
  }
  return box;
}

std::shared_ptr<Texture> greenPicture(glm::ivec2 size) {
  auto texture = std::make_shared<Texture>(size.x, size.y, TextureFormat::RGB24, "green");
  for (int y = 0; y < size.y; ++y)
    for (int x = 0; x < size.x; ++x) texture->setPixel(x, y, {0, 1, 0, 1});
  texture->apply();
  return texture;
}

TEST(AndroidSplitLoadFirstSceneDrawing, CentresThePictureAndTheErrorLineAndFitsASmallScreen) {
  const glm::ivec2 picture{640, 600};
  const struct {
    glm::ivec2 screen;
    float scale;
    bool obbisok;
  } cases[] = {
      {{1080, 1920}, 1.0f, false},
      {{1080, 1920}, 1.0f, true},
      {{540, 960}, 0.5f, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " obbisok " << c.obbisok);
    auto host = testutil::makeRenderHost(c.screen);
    if (!host->rendering()) GTEST_SKIP() << "no GL context";
    // A phone without its expansion file: the loader only draws.
    host->engine().addService<ApplicationService>(
        std::make_unique<TestApplication>(RuntimePlatform::Android));
    auto skin = std::make_shared<GuiSkin>("red");
    skin->fontSize = 30;
    skin->textColor = {1, 0, 0, 1};
    const auto background = greenPicture(picture);
    host->engine().scenes().addBuiltIn("startup", [&](Scene& scene) {
      testutil::addMainCamera(scene, 5, {0, 0, 0, 1});
      auto* loader = scene.createObject("Startup").addComponent<AndroidSplitLoadFirstScene>();
      loader->background = background;
      loader->mySkin = skin;
      testutil::setRegisteredField(*loader, "obbisok", c.obbisok);
    });
    host->engine().scenes().load("startup");
    // The first frame bakes the skin's size for the next.
    for (int i = 0; i < 2; ++i) host->runFrame();
    const Image screen = host->engine().renderer()->readScreen();

    const Box shown = boxOf(screen, {0, 255, 0});
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.size(), glm::ivec2(glm::vec2(picture) * c.scale));
    EXPECT_NEAR(shown.centre().x, c.screen.x / 2.0f, 1.0f);
    const Box line = boxOf(screen, {255, 0, 0});
    EXPECT_EQ(line.empty(), c.obbisok);
    if (c.obbisok) {
      EXPECT_NEAR(shown.centre().y, c.screen.y / 2.0f, 1.0f);
      continue;
    }
    EXPECT_LT(line.max.y, shown.min.y) << "the line lies below the picture (rows run upward)";
    EXPECT_GT(line.min.x, 0) << "the whole line fits";
    EXPECT_LT(line.max.x, c.screen.x - 1);
    EXPECT_NEAR(line.centre().x, c.screen.x / 2.0f, 3.0f);
    // The column of picture and line is centred both ways.
    EXPECT_NEAR((shown.max.y + line.min.y) / 2.0f, c.screen.y / 2.0f, 3.0f);
  }
}

}  // namespace
}  // namespace zindelo
