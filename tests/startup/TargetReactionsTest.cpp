// tracken and tracken1 against the tracker's test double: which content is
// shown for which active list, the log line per active trackable, leaving
// view, two reactions driving one object, and runs without a trackable
// component or without a tracker.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ar/ImageTargetTrackable.h"
#include "platform/ar/TestArTracker.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "startup/tracken.h"
#include "startup/tracken1.h"
#include "support/RegisteredFields.h"
#include "support/TestEngine.h"

namespace zindelo {
namespace {

// Keeps the order and the exact spelling of the names, since the tests compare log lines in order
// and try near misses such as "PS1".
std::vector<ActiveTrackable> named(const std::vector<std::string>& names) {
  std::vector<ActiveTrackable> active;
  for (const auto& name : names) active.push_back({name});
  return active;
}

// Keeps only the lines with this prefix, in the order logged, so other info output cannot upset
// the counts.
std::vector<std::string> trackableLines(const LogCapture& log) {
  std::vector<std::string> lines;
  for (auto& text : log.texts(LogLevel::Info)) {
    if (text.starts_with("Trackable: ")) lines.push_back(text);
  }
  return lines;
}

// A scene of content objects and reactions; the reactions' objects are built by `build`.
class TargetReactionsTest : public testing::Test {
 protected:
  // Opens the scene "ar" on the current engine. The tracker is attached before the scene loads,
  // and the engine takes ownership of it while tracker_ stays a plain pointer for setting the
  // active list. The two content objects are created before build runs, because addTracken and
  // addTracken1 copy their pointers into the reactions.
  void open(const std::function<void(Scene&)>& build, bool withTracker = true) {
    if (withTracker) {
      auto tracker = std::make_unique<TestArTracker>();
      tracker_ = tracker.get();
      engine_->attachArTracker(std::move(tracker));
    }
    engine_->scenes().addBuiltIn("ar", [this, build](Scene& scene) {
      ps1Content_ = &scene.createObject("Ps1Content");
      pa2Content_ = &scene.createObject("Pa2Content");
      build(scene);
    });
    engine_->scenes().load("ar");
  }
  // Call this from inside open's build function; earlier, the content pointers are still null.
  tracken& addTracken(Scene& scene, const std::string& objectName = "Reactions") {
    auto* reaction = scene.createObject(objectName).addComponent<tracken>();
    reaction->a1 = ps1Content_;
    reaction->a2 = pa2Content_;
    return *reaction;
  }
  tracken1& addTracken1(Scene& scene, const std::string& objectName = "Reaction1") {
    auto* reaction = scene.createObject(objectName).addComponent<tracken1>();
    reaction->a1 = ps1Content_;
    return *reaction;
  }
  // The list is set before the frame runs, so the reactions see it in that same frame. Without a
  // tracker the names are ignored and only the frame runs.
  void frameWith(const std::vector<std::string>& names) {
    if (tracker_) tracker_->setActive(named(names));
    engine_->runFrame();
  }
  std::vector<bool> shown() const { return {ps1Content_->activeSelf(), pa2Content_->activeSelf()}; }

