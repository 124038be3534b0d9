// The AR walk (assets/scripts/ar.json): the ar scene on the rendered target
// video, headless, with the real tracker. On the simulated clock the video
// follows the frame clock from the feed's first picture, so the video frame on
// show is known from the frame time alone: at every dump (and every frame
// between) each target's content is shown where the video's key has the
// target fully in view and hidden where it is absent, a few video frames'
// slack at each change. The screenshots stay under the build folder, in
// ar-scene/, to be looked at. And the way there and back: the main scene's AR
// button, the ar scene's back button.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/ar/ArDataset.h"
#include "platform/ar/OpenCvArTracker.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/devicecam/CameraFeedView.h"
#include "platform/devicecam/CameraSetting.h"
#include "platform/host/HostTestSupport.h"
#include "platform/host/steps/UiSteps.h"
#include "platform/render/RenderTestScene.h"
#include "support/ScriptRuns.h"

namespace zindelo {
namespace {

namespace fs = std::filesystem;

constexpr const char* kTargets[] = {"ps1", "pa2"};
constexpr int kSlack = 3;  // video frames
// The content shows what the tracker found in the picture of this many frames ago, or later.
constexpr std::uint64_t kMatchedFramesAgo = 2;

Json readJson(const fs::path& file) {
  std::ifstream in(file);
  return Json::parse(in);
}

std::string contentOf(const std::string& target) {
  return "AR Camera/Targets/" + target + "/Content";
}

// The target's state in the key when it is the same over the video frames `first` to `last`
// (counted from the video's start, over its loops) and kSlack frames either side, else
// "changing".
std::string settledState(const Json& frames, std::uint64_t first, std::uint64_t last,
                         const std::string& target) {
  const auto at = [&](std::uint64_t videoFrame) {
    return frames[videoFrame % frames.size()][target].get<std::string>();
  };
  const auto state = at(last);
  const std::uint64_t from = first > static_cast<std::uint64_t>(kSlack) ? first - kSlack : 0;
  for (std::uint64_t videoFrame = from; videoFrame <= last + kSlack; ++videoFrame) {
    if (at(videoFrame) != state) return "changing";
  }
  return state;
}

class ArSceneScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::setEcho(false);
    Log::clear();
    host_ = testutil::makeRenderHost({1080, 1920});
    if (!host_->rendering()) GTEST_SKIP() << "no GL context";
    const fs::path assets(ZINDELO_ASSETS_DIR);
    const Json video = readJson(assets / "video/ar_targets_480x640.json");
    key_ = video["frames"];
    videoFps_ = video["fps"].get<double>();
    auto script = ScriptRunner::readFile(assets / "scripts/ar.json");
    ASSERT_TRUE(script) << script.error();
    script_ = *script;
    // The script names the video from the repository's root.
    std::string file = script_["camera"].get<std::string>();
    auto camera = CameraSetting::parse(file.insert(5, (assets.parent_path() / "").string()));
    ASSERT_TRUE(camera) << camera.error();
    out_ = testutil::thisExecutable().parent_path() / "ar-scene";
    fs::remove_all(out_);
    testutil::writeScriptOutputsInto(script_, out_);
    Engine& engine = host_->engine();
    engine.attachDeviceCamera(camera->createService());
    engine.attachArTracker(std::make_unique<OpenCvArTracker>(
        std::vector{assets / "StreamingAssets" / ArDataset::kFolderName},
        &engine.backgroundWork()));
    engine.scenes().load(script_["scene"].get<std::string>());
    host_->runFrame();
  }
  void TearDown() override { Log::setEcho(true); }

  // The pictures the feed has shown so far; 0 before the first.
  std::uint64_t picturesShown() {
    auto* feed = host_->engine().scene().find("Feed")->getComponent<CameraFeedView>();
    return feed && feed->feed() ? feed->feed()->frameCount() : 0;
  }
  // The video frame on show this frame, counted over the loops from the feed's first picture.
  std::uint64_t videoFrameOnShow() const {
    const double elapsed = host_->engine().time().time - videoStart_;
    return static_cast<std::uint64_t>(std::floor(elapsed * videoFps_ + 1e-6));
  }

  std::unique_ptr<HeadlessHost> host_;
  Json key_;
  double videoFps_ = 0;
  double videoStart_ = 0;  // the frame time of the feed's first picture
  Json script_;
  fs::path out_;
};

