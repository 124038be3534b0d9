// A camera without a depth buffer draws in painter's order: opaque things
// by sorting order, then far to near, whatever order the scene holds them in.

#include "platform/render/CameraPass.h"

#include <gtest/gtest.h>

#include <array>

#include "platform/core/Transform.h"
#include "platform/render/MeshRenderer.h"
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

namespace zindelo {
namespace {

// An opaque quad over the whole view hides what lies wholly behind it: that is
// not drawn, and a new picture behind it does not change the screen.
// Anything that shows past it (a corner it leaves open, a part in front of it,
// a later sorting order without depth) is still drawn.
TEST(CameraPassTest, WhatAnOpaqueQuadOverTheWholeViewHidesIsNotDrawn) {
  struct Case {
    const char* name;
    glm::vec3 coverScale;
    float coverTurn;  // degrees about the view axis
    float behindZ;
    int behindOrder;
    bool depthBuffer;
    std::uint64_t drawnPerFrame;
    bool stillScreen;
  };
  const Case cases[] = {
      {"covered", {12, 12, 1}, 0, 2, 0, true, 1, true},
      {"covered, no depth", {12, 12, 1}, 0, 2, 0, false, 1, true},
      {"a smaller cover", {6, 6, 1}, 0, 2, 0, true, 2, false},
      {"a turned cover leaves the corners open", {10, 10, 1}, 45, 2, 0, true, 2, false},
      {"partly in front of the cover", {12, 12, 1}, 0, 0.5f, 0, true, 2, false},
      {"drawn after the cover without depth", {12, 12, 1}, 0, 2, 1, false, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto host = testutil::makeRenderHost({64, 64});
    if (!host->rendering()) GTEST_SKIP() << "no GL context";
    Engine& engine = host->engine();
    Camera& camera = testutil::addMainCamera(engine.scene(), 5);
    camera.depthBuffer = c.depthBuffer;
    // What a frame draws besides the scene's meshes (the UI and GUI layers).
    engine.renderer()->setAlwaysRedraw(true);
    host->runFrame();
    std::uint64_t start = engine.renderer()->drawCount();
    host->runFrame();
    const std::uint64_t layers = engine.renderer()->drawCount() - start;
    engine.renderer()->setAlwaysRedraw(false);
    // Old film's grain moves with each new picture, so whatever shows it changes.
    auto picture = testutil::quartersTexture();
    auto film = engine.assets().load<Material>("materials/filter_old_film")->clone();
    film->setMainTexture(picture);
    testutil::addQuad(engine.scene(), "Film", film, {0, 0, c.behindZ}, {3, 3, 4}).sortingOrder =
        c.behindOrder;
    auto plain = engine.assets().load<Material>("materials/unlit")->clone();
    MeshRenderer& cover =
        testutil::addQuad(engine.scene(), "Cover", plain, {0, 0, 1}, c.coverScale);
    cover.transform().setLocalEulerAngles({0, 0, c.coverTurn});
    host->runFrame();
    std::uint64_t before = engine.renderer()->drawCount();
    picture->setPixels(picture->pixels());  // a new picture, the same pixels
    picture->apply();
    host->runFrame();
    EXPECT_EQ(engine.renderer()->drawCount() - before,
              c.stillScreen ? 0u : c.drawnPerFrame + layers);
    if (!c.stillScreen) continue;
    engine.renderer()->setAlwaysRedraw(true);
    before = engine.renderer()->drawCount();
    host->runFrame();
    EXPECT_EQ(engine.renderer()->drawCount() - before, c.drawnPerFrame + layers);
  }
}

TEST(CameraPassTest, OnlyAFlatMeshThatFillsItsBoundsCountsAsCovering) {
  auto quadMissingAHalf = Mesh::quad();
  quadMissingAHalf->setTriangles({0, 2, 1});
  auto box = std::make_shared<Mesh>("box");
  box->setVertices({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 1}});
  box->setUv({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  box->setTriangles({0, 1, 2, 0, 2, 3});
  struct Case {
    const char* name;
    std::shared_ptr<Mesh> mesh;
    bool fills;
  };
  for (const Case& c :
       {Case{"quad", Mesh::quad(), true}, Case{"plane", Mesh::plane(), true},
        Case{"half a quad", quadMissingAHalf, false}, Case{"not flat", box, false}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.mesh->fillsFlatBounds(), c.fills);
  }
}

}  // namespace
}  // namespace zindelo
