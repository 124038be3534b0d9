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
      // A landscape camera on a portrait plane: the middle of its width.
      {{9, 16}, {1280, 720}, {0.31640625f, 1, 0.341796875f, 0}},
      // A portrait camera on a landscape plane: the middle of its height.
      {{16, 9}, {480, 640}, {1, 0.421875f, 0, 0.2890625f}},
      {{16, 9}, {1280, 720}, {1, 1, 0, 0}},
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

// A picture whose red is its u and green its v.
void paintUv(Texture& picture) {
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      picture.setPixel(x, y, {(x + 0.5f) / picture.width(), (y + 0.5f) / picture.height(), 0, 1});
  picture.apply();
}

// A plane turned like the wall's (mirrored, as for the front camera) at the middle of the screen,
// showing the picture through the plain effect with a PictureCover.
struct CoveredPlane {
  std::unique_ptr<HeadlessHost> host;
  std::shared_ptr<Texture> picture;

  CoveredPlane(glm::ivec2 screen, glm::vec3 scale, glm::ivec2 pictureSize, bool bake)
      : host(testutil::makeRenderHost(screen)) {
    if (!host->rendering()) return;
    Engine& engine = host->engine();
    picture = std::make_shared<Texture>(pictureSize.x, pictureSize.y, TextureFormat::RGB24, "uv");
    paintUv(*picture);
    // Built when the first frame loads it: what it needs is copied in.
    engine.scenes().addBuiltIn("cover", [&engine, shown = picture, scale, bake](Scene& scene) {
      testutil::addMainCamera(scene, 5, {0, 0, 1, 1});
      SceneObject& plane = scene.createObject("Plane");
      plane.transform().setLocalEulerAngles({0, 90, -90});
      plane.transform().setLocalScale(scale);
      plane.addComponent<MeshFilter>()->mesh = engine.assets().load<Mesh>("meshes/plane");
      auto material = engine.assets().load<Material>("materials/filter_plain")->clone();
      material->setMainTexture(shown);
      material->setBakeAtTextureSize(bake);
      plane.addComponent<MeshRenderer>()->setSharedMaterial(material);
      plane.addComponent<PictureCover>();
    });
    engine.scenes().load("cover");
  }

  Shown show() {
    host->runFrame();
    return shownAcrossTheMiddle(host->engine().renderer()->readScreen());
  }
  int bakes() const { return host->engine().renderer()->effects().bakes(); }
};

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
    CoveredPlane plane(kScreen, c.scale, kPicture, c.bake);
    if (!plane.host->rendering()) GTEST_SKIP() << "no GL context";
    Shown shown = plane.show();
    EXPECT_EQ(plane.bakes() > 0, c.bake);
    constexpr float kTolerance = 0.03f;
    EXPECT_NEAR(shown.lowU, 0.125f, kTolerance);
    EXPECT_NEAR(shown.highU, 0.875f, kTolerance);
    EXPECT_NEAR(shown.lowV, 0.0f, kTolerance);
    EXPECT_NEAR(shown.highV, 1.0f, kTolerance);
  }
}

// The wall's planes and the full view as the flow lays them out (ItemPlaneController,
// MainPlaneController) on a portrait and a landscape screen, each showing a landscape and a
// portrait camera picture: the plane's own shape, cut from the middle of the picture. When the
// camera's picture turns the other way mid-stream, the cut follows in the next frame.
TEST(PictureCoverTest, EachPlaneShowsItsOwnShapeFromTheMiddleOfAnyPicture) {
  // The world a screen's view spans: 10 units tall.
  auto viewOf = [](glm::ivec2 screen) { return glm::vec2(10.0f * screen.x / screen.y, 10); };
  auto wallPlane = [](glm::vec2 view) {
    float gap = view.x / 200;
    return glm::vec3((view.y / 10 - gap) / 2, 1, -(view.x / 10 - gap) / 2);
  };
  auto fullView = [](glm::vec2 view) { return glm::vec3(view.y / 10, 1, -view.x / 10); };
  struct Case {
    std::string name;
    glm::ivec2 screen;
    bool full;
    glm::ivec2 picture;
    bool bake;  // small pictures, so that even a wall plane pays for a bake
  };
  const glm::ivec2 portraitScreen{180, 320}, landscapeScreen{320, 180};
  const Case cases[] = {
      {"portrait wall, 1280 x 720", portraitScreen, false, {1280, 720}, false},
      {"portrait wall, landscape baked", portraitScreen, false, {48, 27}, true},
      {"portrait full view, 1280 x 720", portraitScreen, true, {1280, 720}, false},
      {"portrait full view, landscape baked", portraitScreen, true, {48, 27}, true},
      {"landscape wall, 480 x 640", landscapeScreen, false, {480, 640}, false},
      {"landscape wall, portrait baked", landscapeScreen, false, {24, 32}, true},
      {"landscape full view, 480 x 640", landscapeScreen, true, {480, 640}, false},
      {"landscape full view, portrait baked", landscapeScreen, true, {24, 32}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    glm::vec2 view = viewOf(c.screen);
    glm::vec3 scale = c.full ? fullView(view) : wallPlane(view);
    CoveredPlane plane(c.screen, scale, c.picture, c.bake);
    if (!plane.host->rendering()) GTEST_SKIP() << "no GL context";
    // The plane shows u along its local z, v along its local x.
    const float planeAspect = std::abs(scale.z / scale.x);
    for (glm::ivec2 picture : {c.picture, glm::ivec2(c.picture.y, c.picture.x)}) {
      SCOPED_TRACE(testing::PrintToString(picture));
      if (picture != c.picture) {
        plane.picture->resize(picture.x, picture.y);
        paintUv(*plane.picture);
      }
      Shown shown = plane.show();
      EXPECT_EQ(plane.bakes() > 0, c.bake);
      // The fraction of each axis that a cover of the plane's shape takes, centred.
      const float pictureAspect = static_cast<float>(picture.x) / picture.y;
      const float across = std::min(1.0f, planeAspect / pictureAspect);
      const float up = std::min(1.0f, pictureAspect / planeAspect);
      // Texel centres: a small picture's ramp starts half a texel in.
      const float tolerance = 0.01f + 0.5f / std::min(picture.x, picture.y);
      EXPECT_NEAR(shown.lowU, 0.5f - across / 2, tolerance);
      EXPECT_NEAR(shown.highU, 0.5f + across / 2, tolerance);
      EXPECT_NEAR(shown.lowV, 0.5f - up / 2, tolerance);
      EXPECT_NEAR(shown.highV, 0.5f + up / 2, tolerance);
    }
  }
}

}  // namespace
}  // namespace zindelo
