#include "flow/PictureCover.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTestScene.h"
#include "platform/render/Renderer.h"

namespace zindelo {
namespace {

TEST(PictureCoverTest, CropsTheLongerSideEvenly) {
  struct Case {
    glm::vec2 shown, picture;
    glm::vec4 expected;
  };
  const Case cases[] = {
      {{9, 16}, {480, 640}, {0.75f, 1, 0.125f, 0}},  // a portrait picture on a narrower plane
      {{16, 9}, {640, 480}, {1, 0.75f, 0, 0.125f}},  // a landscape picture on a wider plane
      {{3, 4}, {480, 640}, {1, 1, 0, 0}},            // the same shape: the whole picture
      {{4, 3}, {480, 640}, {1, 0.5625f, 0, 0.21875f}},
      {{0, 4}, {480, 640}, {1, 1, 0, 0}},  // nothing shown: nothing to fit
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.shown));
    glm::vec4 cover = PictureCover::coverTransform(c.shown, c.picture);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(cover[i], c.expected[i], 1e-6f);
  }
}

TEST(PictureCoverTest, ShownSizeFollowsTheTextureAxesInTheWorld) {
  auto plane = Mesh::plane();
  glm::mat4 turned = glm::rotate(glm::mat4(1), glm::radians(90.0f), glm::vec3(0, 1, 0)) *
                     glm::scale(glm::mat4(1), glm::vec3(0.8f, 1, -0.45f));
  glm::vec2 size = PictureCover::shownSize(*plane, turned);
  // The plane's u runs along its local z, v along its local x.
  EXPECT_NEAR(size.x, 4.5f, 1e-4f);
  EXPECT_NEAR(size.y, 8.0f, 1e-4f);
}

// What a plane shows of a picture whose red is its u and green its v, on a blue screen.
struct Shown {
  float lowU = 1, highU = 0, lowV = 1, highV = 0;
};

Shown shownAcrossTheMiddle(const Image& screen) {
  Shown shown;
  auto at = [&](int x, int y) {
    return &screen.pixels[(static_cast<std::size_t>(y) * screen.width + x) * 3];
  };
  auto take = [](const std::uint8_t* p, float& low, float& high, int channel) {
    if (p[2] > 128) return;  // the background
    low = std::min(low, p[channel] / 255.0f);
    high = std::max(high, p[channel] / 255.0f);
  };
  for (int x = 0; x < screen.width; ++x) take(at(x, screen.height / 2), shown.lowU, shown.highU, 0);
  for (int y = 0; y < screen.height; ++y) take(at(screen.width / 2, y), shown.lowV, shown.highV, 1);
  return shown;
}

// A portrait picture on the wall's plane shape and on the whole view, drawn
// directly and baked, shows whole in height and its middle three quarters in width.
TEST(PictureCoverTest, APortraitPictureShowsWholeInHeightAndCentreCroppedInWidth) {
  constexpr glm::ivec2 kScreen{90, 160};
  // Small enough that both planes pay for a bake.
  constexpr glm::ivec2 kPicture{24, 32};
  struct Case {
    std::string name;
    glm::vec3 scale;  // of the mirrored plane turned like the wall's
    bool bake;
  };
  // The view is 5.625 x 10 units; a wall plane is a little under half of it each way.
  const Case cases[] = {
      {"wall plane, direct", {0.49f, 1, -0.27f}, false},
      {"wall plane, baked", {0.49f, 1, -0.27f}, true},
      {"full view, direct", {1, 1, -0.5625f}, false},
      {"full view, baked", {1, 1, -0.5625f}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto host = testutil::makeRenderHost(kScreen);
    if (!host->rendering()) GTEST_SKIP() << "no GL context";
    Engine& engine = host->engine();
    auto picture = std::make_shared<Texture>(kPicture.x, kPicture.y, TextureFormat::RGB24, "uv");
    for (int y = 0; y < kPicture.y; ++y)
      for (int x = 0; x < kPicture.x; ++x)
        picture->setPixel(x, y, {(x + 0.5f) / kPicture.x, (y + 0.5f) / kPicture.y, 0, 1});
    picture->apply();
    engine.scenes().addBuiltIn("cover", [&](Scene& scene) {
      testutil::addMainCamera(scene, 5, {0, 0, 1, 1});
      SceneObject& plane = scene.createObject("Plane");
      plane.transform().setLocalEulerAngles({0, 90, -90});
      plane.transform().setLocalScale(c.scale);
      plane.addComponent<MeshFilter>()->mesh = engine.assets().load<Mesh>("meshes/plane");
      auto material = engine.assets().load<Material>("materials/filter_plain")->clone();
      material->setMainTexture(picture);
      material->setBakeAtTextureSize(c.bake);
      plane.addComponent<MeshRenderer>()->setSharedMaterial(material);
      plane.addComponent<PictureCover>();
    });
    engine.scenes().load("cover");
    host->runFrame();
    EXPECT_EQ(engine.renderer()->effects().bakes() > 0, c.bake);
    Shown shown = shownAcrossTheMiddle(engine.renderer()->readScreen());
    constexpr float kTolerance = 0.03f;
    EXPECT_NEAR(shown.lowU, 0.125f, kTolerance);
    EXPECT_NEAR(shown.highU, 0.875f, kTolerance);
    EXPECT_NEAR(shown.lowV, 0.0f, kTolerance);
    EXPECT_NEAR(shown.highV, 1.0f, kTolerance);
  }
}

}  // namespace
}  // namespace zindelo
