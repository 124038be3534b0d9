#include "flow/FullViewPlane.h"

#include <gtest/gtest.h>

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

// Opens a scene of the main camera and a plane with a FullViewPlane showing `picture`; returns
// the plane's renderer.
MeshRenderer& openMaskScene(HeadlessHost& host, const std::shared_ptr<Texture>& picture) {
  Engine& engine = host.engine();
  MeshRenderer* renderer = nullptr;
  engine.scenes().addBuiltIn("mask", [&](Scene& scene) {
    testutil::addMainCamera(scene);
    SceneObject& mask = scene.createObject("Mask");
    mask.addComponent<MeshFilter>()->mesh = engine.assets().load<Mesh>("meshes/plane");
    auto material = engine.assets().load<Material>("materials/unlit")->clone();
    material->setMainTexture(picture);
    renderer = mask.addComponent<MeshRenderer>();
    renderer->setSharedMaterial(material);
    mask.addComponent<FullViewPlane>();
  });
  engine.scenes().load("mask");
  host.runFrame();
  return *renderer;
}

// A picture the size of the screen, laid on the plane, comes back from the
// screen pixel for pixel: upright, unmirrored, unscaled, at two screen shapes.
TEST(FullViewPlaneTest, AScreenSizedPictureShowsPixelForPixel) {
  for (glm::ivec2 screen : {glm::ivec2(90, 160), glm::ivec2(120, 160)}) {
    SCOPED_TRACE(testing::PrintToString(screen));
    auto host = testutil::makeRenderHost(screen);
    if (!host->rendering()) GTEST_SKIP() << "no GL context";
    Engine& engine = host->engine();
    auto picture = std::make_shared<Texture>(screen.x, screen.y, TextureFormat::RGB24, "picture");
    for (int y = 0; y < screen.y; ++y)
      for (int x = 0; x < screen.x; ++x)
        picture->setPixel(x, y, {x / 255.0f, y / 255.0f, (x + y) % 2 ? 1.0f : 0.0f, 1});
    picture->apply();
    openMaskScene(*host, picture);
    Image shown = engine.renderer()->readScreen();
    int wrong = 0;
    for (int y = 0; y < screen.y; ++y)
      for (int x = 0; x < screen.x; ++x)
        for (int c = 0; c < 3; ++c)
          wrong += shown.pixels[(static_cast<std::size_t>(y) * screen.x + x) * 3 + c] !=
                   picture->pixels().pixels[(static_cast<std::size_t>(y) * screen.x + x) * 3 + c];
    EXPECT_EQ(wrong, 0);
  }
}

// After a change of screen size the plane lies over the new view, and the picture of the old
// shape covers it, cropped evenly, not squeezed.
TEST(FullViewPlaneTest, FollowsTheViewAndCoversItWithAPictureOfAnotherShape) {
  auto host = testutil::makeRenderHost({90, 160});
  Engine& engine = host->engine();
  auto picture = std::make_shared<Texture>(90, 160, TextureFormat::RGB24, "picture");
  MeshRenderer* renderer = &openMaskScene(*host, picture);
  EXPECT_EQ(renderer->sharedMaterial()->mainTextureTransform(), Material::kWholeTexture);
  struct Case {
    glm::ivec2 screen;
    glm::vec4 crop;
  };
  // A 9 : 16 picture over a 3 : 4 view shows its middle 3 : 4, over a 16 : 9 view its middle band.
  for (auto [screen, crop] :
       {Case{{120, 160}, {1, 0.75f, 0, 0.125f}}, Case{{160, 90}, {1, 0.31640625f, 0, 0.341796875f}},
        Case{{90, 160}, Material::kWholeTexture}}) {
    SCOPED_TRACE(testing::PrintToString(screen));
    engine.setScreenSize(screen);
    host->runFrame();
    const float width = 10.0f * screen.x / screen.y;
    EXPECT_NEAR(renderer->bounds().size().x, width, 1e-4f);
    EXPECT_NEAR(renderer->bounds().size().y, 10, 1e-4f);
    glm::vec4 shown = renderer->sharedMaterial()->mainTextureTransform();
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(shown[i], crop[i], 1e-5f) << i;
  }
}

}  // namespace
}  // namespace zindelo
