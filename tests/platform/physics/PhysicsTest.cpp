/*
 * Checks the scene-wide raycast, which picks the nearest hit among the volumes in a scene. The
 * fixture lines up tagged unit boxes on the z axis, and hitName reduces a cast to the name of the
 * object hit, so that tests can compare plain strings. The tests vary creation order, distance
 * limit, active state and pending destruction, and the last one starts its rays from screen pixels
 * through an orthographic camera.
 */
#include "platform/physics/Physics.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtx/string_cast.hpp>

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/SimulatedClock.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxHitVolume.h"
#include "platform/render/Camera.h"
#include "support/VectorMatchers.h"

namespace zindelo {
namespace {

using testutil::VecNear;

const float kInfinity = std::numeric_limits<float>::infinity();
const Ray kAlongZ{{0, 0, -10}, {0, 0, 1}};

class PhysicsTest : public ::testing::Test {
 protected:
  // A unit box whose front face lies `z - 0.5` ahead of kAlongZ's origin plane.
  BoxHitVolume& box(const std::string& name, float z, SceneObject* parent = nullptr) {
    SceneObject& object = engine.scene().createObject(name, parent);
    // The parents used in these tests stay at the origin, unturned and unscaled, so z is the depth
    // in the world with or without one.
    object.transform().setPosition({0, 0, z});
    object.setTag(name + "Tag");
    return *object.addComponent<BoxHitVolume>();
  }
  // A miss becomes "nothing", so no object in these tests may have that name.
  std::string hitName(const Ray& ray, float maxDistance = kInfinity) {
    auto hit = Physics::raycast(engine.scene(), ray, maxDistance);
    return hit ? hit->object->name() : "nothing";
  }

