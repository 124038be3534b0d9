/*
 * Checks how the planes of the effect wall size, place, tween and mirror themselves, with expected
 * numbers worked out from a view 10 units high. The tests run the flow scene, read a plane's
 * transform and its registered fields, and let frames pass where a tween has to finish before the
 * next look. ObjectRotation is tested on its own at the end, with a bare engine and one box.
 */
#include "flow/ItemPlaneController.h"

#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtx/quaternion.hpp>

#include "flow/FlowTestScene.h"
#include "flow/ObjectRotation.h"
#include "platform/core/Registry.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshRenderer.h"
#include "support/TestEngine.h"
#include "support/VectorMatchers.h"

namespace zindelo {
namespace {

using TAMSO::CameraMode;
using testutil::VecNear;

class ItemPlaneControllerTest : public testutil::FlowSceneTest {
 protected:
  ItemPlaneController& plane(const std::string& name) {
    return component<ItemPlaneController>(name);
  }
  // Reads a registered field by name through the registry, which writes it as Json; a vector comes
  // as an array of x, y and z.
  glm::vec3 vectorField(ItemPlaneController& p, const char* name) {
    Json v = Registry::instance().typeOf(p)->field(name)->write(p);
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
  }
  float numberField(ItemPlaneController& p, const char* name) {
    return Registry::instance().typeOf(p)->field(name)->write(p).get<float>();
  }
};

// W = H * width / height with H = 10; the gap g = W / 200; each plane covers
// (W / 2 - 5 g) x (H / 2 - 5 g) of the world around its corner's centre.
TEST_F(ItemPlaneControllerTest, ThePlanesTileTheViewAtEveryScreenShape) {
  struct Case {
    glm::ivec2 screen;
    float W, itemWidth, itemHeight;
  };
  // For 270 x 480, W = 10 * 270 / 480 = 5.625 and 5 g = 0.140625. A plane is then 2.8125 -
  // 0.140625 = 2.671875 wide and 5 - 0.140625 = 4.859375 high, and the scales are a tenth of that
  // because the mesh is 10 units across.
  for (auto [screen, W, itemWidth, itemHeight] : {Case{{270, 480}, 5.625f, 0.2671875f, 0.4859375f},
                                                  Case{{270, 400}, 6.75f, 0.320625f, 0.483125f}}) {
    SCOPED_TRACE(testing::PrintToString(screen));
    startScene(screen);
    EXPECT_THAT(object("MainPlane").transform().localScale(), VecNear(glm::vec3(W / 10, 1, 1)));
    struct Corner {
      const char* name;
      glm::vec2 sign;
    };
    for (auto [name, sign] : {Corner{"Plane TL", {-1, 1}}, Corner{"Plane TR", {1, 1}},
                              Corner{"Plane BL", {-1, -1}}, Corner{"Plane BR", {1, -1}}}) {
      SCOPED_TRACE(name);
      ItemPlaneController& p = plane(name);
      EXPECT_FLOAT_EQ(numberField(p, "itemWidth"), itemWidth);
      EXPECT_FLOAT_EQ(numberField(p, "itemHeight"), itemHeight);
      // Ten of the gaps g: 10 * W / 200 = W / 20.
      EXPECT_FLOAT_EQ(numberField(p, "perItemSplitWidth"), W / 20);
      EXPECT_THAT(object(name).transform().localPosition(),
                  VecNear(glm::vec3(sign.x * W / 4, sign.y * 2.5f, 0)));
      // Once the plane is turned to face the camera, its local x runs up the screen and its local
      // z across it, so the height goes into x and the width into z. The bounds below confirm it.
      EXPECT_THAT(object(name).transform().localScale(),
                  VecNear(glm::vec3(itemHeight, 1, -itemWidth)));
      EXPECT_THAT(object(name).transform().localEulerAngles(),
                  VecNear(glm::vec3(0, 90, 270), 1e-3f));
      Bounds bounds = component<MeshRenderer>(name).bounds();
      EXPECT_NEAR(bounds.size().x, 10 * itemWidth, 1e-4f);
      EXPECT_NEAR(bounds.size().y, 10 * itemHeight, 1e-4f);
      EXPECT_THAT(vectorField(p, "targetPlaneShowScale"), VecNear(glm::vec3(1, 1, -W / 10)));
      EXPECT_THAT(vectorField(p, "targetPlanePos"), VecNear(glm::vec3(0, 0, -1)));
    }
  }
}

TEST_F(ItemPlaneControllerTest, APlaneWithoutACornerSitsInTheCentre) {
  SceneObject& extra = engine().scene().createObject("Plane centre");
  auto* p = extra.addComponent<ItemPlaneController>();
  // Moved away first, so that ending at the origin shows the plane was put there when it started.
  extra.transform().setPosition({3, 3, 0});
  frames(1);
  EXPECT_EQ(p->poivtMode(), TAMSO::PoivtMode::NONE);
  EXPECT_THAT(extra.transform().localPosition(), VecNear(glm::vec3(0)));
}

TEST_F(ItemPlaneControllerTest, ShowTweensToTheFullViewAndHideBack) {
  ItemPlaneController& p = plane("Plane BL");
  glm::vec3 wallScale = object("Plane BL").transform().localScale();
  glm::vec3 wallPosition = object("Plane BL").transform().position();
  p.showItem();
  EXPECT_TRUE(p.selected());
  frames(20);  // past the 0.3 s of the scene
  // The full view: 10 units high at scale 1 and 5.625 wide at 0.5625. At z = -1 the plane is one
  // unit nearer to the camera at z = -10, in front of the rest of the wall.
  EXPECT_THAT(object("Plane BL").transform().localScale(), VecNear(glm::vec3(1, 1, -0.5625f)));
  EXPECT_THAT(object("Plane BL").transform().position(), VecNear(glm::vec3(0, 0, -1)));
  EXPECT_NEAR(component<MeshRenderer>("Plane BL").bounds().size().x, 5.625f, 1e-4f);
  EXPECT_NEAR(component<MeshRenderer>("Plane BL").bounds().size().y, 10, 1e-4f);
  p.hideItem();
  EXPECT_FALSE(p.selected());
  frames(20);
  EXPECT_THAT(object("Plane BL").transform().localScale(), VecNear(wallScale));
  EXPECT_THAT(object("Plane BL").transform().position(), VecNear(wallPosition));
}

TEST_F(ItemPlaneControllerTest, EachCameraFacingTurnsAndMirrorsThePlane) {
  const float w = 0.2671875f, h = 0.4859375f;
  struct Case {
    CameraMode mode;
    bool selected;
    glm::vec3 scale, euler;
  };
  const glm::vec3 front{0, 90, 270}, back{0, 270, 90};
  // The unselected cases come first, so the plane is shown just once, before the fifth case. BACK
  // has a positive z scale and the opposite turn; NONE acts as BACK and DEFAULT as FRONT.
  for (auto [mode, selected, scale, euler] :
       {Case{CameraMode::BACK, false, {h, 1, w}, back},
        Case{CameraMode::NONE, false, {h, 1, w}, back},
        Case{CameraMode::FRONT, false, {h, 1, -w}, front},
        Case{CameraMode::DEFAULT, false, {h, 1, -w}, front},
        Case{CameraMode::BACK, true, {1, 1, 0.5625f}, back},
        Case{CameraMode::FRONT, true, {1, 1, -0.5625f}, front}}) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(mode) << (selected ? " selected" : ""));
    ItemPlaneController& p = plane("Plane TR");
    // Lets the tween finish, so that the checks below measure the camera mode alone.
    if (selected != p.selected()) {
      selected ? p.showItem() : p.hideItem();
      frames(20);
    }
    // No frame runs between this call and the checks: the change takes effect at once, without a
    // tween.
    p.changeTranformByCameraMode(mode);
    EXPECT_THAT(object("Plane TR").transform().localScale(), VecNear(scale));
    EXPECT_THAT(object("Plane TR").transform().localEulerAngles(), VecNear(euler, 1e-3f));
  }
  // Hidden after a switch in the preview, the plane takes the wall scale of the new camera.
  plane("Plane TR").changeTranformByCameraMode(CameraMode::BACK);
  plane("Plane TR").hideItem();
  frames(20);
  EXPECT_THAT(object("Plane TR").transform().localScale(), VecNear(glm::vec3(h, 1, w)));
}

TEST(ObjectRotationTest, TurnsByTheSameStepOfAboutOneDegreePerAxisEveryFrame) {
  auto engine = testutil::makeEngine();
  engine->scenes().addBuiltIn(
      "spin", [](Scene& s) { s.createObject("Box").addComponent<ObjectRotation>(); });
  engine->scenes().load("spin");
  engine->runFrame();
  SceneObject& box = *engine->scene().find("Box");
  glm::quat step = box.transform().localRotation();  // from unturned
  // Small turns about three perpendicular axes combine like a vector's components: one degree on
  // each gives sqrt(1 + 1 + 1) = 1.73 degrees about a diagonal axis. The slack allows for the
  // order of the turns.
  EXPECT_NEAR(glm::degrees(glm::angle(step)), std::sqrt(3.0f), 0.05f);
  engine->runFrame();
  EXPECT_THAT(box.transform().localRotation(), testutil::SameRotation(step * step));
}

}  // namespace
}  // namespace zindelo
