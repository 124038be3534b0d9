// The photo render headless on a real GL context: a camera that sees a red
// quad on grey, rendered into the photo texture and announced once per
// render; and the helpers around the temporary photo file.

#include "output/PhotoController.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/host/HeadlessHost.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTestScene.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextureReadBack.h"
#include "support/TempDir.h"

namespace zindelo {
namespace {

namespace fs = std::filesystem;

// Taller than wide, so swapped sides would not go unnoticed.
constexpr glm::ivec2 kScreen{64, 96};
// Channels of exactly 0 or 1 survive storage in eight bits, so pixels can be compared with these
// colors without a tolerance.
const Color kRed{1, 0, 0, 1};
const Color kGreen{0, 1, 0, 1};

// Keeps every photo it is handed, as the capture flow does.
class CaptureProbe : public Component {
 public:
  // Shared ownership keeps the textures alive for the checks and lets a test see whether two
  // renders handed over the same object.
  std::vector<std::shared_ptr<Texture>> photos;
  void Captured(std::shared_ptr<Texture> photo) { photos.push_back(std::move(photo)); }
  // Kept apart from the creation of the probe, because some tests subscribe late or not at all.
  void subscribe() { PhotoController::ScreenCaptureFinished.add(this, &CaptureProbe::Captured); }
};

// The plain pointers belong to the scene and are good only while it is loaded; each load of the
// built-in scene fills the struct anew.
struct Photo {
  PhotoController* controller = nullptr;
  Camera* camera = nullptr;
  std::shared_ptr<Material> quadMaterial;
  CaptureProbe* probe = nullptr;
};

// A camera seeing a red quad off centre, the controller aimed at it (or at nothing) and a probe.
Photo buildPhotoScene(Scene& scene, AssetLibrary& assets, bool withCamera) {
  Photo photo;
  photo.camera = &testutil::addMainCamera(scene, 5, {0.5f, 0.5f, 0.5f, 1});
  // A clone, so the color is set on this quad's own material and not on the one the library handed
  // out.
  photo.quadMaterial = assets.load<Material>("materials/unlit")->clone();
  photo.quadMaterial->setColor(kRed);
  testutil::addQuad(scene, "Quad", photo.quadMaterial, {1, -1, 0}, {3, 4, 1});
  auto& object = scene.createObject("Photo");
  photo.controller = object.addComponent<PhotoController>();
  photo.probe = object.addComponent<CaptureProbe>();
  // Sets the field the way a scene file does: the registry reads the text "Main Camera#Camera" and
  // resolves it through the lookup passed in. The camera must already be in the scene, since the
  // lookup lives only as long as this block.
  if (withCamera) {
    ReadContext context{[&scene](std::string_view path) { return scene.find(path); }, nullptr};
    Registry::instance()
        .find("PhotoController")
        ->field("_TargetCamera")
        ->read(*photo.controller, Json("Main Camera#Camera"), context);
  }
  return photo;
}

Json fieldOf(const PhotoController& controller, const std::string& name) {
  // Gives the field as JSON, which is null while the field is empty. The tests use it to learn
  // whether the photo texture was made.
  return Registry::instance().find("PhotoController")->field(name)->write(controller);
}

class PhotoControllerTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::setEcho(false); }
  void TearDown() override { Log::setEcho(true); }

  // A scene built in code and started; `rendering` false is a run without GL.
  void open(bool withCamera, bool rendering) {
    host.reset();  // one GL context at a time
    HostSettings settings;
    settings.engine.screenSize = kScreen;
    settings.engine.paths.setPersistentDataPath(folder());
    settings.rendering = rendering;
    host = std::make_unique<HeadlessHost>(std::move(settings));
    // The builder runs on each load of "photo", so loading the scene again also renews the
    // pointers in the photo member.
    engine().scenes().addBuiltIn("photo", [this, withCamera](Scene& scene) {
      photo = buildPhotoScene(scene, engine().assets(), withCamera);
    });
    engine().scenes().load("photo");
    // The scene has started once this frame is over, and only then do the tests use the
    // controller.
    host->runFrame();
  }

  Engine& engine() { return host->engine(); }
  // The persistent data folder, inside the test's own folder.
  fs::path folder() const { return data / "data"; }

  // A render takes two frames; one more shows nothing else follows.
  void render() {
    photo.controller->startRenderCameraForEdit();
    for (int frame = 0; frame < 3; ++frame) host->runFrame();
  }

  // Declared before the host, so it is destroyed after it and the folder outlasts the engine that
  // works in it.
  testutil::TempDir data{"photo"};
  std::unique_ptr<HeadlessHost> host;
  Photo photo;
};

