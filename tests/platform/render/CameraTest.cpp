/*
 * Checks that a camera's conversions between world, screen and ray agree with each other, and
 * which camera counts as the main one. A parameterised test sends points to the screen and back
 * for straight and turned cameras of both projections. Plain tests then compare the orthographic
 * edges with figures worked out by hand and follow the choice of main camera as the tagged one is
 * switched off.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <glm/geometric.hpp>

#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "support/CaseNames.h"
#include "support/TestEngine.h"
#include "support/VectorMatchers.h"

namespace zindelo {
namespace {

using testutil::VecNear;

struct CameraCase {
  const char* name;
  bool orthographic;
  glm::vec3 position;
  glm::vec3 euler;
};

// GoogleTest finds this through the argument's namespace, so it must stay beside CameraCase.
// Without it a case would print as raw bytes.
void PrintTo(const CameraCase& c, std::ostream* os) {
  *os << c.name;
}

class CameraProjectionTest : public ::testing::TestWithParam<CameraCase> {};

TEST_P(CameraProjectionTest, UnprojectUndoesProjectAndTheCentreRayRunsForward) {
  auto engine = testutil::makeEngine();
  engine->setScreenSize({1080, 1920});
  auto& object = engine->scene().createObject("Camera");
  object.transform().setPosition(GetParam().position);
  object.transform().setEulerAngles(GetParam().euler);
  auto* camera = object.addComponent<Camera>();
  camera->orthographic = GetParam().orthographic;

  // These are offsets in the camera's own axes, with z as the depth ahead. The next line carries
  // them into the world, so every camera sees the same three points.
  for (glm::vec3 world : {glm::vec3(0, 0, 5), glm::vec3(1.5f, -2, 12), glm::vec3(-3, 4, 40)}) {
    glm::vec3 seen = object.transform().position() + object.transform().rotation() * world;
    glm::vec3 screen = camera->worldToScreenPoint(seen);
    // The screen point's z is the depth in world units, not a 0 to 1 value; screenToWorldPoint
    // needs it to find the way back.
    EXPECT_NEAR(screen.z, world.z, 1e-3f);
    glm::vec3 back = camera->screenToWorldPoint(screen);
    EXPECT_NEAR(glm::distance(back, seen), 0, 1e-3f) << screen.x << "," << screen.y;
  }
  // Half of 1080 by 1920, the middle of the screen.
  Ray ray = camera->screenPointToRay({540, 960});
  EXPECT_NEAR(glm::dot(ray.direction, object.transform().forward()), 1, 1e-5f);
  glm::vec3 centre = camera->worldToScreenPoint(ray.at(20));
  EXPECT_THAT(glm::vec2(centre), VecNear(glm::vec2(540, 960), 1e-2f));
}

// GoogleTest allows only letters, digits and underscores in generated test names, so keep to these
// in new cases.
INSTANTIATE_TEST_SUITE_P(
    Cameras, CameraProjectionTest,
    ::testing::Values(CameraCase{"ortho", true, {0, 0, -10}, {0, 0, 0}},
                      CameraCase{"ortho_turned", true, {3, 1, -4}, {10, 30, 5}},
                      CameraCase{"perspective", false, {0, 0, -10}, {0, 0, 0}},
                      CameraCase{"perspective_turned", false, {-2, 5, 1}, {-20, 45, 0}}),
    testutil::PrintedName());

TEST(CameraTest, OrthographicScreenEdgesMatchTheVisibleWorld) {
  auto engine = testutil::makeEngine();
  engine->setScreenSize({1080, 1920});
  auto& object = engine->scene().createObject("Camera");
  object.transform().setPosition({0, 0, -10});
  auto* camera = object.addComponent<Camera>();
  // Half the visible height, so the view reaches from -8 to 8 in y and 8 * 1080 / 1920 = 4.5 to
  // either side in x.
  camera->orthographicSize = 8;
  // Bottom-left pixel corner is (-W/2, -H/2); y grows up the screen.
  glm::vec3 corner = camera->screenToWorldPoint({0, 0, 10});
  EXPECT_THAT(glm::vec2(corner), VecNear(glm::vec2(-8.0f * 1080 / 1920, -8), 1e-4f));
  EXPECT_NEAR(camera->worldToScreenPoint({0, 8, 0}).y, 1920, 1e-2f);
}

// A is created first and has no tag, so choosing the first camera would fail. Once B's object is
// inactive, the untagged A takes its place.
TEST(CameraTest, MainIsTheTaggedCamera) {
  auto engine = testutil::makeEngine();
  auto& a = engine->scene().createObject("A");
  a.addComponent<Camera>();
  auto& b = engine->scene().createObject("B");
  b.setTag("MainCamera");
  auto* tagged = b.addComponent<Camera>();
  EXPECT_EQ(Camera::main(engine->scene()), tagged);
  b.setActive(false);
  EXPECT_EQ(Camera::main(engine->scene()), a.getComponent<Camera>());
}

}  // namespace
}  // namespace zindelo