  std::unique_ptr<Engine> engine_ = testutil::makeEngine();
  // Owned by the engine, so it must be reset whenever engine_ is replaced.
  TestArTracker* tracker_ = nullptr;
  SceneObject* ps1Content_ = nullptr;
  SceneObject* pa2Content_ = nullptr;
};

TEST_F(TargetReactionsTest, ShowsExactlyTheContentOfTheExactNamesAndLogsEveryActiveTrackable) {
  open([&](Scene& scene) { addTracken(scene); });
  // The cases share one scene, so each starts from what the last one left: {"PS1", "Pa2"} must
  // hide both contents that {"pa2", "ps1"} had shown. The row of four near misses shows nothing
  // yet still logs four lines, the last with an empty name.
  const struct {
    std::vector<std::string> active;
    std::vector<bool> shown;  // ps1's content, pa2's
  } cases[] = {
      {{}, {false, false}},
      {{"ps1"}, {true, false}},
      {{"pa2"}, {false, true}},
      {{"ps1", "pa2"}, {true, true}},
      {{"pa2", "ps1"}, {true, true}},
      {{"PS1", "Pa2"}, {false, false}},
      {{"ps1 ", "ps", "pa21", ""}, {false, false}},
      {{"other", "pa2"}, {false, true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.active));
    // A new capture for each case, so the lines compared come from this frame alone.
    LogCapture log;
    frameWith(c.active);
    EXPECT_EQ(shown(), c.shown);
    std::vector<std::string> expected;
    for (const auto& name : c.active) expected.push_back("Trackable: " + name);
    EXPECT_EQ(trackableLines(log), expected) << "one line per active trackable, in order";
  }
}

TEST_F(TargetReactionsTest, ContentHidesInTheFirstFrameItsTargetIsGoneAndAnyOtherSwitchIsUndone) {
  open([&](Scene& scene) { addTracken(scene); });
  frameWith({"ps1", "pa2"});
  frameWith({"pa2"});
  EXPECT_EQ(shown(), (std::vector<bool>{false, true}));
  frameWith({});
  EXPECT_EQ(shown(), (std::vector<bool>{false, false}));

  // Shows ps1's content by hand while its target is not active; the next frame has to hide it
  // although ps1 was absent in the frame before too.
  ps1Content_->setActive(true);
  frameWith({"pa2"});
  EXPECT_EQ(shown(), (std::vector<bool>{false, true})) << "set every frame, not on change";
}

// Both reactions write the active state of ps1's content in every frame, so the one that runs last
// decides. The result is independent of scene order only if both reach the same verdict for each
// list.
TEST_F(TargetReactionsTest, TrackenAndTracken1OnOneObjectAgreeInEitherSceneOrder) {
  const std::vector<std::vector<std::string>> frames = {
      {}, {"ps1"}, {"ps1", "pa2"}, {"pa2"}, {"PS1"}, {"ps1"}, {}};
  for (bool tracken1First : {false, true}) {
    SCOPED_TRACE(tracken1First ? "tracken1 first" : "tracken first");
    // Each order gets its own engine. The old tracker went with the old engine, so the pointer is
    // cleared before open sets it again.
    engine_ = testutil::makeEngine();
    tracker_ = nullptr;
    open([&](Scene& scene) {
      if (tracken1First) addTracken1(scene);
      addTracken(scene);
      if (!tracken1First) addTracken1(scene);
    });
    for (const auto& active : frames) {
      LogCapture log;
      frameWith(active);
      const bool ps1 = std::find(active.begin(), active.end(), "ps1") != active.end();
      EXPECT_EQ(ps1Content_->activeSelf(), ps1) << testing::PrintToString(active);
      // For {"ps1", "pa2"} that makes four lines, and for {"PS1"} two, although the latter shows
      // nothing.
      EXPECT_EQ(trackableLines(log).size(), 2 * active.size()) << "each reaction logs";
    }
  }
}

TEST_F(TargetReactionsTest, RegistersWithTheTrackableOnItsObjectAndWorksTheSameWithoutOne) {
  tracken* withTrackable = nullptr;
  tracken1* without = nullptr;
  open([&](Scene& scene) {
    withTrackable = &addTracken(scene, "Target");
    // Added after the reaction on the same object, so the reaction has to find it later than its
    // own creation; by the end of the first frame the field refers to it.
    auto* trackable = withTrackable->sceneObject().addComponent<ImageTargetTrackable>();
    trackable->targetName = "ps1";
    without = &addTracken1(scene);
  });
  frameWith({"ps1"});
  EXPECT_EQ(testutil::registeredField(*withTrackable, "mTrackableBehaviour"),
            Json("Target#ImageTargetTrackable"));
  EXPECT_TRUE(testutil::registeredField(*without, "mTrackableBehaviour").is_null());
  // The status changes the trackable passes on change nothing: the next scan decides.
  frameWith({});
  EXPECT_EQ(shown(), (std::vector<bool>{false, false}));
  // Reports a target as tracked while the active list is empty. No frame follows, so the check
  // shows that the call itself does not switch the content on.
  withTrackable->OnTrackableStateChanged(TrackableStatus::NotFound, TrackableStatus::Tracked);
  EXPECT_EQ(shown(), (std::vector<bool>{false, false}));
}

TEST_F(TargetReactionsTest, WithoutATrackerNothingIsActiveAndEverythingIsHidden) {
  open(
      [&](Scene& scene) {
        addTracken(scene);
        addTracken1(scene);
      },
      false);
  LogCapture log;
  // Several frames, as a missing tracker must stay harmless in each scan and not just the first.
  for (int i = 0; i < 3; ++i) frameWith({});
  EXPECT_EQ(shown(), (std::vector<bool>{false, false}));
  EXPECT_TRUE(trackableLines(log).empty());
  EXPECT_EQ(log.count(LogLevel::Error), 0u);
}

}  // namespace
}  // namespace zindelo
