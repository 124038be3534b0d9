#include "platform/ar/ImageTargetTrackable.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <string>
#include <utility>
#include <vector>

#include "platform/ar/TestArTracker.h"
#include "platform/core/AssetLibrary.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneFile.h"
#include "platform/core/Transform.h"
#include "support/TestEngine.h"

namespace zindelo {
namespace {

using Change = std::pair<TrackableStatus, TrackableStatus>;
constexpr auto kFound = Change{TrackableStatus::NotFound, TrackableStatus::Tracked};
constexpr auto kLost = Change{TrackableStatus::Tracked, TrackableStatus::NotFound};

// Registers with the trackable on its object when it starts, as the app's reactions do.
class StatusRecorder : public Component, public TrackableStatusHandler {
 public:
  std::vector<Change> changes;
  void OnTrackableStateChanged(TrackableStatus previous, TrackableStatus next) override {
    changes.emplace_back(previous, next);
  }

 protected:
  void start() override {
    if (auto* trackable = getComponent<ImageTargetTrackable>()) {
      trackable->registerTrackableEventHandler(*this);
    }
  }
};

class ImageTargetTrackableTest : public testing::Test {
 protected:
  void SetUp() override {
    auto tracker = std::make_unique<TestArTracker>();
    tracker_ = tracker.get();
    engine_->attachArTracker(std::move(tracker));
    engine_->scenes().addBuiltIn("ar", [this](Scene& scene) {
      auto& object = scene.createObject("Target");
      trackable_ = object.addComponent<ImageTargetTrackable>();
      trackable_->targetName = "ps1";
      recorder_ = object.addComponent<StatusRecorder>();
    });
    engine_->scenes().load("ar");
    engine_->runFrame();
  }

  void frameWith(std::vector<ActiveTrackable> active) {
    tracker_->setActive(std::move(active));
    engine_->runFrame();
  }

