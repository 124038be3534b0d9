// The recorder on the main scene, headless on the real assets with the test
// camera (whose pictures follow the simulated clock): assets/scripts/video.json
// records a clip that decodes to its size, length and pictures and shows the
// filter as the screen does, the same on every run; a camera switch ends a
// clip that is complete; switching to photo, leaving the preview and the
// scene's end stop the clip. The scene gets its recorder here as the main
// scene file will hold it.

#include "flow/VideoRecorder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "camera/WebCameraController.h"
#include "platform/core/FixedWallClock.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/devicecam/CameraFeed.h"
#include "platform/devicecam/CameraSetting.h"
#include "platform/devicecam/DeviceCameraService.h"
#include "platform/devicecam/GstRecordingService.h"
#include "platform/devicecam/TestCameraService.h"
#include "platform/devicecam/TestRecordingService.h"
#include "platform/host/DesktopNative.h"
#include "platform/host/HostTestSupport.h"
#include "platform/host/ScriptRunner.h"
#include "platform/native/MediaIndex.h"
#include "platform/native/TestPermissionService.h"
#include "platform/render/PngCodec.h"
#include "platform/render/RenderTestScene.h"
#include "platform/ui/UiLabel.h"
#include "support/DecodedClip.h"
#include "support/ScriptRuns.h"
#include "support/SetFreeSpace.h"
#include "support/TempDir.h"

namespace zindelo {
namespace {

using ::testing::HasSubstr;
using testutil::DecodedClip;

constexpr glm::ivec2 kScreen{540, 960};
constexpr LocalDateTime kNow{2024, 3, 5, 14, 7, 9};
constexpr const char* kCard = "Canvas/BottomDock/MediaPanel/Card/";

Json clicks(std::initializer_list<std::string> paths) {
  Json steps = Json::array();
  for (const auto& path : paths) {
    steps.push_back({{"click", path}});
    steps.push_back({{"seconds", 1}});
  }
  return {{"steps", steps}};
}

class VideoRecorderTest : public ::testing::Test {
 protected:
  void TearDown() override {
    host_.reset();
    Log::setEcho(true);
  }

  enum class Recording { Real, Double };

  // The main scene with its recorder, the test camera showing; the clips go to GStreamer or to
  // the tests' double.
  void open(Recording recording) {
    Log::setEcho(false);
    host_ = testutil::makeRenderHost(kScreen);
    if (!host_->rendering()) GTEST_SKIP() << "no GL context";
    Engine& engine = host_->engine();
    engine.attachDeviceCamera(CameraSetting::parse("test")->createService());
    engine.addService<PermissionService>(
        std::make_unique<TestPermissionService>(TestPermissionService::User::Grants));
    engine.addService<WallClock>(std::make_unique<FixedWallClock>(kNow));
    engine.paths().setPersistentDataPath(dir_ / "data");
    attachDesktopNative(engine, dir_ / "Pictures");
    std::unique_ptr<RecordingService> service;
    if (recording == Recording::Real) {
      service = std::make_unique<GstRecordingService>(dir_ / "Videos", &engine.backgroundWork());
    } else {
      service = std::make_unique<TestRecordingService>(dir_ / "Videos");
    }
    service_ = &engine.addService<RecordingService>(std::move(service));
    engine.scenes().load("main");
    host_->runFrame();
    recorder_ = engine.scene().createObject("VideoRecorder").addComponent<VideoRecorder>();
    recorder_->timeLabel = engine.scene()
                               .find("Canvas/BottomDock/PageModePanel/Card/PageNoLabel")
                               ->getComponent<UiLabel>();
    auto* webCamera = engine.scene().find("WebCamera")->getComponent<WebCameraController>();
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!(webCamera->cameraTexture && webCamera->cameraTexture->frameCount() > 0) &&
           std::chrono::steady_clock::now() < giveUp) {
      host_->runFrame();
    }
    ASSERT_GT(webCamera->cameraTexture->frameCount(), 0u);
  }

