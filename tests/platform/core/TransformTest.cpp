/*
 * Checks the conventions of Transform, namely the order and sign of turns, the angles read back
 * and how points pass through parents, and what setParent does to world and local values. Each
 * test creates objects in the scene of its own engine, sets local values, then compares the axes,
 * points or world values derived from them. Derived results are compared within a tolerance, while
 * local values that setParent must leave alone are compared exactly.
 */
#include "platform/core/Transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtx/string_cast.hpp>

#include "platform/core/Rotation.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/SimulatedClock.h"
#include "platform/engine/Engine.h"
#include "support/VectorMatchers.h"

namespace zindelo {
namespace {

using testutil::SameRotation;
using testutil::VecNear;

::testing::AssertionResult nearMatrix(const glm::mat4& actual, const glm::mat4& expected) {
  // glm indexes a matrix by column first, so actual[3] is the translation. The bound is absolute,
  // and the first element beyond it ends the comparison with both matrices printed whole.
  for (int c = 0; c < 4; ++c) {
    for (int r = 0; r < 4; ++r) {
      if (std::fabs(actual[c][r] - expected[c][r]) > 1e-4f) {
        return ::testing::AssertionFailure()
               << glm::to_string(actual) << ", expected " << glm::to_string(expected);
      }
    }
  }
  return ::testing::AssertionSuccess();
}

// Sets local values, with angles in degrees, so under a parent the same numbers give a different
// world placement.
void place(Transform& t, glm::vec3 position, glm::vec3 euler, glm::vec3 scale) {
  t.setLocalPosition(position);
  t.setLocalEulerAngles(euler);
  t.setLocalScale(scale);
}

class TransformTest : public ::testing::Test {
 protected:
  // Without a parent the object is top level, where local and world values agree. Loops ask for
  // "O" again and again and get a new object with no turn left over from the case before.
  SceneObject& object(const std::string& name, SceneObject* parent = nullptr) {
    return engine.scene().createObject(name, parent);
  }
  Engine engine{std::make_unique<SimulatedClock>(60)};
};

TEST_F(TransformTest, EulerAnglesTurnZThenXThenY) {
  struct Case {
    glm::vec3 euler;
    glm::vec3 right, up, forward;
  };
  // For {0, 90, -90}, the z turn sends right from +x to -y and the y turn leaves it there, while
  // forward is untouched by z and goes from +z to +x. With y first, right would end at -z instead,
  // so the rows tell the orders apart.
  const std::vector<Case> cases{
      {{0, 0, 90}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}},
      {{0, 90, -90}, {0, -1, 0}, {0, 0, -1}, {1, 0, 0}},
      {{90, 0, 90}, {0, 0, 1}, {-1, 0, 0}, {0, -1, 0}},
      {{90, 90, 0}, {0, 0, -1}, {1, 0, 0}, {0, -1, 0}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(glm::to_string(c.euler));
    Transform& t = object("O").transform();
    t.setEulerAngles(c.euler);
    EXPECT_THAT(t.right(), VecNear(c.right));
    EXPECT_THAT(t.up(), VecNear(c.up));
    EXPECT_THAT(t.forward(), VecNear(c.forward));
  }
}

// The object sits at the origin with scale 1, so a direction and a point must give the same result
// here.
TEST_F(TransformTest, PositiveTurnAboutZSendsXTowardY) {
  Transform& t = object("O").transform();
  t.rotate({0, 0, 1}, 90);
  EXPECT_THAT(t.transformDirection({1, 0, 0}), VecNear(glm::vec3(0, 1, 0)));
  EXPECT_THAT(t.transformPoint({1, 0, 0}), VecNear(glm::vec3(0, 1, 0)));
}

TEST_F(TransformTest, EulerAnglesReadBackWithinAFullTurn) {
  struct Case {
    glm::vec3 set, readBack;
  };
  // Angles come back in [0, 360): 400 reads as 40 and 725 as 5. The -1e-6 matters because adding
  // 360 to it in float rounds to 360 itself, which is outside the range, so 0 is expected. At x =
  // 90 only y - z counts (30 - 20 = 10), at x = -90 only y + z (30 + 20 = 50), and z reads as 0.
  const std::vector<Case> cases{
      {{0, 0, 0}, {0, 0, 0}},
      {{-30, -45, -60}, {330, 315, 300}},
      {{30, 400, 725}, {30, 40, 5}},
      {{0, -360, 360}, {0, 0, 0}},
      {{-720, 1080, -1e-6f}, {0, 0, 0}},
      {{100, 0, 0}, {80, 180, 180}},  // past straight up: the same turn, x within ±90
      {{-100, 10, 20}, {280, 190, 200}},
      {{90, 30, 20}, {90, 10, 0}},  // straight up: y and z turn about one axis
      {{-90, 30, 20}, {270, 50, 0}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(glm::to_string(c.set));
    Transform& t = object("O").transform();
    t.setLocalEulerAngles(c.set);
    glm::vec3 read = t.localEulerAngles();
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(read[i], 0.0f);
      EXPECT_LT(read[i], 360.0f);
    }
    EXPECT_THAT(read, VecNear(c.readBack, 2e-3f));
    // The angles may differ from those set, as {100, 0, 0} reads as {80, 180, 180}, but they must
    // still describe the same turn.
    EXPECT_THAT(quatFromEuler(read), SameRotation(quatFromEuler(c.set)));
  }
}

// The parents A and B have uniform scales on purpose: a turned child under an unevenly scaled
// parent would be sheared, which position, rotation and scale cannot express, and the matrix check
// could not hold. O itself may be uneven.
TEST_F(TransformTest, SetParentKeepingWorldPlacementKeepsWorldValues) {
  SceneObject& a = object("A");
  place(a.transform(), {1, 2, 3}, {20, 40, 60}, glm::vec3(2));
  SceneObject& b = object("B", &a);
  place(b.transform(), {-5, 0, 2}, {0, 0, -30}, glm::vec3(0.5f));
  SceneObject& o = object("O");
  place(o.transform(), {4, -1, 7}, {10, 20, 30}, {1, 2, 3});
  Transform& t = o.transform();
  const glm::vec3 position = t.position();
  const glm::quat rotation = t.rotation();
  const glm::vec3 scale = t.lossyScale();
  const glm::mat4 matrix = t.localToWorldMatrix();

  // Each step starts from the placement the last one left: top level to A, A to B, then back to
  // top level. The cast gives the braced list one element type, without which it does not compile.
  for (SceneObject* parent : {&a, &b, static_cast<SceneObject*>(nullptr)}) {
    SCOPED_TRACE(parent ? parent->name() : "top level");
    o.setParent(parent);
    EXPECT_EQ(o.parent(), parent);
    EXPECT_THAT(t.position(), VecNear(position));
    EXPECT_THAT(t.rotation(), SameRotation(rotation));
    EXPECT_THAT(t.lossyScale(), VecNear(scale));
    EXPECT_TRUE(nearMatrix(t.localToWorldMatrix(), matrix));
  }
}

TEST_F(TransformTest, SetParentKeepingLocalPlacementKeepsLocalValues) {
  SceneObject& parent = object("Parent");
  place(parent.transform(), {1, 2, 3}, {20, 40, 60}, glm::vec3(2));
  SceneObject& o = object("O");
  place(o.transform(), {4, -1, 7}, {10, 20, 30}, {1, 2, 3});
  Transform& t = o.transform();
  const glm::vec3 position = t.localPosition();
  const glm::quat rotation = t.localRotation();
  const glm::vec3 scale = t.localScale();

  // With false the local numbers stay and the object moves in the world instead. They are compared
  // with EXPECT_EQ because they must not be recomputed through matrices, which would leave
  // rounding behind.
  o.setParent(&parent, false);
  EXPECT_EQ(t.localPosition(), position);
  EXPECT_EQ(t.localRotation(), rotation);
  EXPECT_EQ(t.localScale(), scale);
  EXPECT_THAT(t.position(), VecNear(parent.transform().transformPoint(position)));
  // The parent's rotation goes on the left: the local turn applies first, then the parent's.
  EXPECT_THAT(t.rotation(), SameRotation(parent.transform().rotation() * rotation));
}

TEST_F(TransformTest, SetParentNeedsAScene) {
  // Outside a scene there is no top level to leave or to join: nothing moves.
  SceneObject& live = object("Live");
  SceneObject loose("Loose");
  SceneObject& part = loose.adoptChild(std::make_unique<SceneObject>("Part"));
  // One call tries to join the scene from outside, the other to leave a parent that is outside.
  // Both must do nothing, so the links are checked from the child's side and from the list of
  // live's children.
  loose.setParent(&live);
  part.setParent(nullptr);
  EXPECT_EQ(loose.parent(), nullptr);
  EXPECT_TRUE(live.children().empty());
  EXPECT_EQ(part.parent(), &loose);
}

TEST_F(TransformTest, RotateTurnsAboutLocalOrWorldAxes) {
  // Parent turned 90 about z, the object 90 about y under it: it faces world +y.
  SceneObject& parent = object("Parent");
  parent.transform().setLocalEulerAngles({0, 0, 90});
  struct Case {
    const char* name;
    void (*turn)(Transform&);
    glm::vec3 right, forward;
  };
  // The object starts with right at -z, up at -x and forward at +y. A quarter turn about its own x
  // keeps right and sends forward to minus up, which is +x. The same turn about world x sends -z
  // to +y and +y to +z, so right and forward both move.
  const std::vector<Case> cases{
      {"axis, self",
       [](Transform& t) {
         t.rotate({1, 0, 0}, 90, Space::Self);
       },
       {0, 0, -1},
       {1, 0, 0}},
      {"euler, self",
       [](Transform& t) {
         t.rotate({90, 0, 0}, Space::Self);
       },
       {0, 0, -1},
       {1, 0, 0}},
      {"axis, world",
       [](Transform& t) {
         t.rotate({1, 0, 0}, 90, Space::World);
       },
       {0, 1, 0},
       {0, 0, 1}},
      {"euler, world",
       [](Transform& t) {
         t.rotate({90, 0, 0}, Space::World);
       },
       {0, 1, 0},
       {0, 0, 1}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    Transform& t = object("O", &parent).transform();
    t.setLocalEulerAngles({0, 90, 0});
    // The expected axes hold only from this starting pose, so a wrong start ends the test here.
    ASSERT_THAT(t.forward(), VecNear(glm::vec3(0, 1, 0)));
    c.turn(t);
    EXPECT_THAT(t.right(), VecNear(c.right));
    EXPECT_THAT(t.forward(), VecNear(c.forward));
  }
}

// Uneven scales under turned parents shear the lower objects, and B also mirrors z, so the inverse
// has to undo the whole chain and not just one position, rotation and scale. No scale is zero,
// since such a transform has no inverse.
TEST_F(TransformTest, InverseTransformPointUndoesTransformPoint) {
  SceneObject& a = object("A");
  place(a.transform(), {3, -2, 5}, {15, -40, 70}, {2, 0.5f, 1});
  SceneObject& b = object("B", &a);
  place(b.transform(), {1, 1, 1}, {-20, 10, 200}, {1, 3, -1});
  SceneObject& c = object("C", &b);
  place(c.transform(), {0, -4, 2}, {5, 5, 5}, {0.25f, 1, 4});
  const std::vector<glm::vec3> points{{0, 0, 0}, {1, 2, 3}, {-7.5f, 0.25f, 100}};
  for (SceneObject* o : {&a, &b, &c}) {
    for (auto& p : points) {
      SCOPED_TRACE(o->name() + " " + glm::to_string(p));
      EXPECT_THAT(o->transform().inverseTransformPoint(o->transform().transformPoint(p)),
                  VecNear(p, 1e-3f));
    }
  }

  // Local (1, 0, 0) of an object at (10, 0, 0), turned 90 about z, scaled 2.
  SceneObject& d = object("D");
  place(d.transform(), {10, 0, 0}, {0, 0, 90}, glm::vec3(2));
  // Scale gives (2, 0, 0), the turn (0, 2, 0), and the position is added last: (10, 2, 0).
  EXPECT_THAT(d.transform().transformPoint({1, 0, 0}), VecNear(glm::vec3(10, 2, 0)));
  EXPECT_THAT(d.transform().inverseTransformPoint({10, 2, 0}), VecNear(glm::vec3(1, 0, 0)));
}

TEST_F(TransformTest, MirroredScaleFlipsPointsAndKeepsWorldPlacement) {
  SceneObject& mirror = object("Mirror");
  place(mirror.transform(), {5, 0, 0}, {0, 0, 0}, {-1, 1, 1});
  EXPECT_THAT(mirror.transform().transformPoint({1, 2, 3}), VecNear(glm::vec3(4, 2, 3)));
  EXPECT_THAT(mirror.transform().inverseTransformPoint({4, 2, 3}), VecNear(glm::vec3(1, 2, 3)));

  SceneObject& inside = object("Inside", &mirror);
  inside.transform().setLocalPosition({1, 0, 0});
  EXPECT_THAT(inside.transform().position(), VecNear(glm::vec3(4, 0, 0)));
  EXPECT_THAT(inside.transform().lossyScale(), VecNear(glm::vec3(-1, 1, 1)));

  SceneObject& moved = object("Moved");
  place(moved.transform(), {7, 1, 0}, {0, 0, 0}, glm::vec3(2));
  const glm::mat4 matrix = moved.transform().localToWorldMatrix();
  moved.setParent(&mirror);
  // Dividing by the mirror's scale gives local x = (7 - 5) / -1 = -2, and scale x = 2 / -1 = -2.
  // The two negative scales multiply back to +2 in the world.
  EXPECT_THAT(moved.transform().localPosition(), VecNear(glm::vec3(-2, 1, 0)));
  EXPECT_THAT(moved.transform().localScale(), VecNear(glm::vec3(-2, 2, 2)));
  EXPECT_THAT(moved.transform().position(), VecNear(glm::vec3(7, 1, 0)));
  EXPECT_THAT(moved.transform().lossyScale(), VecNear(glm::vec3(2, 2, 2)));
  EXPECT_TRUE(nearMatrix(moved.transform().localToWorldMatrix(), matrix));
}

}  // namespace
}  // namespace zindelo
