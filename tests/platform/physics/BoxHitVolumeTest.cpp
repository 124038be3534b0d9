/*
 * Checks where a ray meets a box volume, by casting at single volumes placed in a real Engine
 * scene. The fixture creates an object, places it by local position, turn and scale, adds the box
 * and hands it back; small helpers write the rays and the expected hits for one large table of
 * placements. Further tests cover a ray that begins inside the box, the distance limit, volumes
 * switched off directly or through a parent, and the fields as a scene file sets them and
 * Inspector shows them.
 */
#include "platform/physics/BoxHitVolume.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/AssetLibrary.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneFile.h"
#include "platform/core/SceneObject.h"
#include "platform/core/SimulatedClock.h"
#include "platform/engine/Engine.h"
#include "platform/host/Inspector.h"
#include "support/VectorMatchers.h"

namespace zindelo {
namespace {

using testutil::VecNear;

// The defaults are the identity, so an empty Placement leaves an object exactly where its parent
// is, at the parent's scale. Angles are in degrees.
struct Placement {
  glm::vec3 position{0};
  glm::vec3 euler{0};
  glm::vec3 scale{1};
};

// Writes local values, so a parent's own position, turn and scale still apply on top. The mirrored
// and sheared cases depend on that.
void place(SceneObject& object, const Placement& p) {
  object.transform().setLocalPosition(p.position);
  object.transform().setLocalEulerAngles(p.euler);
  object.transform().setLocalScale(p.scale);
}

class BoxHitVolumeTest : public ::testing::Test {
 protected:
  // The box keeps its default centre; a test that needs another sets it on the returned reference.
  BoxHitVolume& volume(const std::string& name, const Placement& placement,
                       glm::vec3 size = glm::vec3(1), SceneObject* parent = nullptr) {
    SceneObject& object = engine.scene().createObject(name, parent);
    place(object, placement);
    auto& box = *object.addComponent<BoxHitVolume>();
    box.size = size;
    return box;
  }