class PhotoRenderTest : public PhotoControllerTest {
 protected:
  // Every test in this suite begins with a started scene that has a camera; those that need
  // another setup call open again.
  void SetUp() override {
    PhotoControllerTest::SetUp();
    open(true, true);
    if (!host->rendering()) GTEST_SKIP() << "no GL context";
  }
};

TEST_F(PhotoRenderTest, PhotoIsWhatTheCameraShowsAtTheScreenSize) {
  // Must precede the render, since the event is not repeated for those who subscribe later.
  photo.probe->subscribe();
  render();
  ASSERT_EQ(photo.probe->photos.size(), 1u);
  Texture& texture = *photo.probe->photos[0];
  EXPECT_EQ(texture.size(), kScreen);
  EXPECT_EQ(texture.format(), TextureFormat::RGB24);

  // Nothing in the scene moves, so the frame on the screen now and the photo taken earlier must
  // agree byte for byte.
  Image screen = host->readScreen();
  EXPECT_EQ(texture.pixels().pixels, screen.pixels) << "the camera alone draws the screen";
  // This is pixel 40, 40, right of the center and below it with the bottom row first, which is
  // where the quad at 1, -1 appears.
  EXPECT_EQ(texture.getPixel(kScreen.x / 2 + 8, kScreen.y / 2 - 8), kRed);
  EXPECT_NE(texture.getPixel(0, kScreen.y - 1), kRed) << "a picture, not a fill";
  // Read back from GL, so it shows that the pixels reached the graphics side and not only the copy
  // in memory. The other side is widened to four channels to match.
  EXPECT_EQ(testutil::readBackTexture(texture).pixels, testutil::rgbaOf(texture.pixels()).pixels)
      << "uploaded";
}

TEST_F(PhotoRenderTest, EveryRenderRefillsTheOnePhotoTexture) {
  photo.probe->subscribe();
  render();
  // Held across the second render to show what happens to a photo that a receiver keeps.
  std::shared_ptr<Texture> kept = photo.probe->photos.at(0);
  photo.quadMaterial->setColor(kGreen);
  render();
  ASSERT_EQ(photo.probe->photos.size(), 2u);
  EXPECT_EQ(photo.probe->photos[1], kept) << "the same texture object";
  // The kept texture has changed as well, so a receiver that needs an older photo must copy its
  // pixels before the next render.
  EXPECT_EQ(kept->getPixel(kScreen.x / 2 + 8, kScreen.y / 2 - 8), kGreen) << "the newer photo";
}

