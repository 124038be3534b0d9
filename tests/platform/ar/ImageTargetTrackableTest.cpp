#include "platform/ar/ImageTargetTrackable.h"

#include <gtest/gtest.h>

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
  const glm::quat turned = glm::angleAxis(0.5f, glm::vec3(0, 1, 0));
  frameWith({{"ps1", {0.1f, 0.2f, -0.4f}, turned}});
  EXPECT_EQ(trackable_->transform().localPosition(), glm::vec3(0.1f, 0.2f, -0.4f));

  frameWith({{"ps1", {0, 0, -0.6f}, turned}});
  EXPECT_EQ(trackable_->transform().localPosition(), glm::vec3(0, 0, -0.6f));
  EXPECT_NEAR(glm::dot(trackable_->transform().localRotation(), turned), 1.0f, 1e-5f);

  // Lost: it stays where the target was last seen.
  frameWith({});
  EXPECT_EQ(trackable_->transform().localPosition(), glm::vec3(0, 0, -0.6f));
}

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