  // GoogleTest builds a new fixture for each test, so tests share no objects. Within one test,
  // objects stay in the scene until they are switched off.
  Engine engine{std::make_unique<SimulatedClock>(60)};
};

const glm::vec3 kForward{0, 0, 1};
const glm::vec3 kFacingViewer{0, 0, -1};

Placement turned(float x, float y, float z) {
  return {{0, 0, 0}, {x, y, z}, {1, 1, 1}};
}
Placement scaled(float x, float y, float z) {
  return {{0, 0, 0}, {0, 0, 0}, {x, y, z}};
}
// Rays along +z from in front (the viewer's side) and along -z from behind.
Ray fromFront(float x, float y) {
  // A face at depth z is met at distance 10 + z: the unit box's front face at -0.5 gives 9.5.
  return {{x, y, -10}, kForward};
}
Ray fromBehind(float x, float y) {
  // Here a face at depth z is met at 10 - z, so a box centred on the origin gives the same
  // distance from either side.
  return {{x, y, 10}, -kForward};
}

// The defaults describe a miss. Distance and normal are compared only when hits is true.
struct Expected {
  bool hits = false;
  float distance = 0;
  glm::vec3 normal{0};
};
Expected hitAt(float distance, glm::vec3 normal = kFacingViewer) {
  return {true, distance, normal};
}
const Expected kMiss;

TEST_F(BoxHitVolumeTest, TheObjectsWholeTransformPlacesTheBox) {
  struct Case {
    std::string name;
    Placement parent, self;
    glm::vec3 size, center;
    Ray ray;
    Expected expected;
  };
  const Placement none;
  // A turned rod under a mirrored parent: the child turns it to 30 degrees, the mirror to 150.
  const Placement mirror{{0, 0, 5}, {0, 0, 0}, {-1, 1, 1}};
  // A turned child of a stretched parent is a rhombus with diagonals 2.83 by 1.41.
  const Placement stretch = scaled(2, 1, 1);
  const glm::vec3 unit{1}, bar{4, 0.5f, 0.5f}, rod{4, 0.2f, 1}, thin{1, 0.2f, 1}, flat{2, 2, 0};
  const glm::vec3 mid{0}, ahead{0, 0, 1}, right{1, 0, 0};
  // Sine and cosine of 45 degrees. The unit box turned by that about y has its front face on the
  // plane s * x - s * z = 0.5, so at x = 0.1 the ray meets it at z = -0.607, a distance of 9.393.
  const float s = 0.70710678f;
  const glm::vec3 slant{s, 0, -s};
  // edgeOn runs parallel to the flat box, 0.01 off its plane, so it never meets it. longStep has a
  // direction of length 5, and its hit must still read 9.5 world units, not 1.9 steps.
  const Ray edgeOn{{-5, 0, 0.01f}, right}, longStep{{0, 0, -10}, kForward * 5.0f};
  // Down onto the rhombus's upper right side, which meets y at 0.7071 and x at 1.4142.
  const Ray downOnSide{{0.5f, 10, 0}, {0, -1, 0}};
  // The side satisfies x / 1.4142 + y / 0.7071 = 1, so its normal lies along (1, 2). Stretching
  // the turned box's own normal (1, 1) like a point would give (2, 1), which is wrong. At x = 0.5
  // the side is at y = 0.457, hence a distance of 9.543.
  const glm::vec3 sideNormal = glm::normalize(glm::vec3(1, 2, 0));
  // Pairs of "in" and "out" rows pin an edge from both sides. Scaling by 2 moves a centre at z = 1
  // to 2 and makes the half depth 1, so the front is at 1 and the distance 11; scaling by -2 puts
  // the centre at -2 and the front at -3, so 7. The point (-1.299, 0.75) lies 1.5 along the 150
  // degree line, within the rod's half length of 2. A size of zero on one axis can still be hit,
  // but a scale of zero cannot.
  const std::vector<Case> cases{
      {"unit box", none, none, unit, mid, fromFront(0, 0), hitAt(9.5f)},
      {"centre scales with the box", none, scaled(2, 2, 2), unit, ahead, fromFront(0, 0),
       hitAt(11)},
      {"scale widens: in", none, scaled(3, 1, 1), unit, mid, fromFront(1.4f, 0), hitAt(9.5f)},
      {"scale widens: out", none, scaled(3, 1, 1), unit, mid, fromFront(1.6f, 0), kMiss},
      {"turn z stands a bar up: on", none, turned(0, 0, 90), bar, mid, fromFront(0, 1.8f),
       hitAt(9.75f)},
      {"turn z stands a bar up: off", none, turned(0, 0, 90), bar, mid, fromFront(1.8f, 0), kMiss},
      {"turn y slants the face", none, turned(0, 45, 0), unit, mid, fromFront(0.1f, 0),
       hitAt(10 - (0.5f - 0.1f * s) / s, slant)},
      {"turn x brings the thin side", none, turned(90, 0, 0), thin, mid, fromFront(0, 0),
       hitAt(9.9f)},
      {"flat box, in front", none, none, flat, mid, fromFront(0.9f, -0.9f), hitAt(10)},
      {"flat box, behind", none, none, flat, mid, fromBehind(0, 0), hitAt(10, kForward)},
      {"flat box, edge-on", none, none, flat, mid, edgeOn, kMiss},
      {"mirror moves the centre: on", none, scaled(-1, 1, 1), unit, right, fromFront(-1, 0),
       hitAt(9.5f)},
      {"mirror moves the centre: off", none, scaled(-1, 1, 1), unit, right, fromFront(1, 0), kMiss},
      {"mirror along the ray, front", none, scaled(1, 1, -2), unit, mid, fromFront(0, 0), hitAt(9)},
      {"mirror along the ray, behind", none, scaled(1, 1, -2), unit, mid, fromBehind(0, 0),
       hitAt(9, kForward)},
      {"every axis mirrored", none, scaled(-2, -2, -2), unit, ahead, fromFront(0, 0), hitAt(7)},
      {"mirrored parent: 150 degrees", mirror, turned(0, 0, 30), rod, mid,
       fromFront(-1.299f, 0.75f), hitAt(14.5f)},
      {"mirrored parent: not 30", mirror, turned(0, 0, 30), rod, mid, fromFront(1.299f, 0.75f),
       kMiss},
      {"sheared: in", stretch, turned(0, 0, 45), unit, mid, fromFront(1.3f, 0), hitAt(9.5f)},
      {"sheared: out", stretch, turned(0, 0, 45), unit, mid, fromFront(0.6f, 0.5f), kMiss},
      {"sheared: side normal", stretch, turned(0, 0, 45), unit, mid, downOnSide,
       hitAt(10 - 0.70710678f * (1 - 0.5f / 1.41421356f), sideNormal)},
      {"scaled to zero on one axis", none, scaled(1, 1, 0), unit, mid, fromFront(0, 0), kMiss},
      {"scaled to zero", none, scaled(0, 0, 0), unit, mid, fromFront(0, 0), kMiss},
      {"a long direction, world units", none, none, unit, mid, longStep, hitAt(9.5f)},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject& parent = engine.scene().createObject("Parent");
    place(parent, c.parent);
    BoxHitVolume& box = volume("Box", c.self, c.size, &parent);
    box.center = c.center;

    RaycastHit hit;
    // A wrong answer ends the test here, so the fields of a hit that was never filled in are not
    // compared.
    ASSERT_EQ(box.raycast(c.ray, hit), c.expected.hits);
    if (c.expected.hits) {
      EXPECT_EQ(hit.volume, &box);
      EXPECT_EQ(hit.object, &box.sceneObject());
      EXPECT_NEAR(hit.distance, c.expected.distance, 1e-4f);
      EXPECT_THAT(hit.point,
                  VecNear(c.ray.origin + glm::normalize(c.ray.direction) * c.expected.distance));
      EXPECT_THAT(hit.normal, VecNear(c.expected.normal));
    }
    parent.setActive(false);  // out of the way of the next case
  }
}

// From inside there is no entry face to report, so the hit is at the ray's origin with distance 0
// and the normal points back along the ray. Scale 2 gives half sides of 1 and the origin is only
// 0.37 from the centre, so it is inside whatever the turn.
TEST_F(BoxHitVolumeTest, ARayStartingInsideHitsAtItsOrigin) {
  BoxHitVolume& box = volume("Box", {{0, 0, 0}, {0, 0, 30}, {2, 2, 2}});
  const Ray ray{{0.3f, -0.2f, 0.1f}, glm::normalize(glm::vec3(1, 2, 3))};
  // A limit of 0 still hits, because the distance is 0 and the limit is inclusive.
  for (float limit : {std::numeric_limits<float>::infinity(), 0.0f}) {
    SCOPED_TRACE(limit);
    RaycastHit hit;
    ASSERT_TRUE(box.raycast(ray, limit, hit));
    EXPECT_EQ(hit.distance, 0);
    EXPECT_THAT(hit.point, VecNear(ray.origin));
    EXPECT_THAT(hit.normal, VecNear(-ray.direction));
  }
}

// Both boxes lie on the ray: Front's near face is at -0.5 and Back's at 4.5, giving 9.5 and 14.5.
// Back must be reported although Front stands before it.
TEST_F(BoxHitVolumeTest, TheTestAgainstOneVolumeIgnoresTheOthers) {
  BoxHitVolume& front = volume("Front", {{0, 0, 0}, {0, 0, 0}, {4, 4, 1}});
  BoxHitVolume& back = volume("Back", {{0, 0, 5}, {0, 0, 0}, {1, 1, 1}});
  back.sceneObject().setTag("StickerCloseBtn");
  const Ray ray{{0, 0, -10}, kForward};

  RaycastHit hit;
  ASSERT_TRUE(back.raycast(ray, 1000, hit));
  EXPECT_EQ(hit.volume, &back);
  EXPECT_EQ(hit.tag, "StickerCloseBtn");
  EXPECT_NEAR(hit.distance, 14.5f, 1e-4f);
  ASSERT_TRUE(front.raycast(ray, 1000, hit));
  EXPECT_EQ(hit.volume, &front);
  EXPECT_NEAR(hit.distance, 9.5f, 1e-4f);
  // The limit falls just short of Back's 14.5. The same hit object is reused on purpose: it still
  // holds Front from the call above, which the next check reads.
  EXPECT_FALSE(back.raycast(ray, 14, hit)) << "the limit applies to the one volume too";
  EXPECT_EQ(hit.volume, &front) << "a miss leaves the hit as it was";
}

TEST_F(BoxHitVolumeTest, ASwitchedOffVolumeIsNotHitEvenAlone) {
  SceneObject& holder = engine.scene().createObject("Holder");
  BoxHitVolume& box = volume("Box", {}, glm::vec3(1), &holder);
  const Ray ray{{0, 0, -10}, kForward};
  RaycastHit hit;

  box.setEnabled(false);
  EXPECT_FALSE(box.raycast(ray, hit)) << "disabled";
  box.setEnabled(true);
  // Only the parent is switched off; the box and its own object stay on.
  holder.setActive(false);
  EXPECT_FALSE(box.raycast(ray, hit)) << "parent inactive";
  holder.setActive(true);
  // Shows that the misses above came from the switches and not from a badly aimed ray.
  EXPECT_TRUE(box.raycast(ray, hit));
}

TEST_F(BoxHitVolumeTest, FieldsAreRegisteredForSceneFilesAndTheDump) {
  BoxHitVolume fresh;
  EXPECT_EQ(fresh.size, glm::vec3(1, 1, 1));
  EXPECT_EQ(fresh.center, glm::vec3(0, 0, 0));

  AssetLibrary assets{"."};
  auto result = SceneFile::parse(R"({"objects": [{"name": "Sticker", "tag": "StickerItem",
      "components": [{"type": "BoxHitVolume", "fields": {"size": [4.4, 2.2, 0], "center": [0, 0.5, 0]}}]}]})",
                                 "sticker.json", assets);
  ASSERT_TRUE(result.ok()) << result.errorText();
  // Found by type on the parsed object, so this also shows that the name in the JSON creates this
  // component.
  auto* box = result.roots.at(0)->getComponent<BoxHitVolume>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->size, glm::vec3(4.4f, 2.2f, 0));
  EXPECT_EQ(box->center, glm::vec3(0, 0.5f, 0));

  Json shown = Inspector::describe(*box);
  EXPECT_EQ(shown["type"], "BoxHitVolume");
  EXPECT_EQ(shown["fields"]["size"].size(), 3u);
  // 4.4 has no exact binary form, so it is compared as a float. The centre's 0 and 0.5 are exact
  // and can be compared as JSON.
  EXPECT_FLOAT_EQ(shown["fields"]["size"][0].get<float>(), 4.4f);
  EXPECT_EQ(shown["fields"]["center"], Json::parse("[0, 0.5, 0]"));
}

}  // namespace
}  // namespace zindelo