TEST_F(PhotoRenderTest, EventIsRaisedOncePerRenderAndOnlyWithACameraAndSubscribers) {
  struct Case {
    const char* name;
    bool withCamera;
    bool subscribed;
    std::size_t raised;
    bool photoMade;
  };
  const Case cases[] = {
      {"camera and subscriber", true, true, 1, true},
      {"no subscriber", true, false, 0, true},
      {"no camera", false, true, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new host and scene for each case, so no subscriber or texture is carried over from the one
    // before.
    open(c.withCamera, true);
    if (c.subscribed) photo.probe->subscribe();
    render();
    if (!c.subscribed) photo.probe->subscribe();  // too late: nothing is raised afterwards
    for (int frame = 0; frame < 3; ++frame) host->runFrame();
    EXPECT_EQ(photo.probe->photos.size(), c.raised);
    // With no subscriber the photo is still made and only the event is left out; with no camera
    // there is no texture at all.
    EXPECT_EQ(fieldOf(*photo.controller, "mTexture").is_null(), !c.photoMade);
  }
}

TEST_F(PhotoRenderTest, RenderLeavesTheScreenAsItWasAndKeepsNoRenderTarget) {
  host->runFrame();
  Image before = host->readScreen();
  Renderer& renderer = *engine().renderer();
  photo.controller->startRenderCameraForEdit();
  // Checked after every frame and not only at the end: a render takes two frames, and a target
  // left set between them would be missed.
  for (int frame = 0; frame < 3; ++frame) {
    SCOPED_TRACE(frame);
    host->runFrame();
    EXPECT_EQ(host->readScreen().pixels, before.pixels);
    EXPECT_EQ(photo.camera->targetTexture, nullptr) << "the camera draws to the screen";
    EXPECT_EQ(renderer.activeReadTarget(), nullptr) << "reads read the screen";
  }
  // Without this the checks above would also pass if nothing had been rendered.
  EXPECT_FALSE(fieldOf(*photo.controller, "mTexture").is_null()) << "the render happened";
}

TEST_F(PhotoRenderTest, RenderDeletesTheTemporaryPhotoLeftByAnEarlierRun) {
  const fs::path left = data.write("data/zindelo.png", "an old photo");
  // Opened again so that this run finds the file already there at its start, as after an earlier
  // run.
  open(true, true);
  // Starting the scene leaves the file alone; it is the render that deletes it.
  EXPECT_TRUE(PhotoController::IsFileExist(PhotoController::STATISTIC_SCREENSHOT));
  render();
  EXPECT_FALSE(fs::exists(left));
  EXPECT_FALSE(PhotoController::IsFileExist(PhotoController::STATISTIC_SCREENSHOT));
}

TEST_F(PhotoRenderTest, NextSceneSeesNoSubscriberOrControllerOfTheLastOne) {
  photo.probe->subscribe();
  photo.controller->startRenderCameraForEdit();
  // One of the two frames a render needs, so the controller is destroyed with the work still open.
  host->runFrame();  // the render is half done when the scene goes
  engine().scenes().addBuiltIn("empty", [](Scene&) {});
  engine().scenes().load("empty");
  host->runFrame();
  EXPECT_FALSE(PhotoController::instance);
  EXPECT_FALSE(PhotoController::ScreenCaptureFinished.hasSubscribers());
  EXPECT_EQ(engine().renderer()->activeReadTarget(), nullptr);
  EXPECT_EQ(PhotoController::GetDefaultFilePath(), "") << "no controller, no folder";

  // Builds a second controller and probe, and the checks below use these new pointers.
  engine().scenes().load("photo");
  host->runFrame();
  EXPECT_EQ(PhotoController::instance.get(), photo.controller);
  photo.probe->subscribe();
  render();
  // Exactly one photo: the render cut off in the first scene neither resumes nor adds an event.
  EXPECT_EQ(photo.probe->photos.size(), 1u);
  const FieldInfo* shown = Registry::instance().find("PhotoController")->property("instance");
  EXPECT_EQ(shown->write(*photo.controller), "Photo#PhotoController");
  EXPECT_EQ(shown->read, nullptr) << "read-only";
}

TEST_F(PhotoControllerTest, RunWithoutGlLogsOnceAndRaisesNothing) {
  open(true, false);
  photo.probe->subscribe();
  LogCapture log;
  // Three frames follow the request, so a warning repeated in each frame would be caught by the
  // exact list below.
  render();
  EXPECT_EQ(
      log.texts(LogLevel::Warning),
      std::vector<std::string>{"PhotoController: this run draws nothing, so no photo is rendered"});
  EXPECT_TRUE(photo.probe->photos.empty());
}

TEST_F(PhotoControllerTest, DefaultFilePathIsThePersistentFolderAndASlash) {
  open(true, false);
  EXPECT_EQ(PhotoController::GetDefaultFilePath(), folder().string() + "/");
}

TEST_F(PhotoControllerTest, FileHelpersStayInsideTheirFolder) {
  open(true, false);
  // Lies one level above the app's folder, so "../outside.png" names a file that really exists and
  // the refusal cannot come from a missing file.
  data.write("outside.png", "not the app's");
  struct Case {
    const char* name;
    bool found;  // IsFileExist(name) and DeleteFile(folder, name) reach folder/zindelo.png
  };
  const Case cases[] = {
      {"zindelo.png", true},
      {"/zindelo.png", true},  // folder + "///zindelo.png" names the same file
      {"../outside.png", false},
      {"sub/../../outside.png", false},
      {"/../outside.png", false},
      {"data/zindelo.png", false},  // a file name, not a path
      {"", false},
      {".", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Written anew in every round, because the accepted names delete it.
    data.write("data/zindelo.png", "photo");
    EXPECT_EQ(PhotoController::IsFileExist(c.name), c.found);
    Result<void> deleted = PhotoController::DeleteFile(folder(), c.name);
    // A refused name comes back as an error and not as a silent success, and both files are still
    // there afterwards.
    EXPECT_EQ(deleted.ok(), c.found) << deleted.error();
    EXPECT_EQ(fs::exists(folder() / "zindelo.png"), !c.found);
    EXPECT_TRUE(fs::exists(data / "outside.png"));
  }
}

TEST_F(PhotoControllerTest, DeleteFileNamesTheSameFileThroughTheDoubleSlash) {
  open(true, false);
  // Adding "//zindelo.png" gives two slashes in a row for the first path and three for the second;
  // both must name the one file that DeleteFile removes.
  for (const std::string path : {folder().string(), folder().string() + "/"}) {
    SCOPED_TRACE(path);
    const fs::path file = data.write("data/zindelo.png", "photo");
    ASSERT_TRUE(PhotoController::IsFileExistByPath(path + "//zindelo.png"));
    EXPECT_TRUE(PhotoController::DeleteFile(path, "zindelo.png").ok());
    EXPECT_FALSE(fs::exists(file));
  }
  EXPECT_FALSE(PhotoController::IsFileExistByPath(folder())) << "a folder is not a file";
}

}  // namespace
}  // namespace zindelo