TEST_F(ArSceneScriptTest, ShowsEachTargetsContentExactlyWhileTheTargetIsInView) {
  // The feed starts on a frame after the scene's: the walk starts at its first picture.
  for (int frame = 0; frame < 10 && picturesShown() == 0; ++frame) host_->runFrame();
  ASSERT_GT(picturesShown(), 0u) << "the target video never showed a picture";
  videoStart_ = host_->engine().time().time;

  // Each frame: the video frame on show, and whether it agrees with what the scene shows.
  std::map<std::uint64_t, std::uint64_t> videoFrameAt;
  int judged = 0;
  int possible = 0;
  int offPace = 0;  // frames where the feed's pictures are not the video's, one by one
  std::vector<std::string> mismatches;
  ScriptRunner runner(
      host_->engine(),
      [&] {
        host_->runFrame();
        // The content follows the picture the tracker matched, shown a frame or two before: the
        // key must agree over every video frame shown since then.
        const std::uint64_t frame = host_->engine().time().frame;
        const std::uint64_t shown = videoFrameOnShow();
        videoFrameAt[frame] = shown;
        // The walk lies within the video's first pass, and a frame is shorter than a picture.
        if (picturesShown() != shown + 1) ++offPace;
        const auto before = videoFrameAt.find(frame - kMatchedFramesAgo);
        const std::uint64_t matched = before == videoFrameAt.end() ? shown : before->second;
        ++possible;
        for (const std::string target : kTargets) {
          const std::string state = settledState(key_, matched, shown, target);
          if (state == "changing" || state == "partial") continue;
          ++judged;
          if (host_->engine().scene().find(contentOf(target))->activeSelf() != (state == "full")) {
            mismatches.push_back(target + " at video frame " + std::to_string(shown % key_.size()));
          }
        }
      },
      host_->frameStep());
  addUiSteps(runner);
  host_->addScriptSteps(runner);
  ScriptResult result = runner.run(script_);
  ASSERT_TRUE(result.ok) << result.message();
  EXPECT_EQ(offPace, 0) << "the feed shows every video frame in turn, by the frame clock";
  EXPECT_GT(judged, possible) << "most frames (of two targets each) lie clear of a change";
  EXPECT_THAT(mismatches, ::testing::IsEmpty());

  // The dumps the script took: one where neither target is in view, one for ps1 alone, one for
  // both, one for pa2 alone and one after both left.
  const std::vector<std::vector<bool>> expected = {
      {false, false}, {true, false}, {true, true}, {false, true}, {false, false}};
  std::size_t dumpIndex = 0;
  for (const auto& stepJson : script_["steps"]) {
    if (!stepJson.contains("dump")) continue;
    ASSERT_LT(dumpIndex, expected.size());
    const Json dump = readJson(stepJson["dump"].get<std::string>());
    const std::uint64_t shown = videoFrameAt.at(dump["frame"].get<std::uint64_t>());
    for (int t = 0; t < 2; ++t) {
      const std::string target = kTargets[t];
      SCOPED_TRACE(stepJson["dump"].get<std::string>() + ", video frame " +
                   std::to_string(shown % key_.size()));
      EXPECT_EQ(settledState(key_, shown, shown, target),
                expected[dumpIndex][t] ? "full" : "absent")
          << "the dump is taken where the key is clear";
      bool active = false;
      for (const auto& object : dump["objects"]) {
        if (object["path"] == contentOf(target)) active = object["active"].get<bool>();
      }
      EXPECT_EQ(active, expected[dumpIndex][t]) << target;
    }
    ++dumpIndex;
  }
  EXPECT_EQ(dumpIndex, expected.size());
}

TEST(ArSceneRoundTrip, TheMainScenesArButtonOpensTheArSceneAndItsBackButtonReturns) {
  Log::setEcho(false);
  auto host = testutil::makeRenderHost({1080, 1920});
  host->engine().scenes().load("main");
  host->runFrame();
  const Json script = Json::parse(R"({"steps": [
      {"frames": 2}, {"click": "Canvas/TopBar/SwitchCameraBtn/ArBtn"}, {"frames": 2}]})");
  ScriptResult result = testutil::runScript(*host, script);
  ASSERT_TRUE(result.ok) << result.message();
  EXPECT_EQ(host->engine().scene().name(), "ar");
  result = testutil::runScript(
      *host, Json::parse(R"({"steps": [{"click": "Canvas/TopBar/BackBtn"}, {"frames": 2}]})"));
  ASSERT_TRUE(result.ok) << result.message();
  EXPECT_EQ(host->engine().scene().name(), "main");
  Log::setEcho(true);
}

}  // namespace
}  // namespace zindelo