  std::unique_ptr<Engine> engine_ = testutil::makeEngine();
  TestArTracker* tracker_ = nullptr;
  ImageTargetTrackable* trackable_ = nullptr;
  StatusRecorder* recorder_ = nullptr;
};

TEST_F(ImageTargetTrackableTest, HandlersHearTheirTargetComeAndGoOnceEach) {
  frameWith({{"ps1"}});
  frameWith({{"pa2"}, {"ps1"}});
  EXPECT_EQ(recorder_->changes, (std::vector<Change>{kFound}));
  EXPECT_EQ(trackable_->currentStatus(), TrackableStatus::Tracked);

  // Names compare with case: "PS1" is another target.
  frameWith({{"PS1"}});
  frameWith({});
  EXPECT_EQ(recorder_->changes, (std::vector<Change>{kFound, kLost}));
  EXPECT_EQ(trackable_->currentStatus(), TrackableStatus::NotFound);
}

TEST_F(ImageTargetTrackableTest, AnUnregisteredHandlerHearsNothingMore) {
  trackable_->unregisterTrackableEventHandler(*recorder_);
  frameWith({{"ps1"}});
  EXPECT_TRUE(recorder_->changes.empty());
  EXPECT_EQ(trackable_->currentStatus(), TrackableStatus::Tracked);
}

TEST_F(ImageTargetTrackableTest, FollowingPlacesTheObjectAtTheTargetsPoseWhileTracked) {
  trackable_->followTarget = true;
  frameWith({{"ps1", {0.1f, 0.2f, -0.4f}}});
  EXPECT_EQ(trackable_->transform().localPosition(), glm::vec3(0.1f, 0.2f, 0.4f));

  frameWith({{"ps1", {0, 0, -0.6f}}});
  EXPECT_EQ(trackable_->transform().localPosition(), glm::vec3(0, 0, 0.6f));

  // Lost: it stays where the target was last seen.
  frameWith({});
  EXPECT_EQ(trackable_->transform().localPosition(), glm::vec3(0, 0, 0.6f));
}

struct PoseCase {
  const char* label;
  glm::vec3 position;  // the tracker's: its camera looks down -z
  glm::quat rotation;  // the tracker's: the target's z out of its face
};

class ImageTargetTrackablePoseTest : public ImageTargetTrackableTest,
                                     public testing::WithParamInterface<PoseCase> {};

// Under a camera of the scene, turned and moved anyhow, the content lands where the target is
// seen from it and shows it its face, not a mirror image.
TEST_P(ImageTargetTrackablePoseTest, ContentUnderASceneCameraShowsItsFaceOverTheTarget) {
  auto& camera = engine_->scene().createObject("Camera");
  camera.transform().setPosition({100, 2, -3});
  camera.transform().setRotation(glm::angleAxis(0.7f, glm::normalize(glm::vec3(1, 2, 0))));
  Transform& target = trackable_->transform();
  target.setParent(&camera.transform(), false);
  trackable_->followTarget = true;
  const auto& c = GetParam();
  frameWith({{"ps1", c.position, c.rotation}});

  // Seen from the scene camera (+z ahead), the target is where the tracker's camera sees it.
  const glm::vec3 seen = camera.transform().inverseTransformPoint(target.position());
  EXPECT_NEAR(glm::distance(seen, glm::vec3(c.position.x, c.position.y, -c.position.z)), 0, 1e-5f);
  // The print's right, top and face, in the tracker's camera frame, mirrored in z.
  const auto mirrored = [](glm::vec3 v) { return glm::vec3(v.x, v.y, -v.z); };
  const auto inCamera = [&](glm::vec3 local) {
    return camera.transform().inverseTransformDirection(target.transformDirection(local));
  };
  const glm::vec3 right = inCamera({1, 0, 0}), up = inCamera({0, 1, 0}),
                  face = inCamera({0, 0, -1});
  EXPECT_NEAR(glm::distance(right, mirrored(c.rotation * glm::vec3(1, 0, 0))), 0, 1e-5f);
  EXPECT_NEAR(glm::distance(up, mirrored(c.rotation * glm::vec3(0, 1, 0))), 0, 1e-5f);
  EXPECT_NEAR(glm::distance(face, mirrored(c.rotation * glm::vec3(0, 0, 1))), 0, 1e-5f);
  // A right-handed frame: the placement is a rotation, no reflection.
  EXPECT_NEAR(glm::dot(glm::cross(right, up), inCamera({0, 0, 1})), 1, 1e-5f);
  // Its face looks back at the camera.
  EXPECT_LT(glm::dot(face, seen), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Poses, ImageTargetTrackablePoseTest,
    testing::Values(PoseCase{"straight_ahead", {0, 0, -0.5f}, glm::quat(1, 0, 0, 0)},
                    PoseCase{"turned_and_aside",
                             {0.1f, -0.05f, -0.45f},
                             glm::angleAxis(0.5f, glm::normalize(glm::vec3(0.3f, 1, 0.2f)))}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(ImageTargetTrackableFieldsTest, SceneFilesSetTheTargetAndFollowing) {
  AssetLibrary assets{"."};
  auto result = SceneFile::parse(R"({"objects": [{"name": "Card", "components": [
      {"type": "ImageTargetTrackable", "fields": {"targetName": "pa2", "followTarget": true}}]}]})",
                                 "ar.json", assets);
  ASSERT_TRUE(result.ok()) << result.errorText();
  auto* trackable = result.roots.at(0)->getComponent<ImageTargetTrackable>();
  ASSERT_NE(trackable, nullptr);
  EXPECT_EQ(trackable->targetName, "pa2");
  EXPECT_TRUE(trackable->followTarget);
  EXPECT_EQ(trackable->currentStatus(), TrackableStatus::NotFound);
}

TEST(ArTrackerServiceTest, RaisesAChangeOnlyForTheNamesWhoseStatusChanged) {
  TestArTracker tracker;
  std::vector<std::pair<std::string, Change>> heard;
  for (const char* name : {"ps1", "pa2"}) {
    tracker.statusChanged(name).add(Delegate<TrackableStatus, TrackableStatus>(
        [&heard, &tracker, name](TrackableStatus previous, TrackableStatus next) {
          // The list has changed already when the signal comes.
          EXPECT_EQ(tracker.status(name), next);
          heard.push_back({name, {previous, next}});
        }));
  }
  tracker.setActive({{"ps1"}});
  tracker.runFrame(nullptr);
  tracker.setActive({{"ps1"}, {"pa2"}});
  tracker.runFrame(nullptr);
  tracker.setActive({{"pa2"}});
  tracker.runFrame(nullptr);

  EXPECT_EQ(heard, (std::vector<std::pair<std::string, Change>>{
                       {"ps1", kFound}, {"pa2", kFound}, {"ps1", kLost}}));
  ASSERT_EQ(tracker.activeTrackables().size(), 1u);
  EXPECT_EQ(tracker.find("pa2"), &tracker.activeTrackables()[0]);
  EXPECT_EQ(tracker.find("ps1"), nullptr);
}

}  // namespace
}  // namespace zindelo