  Engine engine{std::make_unique<SimulatedClock>(60)};
};

TEST_F(PhysicsTest, TheNearestOfSeveralVolumesIsHitWhateverTheirOrder) {
  const std::vector<std::vector<std::string>> orders{
      {"Near", "Mid", "Far"}, {"Far", "Mid", "Near"}, {"Mid", "Near", "Far"}};
  for (auto& order : orders) {
    SCOPED_TRACE(order.front() + " first");
    // A common root lets one call switch off the whole set before the next order is built.
    SceneObject& set = engine.scene().createObject("Set");
    SceneObject& wall = engine.scene().createObject("Wall", &set);
    const std::map<std::string, float> depths{{"Near", 2}, {"Mid", 5}, {"Far", 8}};
    BoxHitVolume* nearest = nullptr;
    for (auto& name : order) {
      // Near hangs under a parent, Far carries a second, larger volume.
      BoxHitVolume& v = box(name, depths.at(name), name == "Near" ? &wall : &set);
      if (name == "Near") nearest = &v;
      // The second box spans 6.5 to 9.5, still behind Mid, so it does not change the answer from
      // the front.
      if (name == "Far") v.sceneObject().addComponent<BoxHitVolume>()->size = glm::vec3(3);
    }
    // Replaces the tag given by box(), so the hit must carry the object's present tag.
    nearest->sceneObject().setTag("itemPlane");

    auto hit = Physics::raycast(engine.scene(), kAlongZ);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &nearest->sceneObject());
    EXPECT_EQ(hit->volume, nearest);
    EXPECT_EQ(hit->tag, "itemPlane");
    EXPECT_NEAR(hit->distance, 11.5f, 1e-4f);
    EXPECT_THAT(hit->point, VecNear(glm::vec3(0, 0, 1.5f)));
    EXPECT_THAT(hit->normal, VecNear(glm::vec3(0, 0, -1)));

    EXPECT_EQ(hitName({{0, 0, 20}, {0, 0, -1}}), "Far") << "from behind, the larger volume on Far";
    EXPECT_EQ(hitName({{0, 0, -10}, {0, 0, -1}}), "nothing") << "pointing away";
    set.setActive(false);  // out of the way of the next order
  }
}

// The box's front face is at 4, exactly 14 from the origin at -10, so a limit of 14 must hit and
// 13.99 must not. Limits of 0 and -1 find nothing, since the ray starts outside both boxes.
TEST_F(PhysicsTest, TheLengthLimitIsInclusive) {
  box("Box", 4.5f);  // front face 14 ahead
  box("Behind", 20);
  const struct {
    float limit;
    std::string hit;
  } cases[] = {
      {13.99f, "nothing"}, {14.01f, "Box"}, {14, "Box"},
      {kInfinity, "Box"},  {0, "nothing"},  {-1, "nothing"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.limit);
    EXPECT_EQ(hitName(kAlongZ, c.limit), c.hit);
  }
}

// Each case switches Front off by one means, expects the ray to pass through to Back, then
// switches it on again so that the next case starts from the same state.
TEST_F(PhysicsTest, InactiveObjectsAndDisabledVolumesAreNotHit) {
  SceneObject& holder = engine.scene().createObject("Holder");
  const struct {
    std::string way;
    std::function<void(BoxHitVolume&, bool)> switchOn;
  } cases[] = {
      {"object inactive", [](BoxHitVolume& v, bool on) { v.sceneObject().setActive(on); }},
      {"parent inactive",
       [](BoxHitVolume& v, bool on) { v.sceneObject().parent()->setActive(on); }},
      {"volume disabled", [](BoxHitVolume& v, bool on) { v.setEnabled(on); }},
  };
  // Front needs a parent because the second case switches that parent off. Back has none, so it
  // stays hittable throughout.
  BoxHitVolume& front = box("Front", 0, &holder);
  box("Back", 5);
  for (auto& c : cases) {
    SCOPED_TRACE(c.way);
    c.switchOn(front, false);
    EXPECT_EQ(hitName(kAlongZ), "Back");
    c.switchOn(front, true);
    EXPECT_EQ(hitName(kAlongZ), "Front");
  }
}

// destroy() only marks the object: a cast in the same frame still finds it, and running the frame
// removes it. Code that casts after destroy() must expect this.
TEST_F(PhysicsTest, AnObjectMarkedForDestructionIsHitUntilTheEndOfTheFrame) {
  BoxHitVolume& front = box("Front", 0);
  box("Back", 5);
  destroy(front.sceneObject());
  EXPECT_EQ(hitName(kAlongZ), "Front");
  engine.runFrame();
  EXPECT_EQ(hitName(kAlongZ), "Back");
}

TEST_F(PhysicsTest, ARayThroughTheScreenOfAnOrthographicMainCameraHitsAPlaneFacingIt) {
  SceneObject& eye = engine.scene().createObject("Main Camera");
  eye.setTag("MainCamera");
  eye.transform().setPosition({0, 0, -10});
  auto& camera = *eye.addComponent<Camera>();
  camera.orthographic = true;
  // That makes 192 pixels a unit. A point 150 pixels off centre is 150 / 192 = 0.78125 units out
  // and hits; 250 and 240 pixels are 1.30 and 1.25 units, past the plane's half side of 1.
  camera.orthographicSize = 5;  // 10 units over 1920 pixels: the 2-unit plane spans 384
  SceneObject& plane = engine.scene().createObject("Plane");
  plane.setTag("itemPlane");
  plane.addComponent<BoxHitVolume>()->size = {2, 2, 0};
  // The rows below hold only for this camera and this screen size, so both are checked first.
  ASSERT_EQ(Camera::main(engine.scene()), &camera);
  ASSERT_EQ(engine.screenSize(), glm::ivec2(1080, 1920));

  const struct {
    glm::vec2 screen;
    bool hits;
    glm::vec3 point;
  } cases[] = {
      {{540, 960}, true, {0, 0, 0}},
      {{690, 960}, true, {0.78125f, 0, 0}},
      {{540, 810}, true, {0, -0.78125f, 0}},
      {{790, 960}, false, {}},
      {{540, 1200}, false, {}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(glm::to_string(c.screen));
    auto hit = Physics::raycast(engine.scene(), camera.screenPointToRay(c.screen), 100);
    ASSERT_EQ(hit.has_value(), c.hits);
    if (!c.hits) continue;
    EXPECT_EQ(hit->tag, "itemPlane");
    EXPECT_THAT(hit->point, VecNear(c.point));
    // The ray starts on the near clip plane, not at the camera, so the distance to the plane 10
    // units away is shorter by nearClipPlane.
    EXPECT_NEAR(hit->distance, 10 - camera.nearClipPlane, 1e-4f);
    EXPECT_THAT(hit->normal, VecNear(glm::vec3(0, 0, -1)));
  }
}

}  // namespace
}  // namespace zindelo