  void run(const Json& script) {
    ScriptResult result = testutil::runScript(*host_, script);
    ASSERT_TRUE(result.ok) << result.message();
  }
  // The preview of the top-right filter, on the video side of the switch.
  void previewOnVideoSide() {
    run({{"steps", {{{"tap", {405, 720}}}, {{"seconds", 1}}}}});
    run(clicks({std::string(kCard) + "MediaToggle"}));
  }
  void frames(int count) {
    for (int i = 0; i < count; ++i) host_->runFrame();
  }
  std::filesystem::path clipFile() const {
    return dir_ / "Videos" / VideoRecorder::kAlbum / "Zindlo_20240305140709.webm";
  }
  TestRecordingService& testService() { return static_cast<TestRecordingService&>(*service_); }

  testutil::TempDir dir_{"video-recorder"};
  std::unique_ptr<HeadlessHost> host_;
  RecordingService* service_ = nullptr;
  VideoRecorder* recorder_ = nullptr;
};

TEST_F(VideoRecorderTest, TheScriptRecordsAClipThatShowsTheFilterAsTheScreenDoes) {
  open(Recording::Real);
  if (IsSkipped() || HasFatalFailure()) return;
  auto script =
      ScriptRunner::readFile(std::filesystem::path(ZINDELO_ASSETS_DIR) / "scripts" / "video.json");
  ASSERT_TRUE(script) << script.error();
  testutil::writeScriptOutputsInto(*script, dir_.path());
  run(*script);
  EXPECT_FALSE(recorder_->isRecording());

  DecodedClip clip = DecodedClip::of(clipFile());
  ASSERT_TRUE(clip.error.empty()) << clip.error;
  EXPECT_EQ(clip.size, kScreen);
  // Three seconds of the 15 frames a second camera, and the picture at the press.
  EXPECT_EQ(clip.pictures.size(), 46u);
  EXPECT_NEAR(clip.lastEnd, 46.0 / 15, 1.0 / 15);

  // Half way, the clip shows the filtered preview the screen showed (above the bottom panel).
  auto screen = PngCodec::decodeFile(dir_ / "1_recording.png");
  ASSERT_TRUE(screen) << screen.error();
  glm::ivec2 from{100, 250}, to{440, 550};
  glm::dvec3 onScreen{0};
  for (int y = from.y; y < to.y; ++y) {
    for (int x = from.x; x < to.x; ++x) {
      const std::uint8_t* p = screen->pixel(x, screen->height - 1 - y);
      onScreen += glm::dvec3(p[0], p[1], p[2]);
    }
  }
  onScreen /= static_cast<double>((to.x - from.x) * (to.y - from.y));
  glm::vec4 inClip = clip.meanColor(23, from, to);
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(inClip[c], onScreen[c], 12) << "channel " << c;

  auto index = MediaIndex::open(dir_ / "data" / MediaIndex::kFileName);
  ASSERT_TRUE(index);
  auto entries = index->list();
  ASSERT_TRUE(entries && entries->size() == 1u);
  EXPECT_EQ(entries->front().kind, MediaKind::Video);
  EXPECT_EQ(entries->front().album, "Zindelo");
  EXPECT_EQ(glm::ivec2(entries->front().width, entries->front().height), kScreen);
}

// The pictures come from the frames drawn and are taken a counted frame later, never by how
// fast the GPU is: two runs of the script on the simulated clock hand over the same clip.
TEST_F(VideoRecorderTest, TwoRunsOfTheScriptHandOverTheSamePictures) {
  auto script =
      ScriptRunner::readFile(std::filesystem::path(ZINDELO_ASSETS_DIR) / "scripts" / "video.json");
  ASSERT_TRUE(script) << script.error();
  testutil::writeScriptOutputsInto(*script, dir_.path());
  std::vector<std::vector<TestRecordingService::Pushed>> runs;
  for (int i = 0; i < 2; ++i) {
    open(Recording::Double);
    if (IsSkipped() || HasFatalFailure()) return;
    run(*script);
    runs.push_back(testService().pushed());
  }
  ASSERT_EQ(runs[0].size(), 46u);
  ASSERT_EQ(runs[1].size(), runs[0].size());
  for (std::size_t i = 0; i < runs[0].size(); ++i) {
    EXPECT_EQ(runs[1][i].timestamp, runs[0][i].timestamp) << "picture " << i;
    EXPECT_TRUE(runs[1][i].picture.pixels == runs[0][i].picture.pixels) << "picture " << i;
  }
}

// An album folder that is a link out of the Videos folder is not written through: one error, no
// clip, nothing where the link points.
TEST_F(VideoRecorderTest, AnAlbumThatLinksOutOfTheVideosFolderGetsNoClip) {
  std::filesystem::create_directories(dir_ / "Videos");
  std::filesystem::create_directories(dir_ / "Elsewhere");
  std::filesystem::create_directory_symlink(dir_ / "Elsewhere",
                                            dir_ / "Videos" / VideoRecorder::kAlbum);
  open(Recording::Double);
  if (IsSkipped() || HasFatalFailure()) return;
  previewOnVideoSide();
  LogCapture log;
  recorder_->StartRecording();
  EXPECT_FALSE(recorder_->isRecording());
  const auto errors = log.texts(LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "VideoRecorder: no album for the clip: '" +
                           (dir_ / "Videos" / VideoRecorder::kAlbum).string() + "' leads out of " +
                           (dir_ / "Videos").string());
  EXPECT_TRUE(std::filesystem::is_empty(dir_ / "Elsewhere"));
}

TEST_F(VideoRecorderTest, ACameraSwitchEndsTheClipComplete) {
  open(Recording::Real);
  if (IsSkipped() || HasFatalFailure()) return;
  previewOnVideoSide();
  recorder_->StartRecording();
  ASSERT_TRUE(recorder_->isRecording());
  // The video side hides the switch button; the device camera switches all the same.
  run({{"steps",
        {{{"invoke", "WebCamera#WebCameraController.ChangeDeviceCameraMode"}}, {{"seconds", 1}}}}});
  EXPECT_FALSE(recorder_->isRecording());
  DecodedClip clip = DecodedClip::of(clipFile());
  ASSERT_TRUE(clip.error.empty()) << clip.error;
  EXPECT_GT(clip.pictures.size(), 0u);
  EXPECT_EQ(clip.size, kScreen);
}

TEST_F(VideoRecorderTest, LeavingTheVideoPreviewStopsTheClipFirst) {
  struct Case {
    const char* label;
    std::function<void()> leave;
  };
  const std::vector<Case> cases = {
      {"the photo side", [this] { run(clicks({std::string(kCard) + "MediaToggle"})); }},
      {"the filter wall", [this] { run(clicks({std::string(kCard) + "WallBtn"})); }},
      {"another scene",
       [this] {
         host_->engine().scenes().load("demo");
         frames(2);
       }},
  };
  for (const Case& c : cases) {
    open(Recording::Double);
    if (IsSkipped() || HasFatalFailure()) return;
    TestRecordingService* service = &testService();
    previewOnVideoSide();
    recorder_->StartRecording();
    ASSERT_EQ(service->starts().size(), 1u) << c.label;
    EXPECT_EQ(service->starts()[0].file, clipFile()) << c.label;
    frames(75);  // 1.25 s of the 15 frames a second camera, with the picture at the press
    EXPECT_EQ(service->pushed().size(), 20u) << c.label;
    EXPECT_EQ(service->pushed().back().picture.width, kScreen.x) << c.label;
    EXPECT_EQ(recorder_->timeLabel->text(), "0:01") << c.label;
    c.leave();
    EXPECT_EQ(service->stops(), 1) << c.label;
    EXPECT_FALSE(service->recording()) << c.label;
  }
}

// A camera that has stopped starts no clip of its last picture and says so on the time label;
// once it is back the clip starts.
TEST_F(VideoRecorderTest, AStoppedCameraStartsNoClipAndSaysSo) {
  open(Recording::Double);
  if (IsSkipped() || HasFatalFailure()) return;
  previewOnVideoSide();
  auto* cameras = static_cast<TestCameraService*>(host_->engine().deviceCamera());
  cameras->setDevices({});  // unplugged
  host_->runFrame();
  host_->runFrame();
  LogCapture log;
  recorder_->StartRecording();
  EXPECT_FALSE(recorder_->isRecording());
  EXPECT_TRUE(testService().starts().empty());
  EXPECT_EQ(recorder_->timeLabel->text(), VideoRecorder::kCameraStopped);
  EXPECT_TRUE(log.contains("VideoRecorder: no clip: the camera has stopped"));
  cameras->setDevices(TestCameraService::builtInDevices());
  for (int i = 0; i < 60 * static_cast<int>(CameraFeed::kLongestRetrySeconds) + 1; ++i)
    host_->runFrame();
  recorder_->StartRecording();
  EXPECT_TRUE(recorder_->isRecording());
}

// A Videos folder without room for a clip starts none and says so on the time label; once
// there is room the clip starts.
TEST_F(VideoRecorderTest, TooLittleFreeSpaceStartsNoClipAndSaysDiskFull) {
  open(Recording::Double);
  if (IsSkipped() || HasFatalFailure()) return;
  auto& space = static_cast<testutil::SetFreeSpace&>(host_->engine().addService<FreeSpace>(
      std::make_unique<testutil::SetFreeSpace>(2 * VideoRecorder::kClipReserveBytes)));
  previewOnVideoSide();
  LogCapture log;
  recorder_->StartRecording();
  EXPECT_FALSE(recorder_->isRecording());
  EXPECT_TRUE(testService().starts().empty());
  EXPECT_EQ(recorder_->timeLabel->text(), VideoRecorder::kDiskFull);
  ASSERT_EQ(log.count(LogLevel::Error), 1u);
  EXPECT_THAT(log.texts(LogLevel::Error)[0], HasSubstr("too little free space"));
  space.set(2 * VideoRecorder::kClipReserveBytes + FreeSpace::kMarginBytes);
  recorder_->StartRecording();
  EXPECT_TRUE(recorder_->isRecording());
  EXPECT_EQ(testService().starts().size(), 1u);
  EXPECT_EQ(recorder_->timeLabel->text(), "0:00");
}

// The clip keeps the size it began with: after the screen turns to landscape and back, each
// picture is that size (the screen's middle scaled into it), and the clip decodes whole.
TEST_F(VideoRecorderTest, AResizeWhileRecordingKeepsTheClipsSizeAndTheClipWhole) {
  for (Recording recording : {Recording::Double, Recording::Real}) {
    open(recording);
    if (IsSkipped() || HasFatalFailure()) return;
    previewOnVideoSide();
    LogCapture log;
    recorder_->StartRecording();
    ASSERT_TRUE(recorder_->isRecording());
    frames(20);
    host_->engine().setScreenSize({960, 540});
    frames(40);
    host_->engine().setScreenSize(kScreen);
    frames(20);
    EXPECT_TRUE(recorder_->isRecording()) << "a resize is no reason to stop";
    recorder_->StopRecording();
    if (recording == Recording::Double) {
      ASSERT_EQ(testService().pushed().size(), 21u);
      for (const auto& pushed : testService().pushed())
        EXPECT_EQ(glm::ivec2(pushed.picture.width, pushed.picture.height), kScreen);
    } else {
      for (int i = 0; i < 600 && !std::filesystem::exists(clipFile()); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        frames(1);
      }
      DecodedClip clip = DecodedClip::of(clipFile());
      ASSERT_TRUE(clip.error.empty()) << clip.error;
      EXPECT_EQ(clip.size, kScreen);
      EXPECT_EQ(clip.pictures.size(), 21u);
    }
    EXPECT_EQ(log.count(LogLevel::Error), 0u);
  }
}

TEST(VideoRecorderTime, RunsInMinutesAndWholeSeconds) {
  struct Case {
    double seconds;
    const char* text;
  };
  for (Case c : {Case{0, "0:00"}, Case{7.9, "0:07"}, Case{65, "1:05"}, Case{600, "10:00"}})
    EXPECT_EQ(VideoRecorder::runningTime(c.seconds), c.text) << c.seconds;
}

}  // namespace
}  // namespace zindelo
