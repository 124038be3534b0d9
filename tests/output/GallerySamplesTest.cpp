// The three gallery sample screens in a run that draws nothing: picked and
// saved pictures shown on their objects through the file loader, and the
// capture choice told by the bridge's own lines for each capture kind.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "output/ImagePickAndSave.h"
#include "output/PickFromGalleryAndCamera.h"
#include "output/PictureOnObject.h"
#include "output/SaveImageToGallery.h"
#include "output/ScreenCaptureDemo.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/host/HeadlessHost.h"
#include "platform/native/NativeClassNames.h"
#include "platform/native/TestNativeBridge.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PngCodec.h"
#include "support/TempDir.h"

namespace zindelo {
namespace {

namespace fs = std::filesystem;

// Wires the three sample screens to one gallery bridge in a hand-built scene and plays the native
// side itself. Tests press a screen's method, then call the bridge's OnPickComplete or
// OnSaveComplete with a file they have written, and run frames until the loader has changed the
// object's texture. With rendering off no capture can succeed, so the capture tests tell the
// chosen path from log lines; a LogCapture has to be in place before the press. The fixture's
// Samples struct holds the pointers through which the tests reach the scene.
constexpr const char* kAssetTexture = "Resources/Sticker/sticker_13";
// Parts of the messages a capture ends with in a run without rendering: the first when the UI is
// included, the second when it is not. A rectangle that is refused gives neither.
constexpr const char* kScreenCaptured = "there is no screen to capture";
constexpr const char* kCameraCaptured = "so no camera is captured";

// Plain pointers to components the scene owns. build() fills them anew on each load of "samples";
// once another scene has replaced it they must not be used.
struct Samples {
  ImagePickAndSave* bridge = nullptr;
  PickFromGalleryAndCamera* pick = nullptr;
  ScreenCaptureDemo* capture = nullptr;
  SaveImageToGallery* save = nullptr;
  MeshRenderer* cube = nullptr;
  MeshRenderer* sphere = nullptr;
  MeshRenderer* shown = nullptr;  // the capture screen's object
};

class GallerySamplesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The echo setting is shared by the whole process, so TearDown() turns it back on for the
    // tests that follow.
    Log::setEcho(false);
    HostSettings settings;
    settings.engine.screenSize = {64, 96};
    settings.rendering = false;
    host = std::make_unique<HeadlessHost>(std::move(settings));
    auto bridge = std::make_unique<TestNativeBridge>();
    // Taken before the move, after which the engine owns the bridge and the local pointer is null.
    native = bridge.get();
    engine().attachNativeBridge(std::move(bridge));
    engine().scenes().addBuiltIn("samples", [this](Scene& scene) { build(scene); });
    // An empty scene, there just to be the destination in the scene-opening test.
    engine().scenes().addBuiltIn("next", [](Scene&) {});
    engine().scenes().load("samples");
    host->runFrame();
  }
  void TearDown() override { Log::setEcho(true); }

  Engine& engine() { return host->engine(); }

  // Makes an object that starts out showing the asset texture. The material is cloned so that a
  // picture set on one object does not appear on the others through a shared material.
  MeshRenderer* addShowingObject(Scene& scene, const std::string& name) {
    auto material = engine().assets().load<Material>("materials/unlit")->clone();
    material->setMainTexture(engine().assets().load<Texture>(kAssetTexture));
    auto* renderer = scene.createObject(name).addComponent<MeshRenderer>();
    renderer->setSharedMaterial(std::move(material));
    return renderer;
  }

  // Runs on each load of "samples", not once per test, so whatever a test changed on the old
  // components is gone after a reload.
  void build(Scene& scene) {
    s.bridge = scene.createObject("Gallery").addComponent<ImagePickAndSave>();
    s.cube = addShowingObject(scene, "Cube");
    s.sphere = addShowingObject(scene, "Sphere");
    s.shown = addShowingObject(scene, "Shown");

    s.pick = scene.createObject("Pick").addComponent<PickFromGalleryAndCamera>();
    s.pick->imageCtr = s.bridge;
    // The screens are given the scene objects, while the tests keep the renderers on them to look
    // at the result.
    s.pick->CubeRenderObj = &s.cube->sceneObject();
    s.pick->sphereRenderObj = &s.sphere->sceneObject();

    auto& screen = scene.createObject("Capture");
    s.capture = screen.addComponent<ScreenCaptureDemo>();
    s.capture->imagectr = s.bridge;
    s.capture->renderObj = &s.shown->sceneObject();
    s.capture->captureCamera = scene.createObject("Capture Camera").addComponent<Camera>();
    s.capture->isIncludeUIToggle = scene.createObject("UI").addComponent<UiToggle>();
    s.capture->isFullToggle = scene.createObject("Full").addComponent<UiToggle>();
    s.capture->inputX = scene.createObject("X").addComponent<UiInputField>();
    s.capture->inputY = scene.createObject("Y").addComponent<UiInputField>();
    s.capture->inputW = scene.createObject("W").addComponent<UiInputField>();
    s.capture->inputH = scene.createObject("H").addComponent<UiInputField>();
    // Its bridge and its two textures stay unset here; the test of the sample buttons supplies
    // them.
    s.save = scene.createObject("Save").addComponent<SaveImageToGallery>();
  }

  // Writes a blank picture whose size serves as its mark: tests recognise what was loaded by width
  // and height, not by pixels.
  fs::path writePng(const std::string& name, int width, int height) {
    auto png = PngCodec::encode(Image::blank(width, height, 3));
    EXPECT_TRUE(png.ok()) << png.error();
    return temp.write(name, std::string(png->begin(), png->end()));
  }

  // Frames until `renderer` shows something else than `before` (the load ends on another thread).
  void runUntilChanged(MeshRenderer& renderer, const std::shared_ptr<Texture>& before) {
    // Compares pointers, so a texture that becomes null counts as a change too, which the failed
    // loads rely on. The sleep gives the loading thread time. After 2000 frames, at least two
    // seconds, the loop gives up without failing, so the caller must check the result.
    for (int frame = 0; frame < 2000 && renderer.material()->mainTexture() == before; ++frame) {
      host->runFrame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  // Sets the raw text of the fields, as typed, so that tests can also enter what is no number.
  void setRect(const char* x, const char* y, const char* w, const char* h) {
    s.capture->inputX->setText(x);
    s.capture->inputY->setText(y);
    s.capture->inputW->setText(w);
    s.capture->inputH->setText(h);
  }

  // Sets both switches before pressing, since the press reads them.
  void click(bool withUi, bool full) {
    s.capture->isIncludeUIToggle->setIsOn(withUi);
    s.capture->isFullToggle->setIsOn(full);
    s.capture->SaveBtnClicked();
    host->runFrame();  // a capture with the UI reads the screen at the end of the frame
  }

  // Comes before the host so that it is destroyed after it, and the files outlive the engine that
  // loads them.
  testutil::TempDir temp{"samples"};
  std::unique_ptr<HeadlessHost> host;
  TestNativeBridge* native = nullptr;
  Samples s;
};

TEST_F(GallerySamplesTest, PickReplyBeforeAnyRequestIsIgnored) {
  LogCapture log;
  const auto cubeBefore = s.cube->material()->mainTexture();
  const auto sphereBefore = s.sphere->material()->mainTexture();
  s.bridge->OnPickComplete(writePng("picked.png", 3, 2).string());
  // Gives a load, had one been started, some frames in which to show. The log check below does not
  // depend on timing: it tells that the reply was dropped on arrival.
  for (int frame = 0; frame < 5; ++frame) host->runFrame();

  EXPECT_EQ(s.cube->material()->mainTexture(), cubeBefore);
  EXPECT_EQ(s.sphere->material()->mainTexture(), sphereBefore);
  EXPECT_FALSE(log.contains("current path is"));
}

// The gallery request sends the picture to the sphere and the camera request to the cube. Both
// rows run in one scene, so the second also shows that a new request replaces the target of the
// earlier one.
TEST_F(GallerySamplesTest, PickedPictureShowsOnTheObjectOfTheLastRequest) {
  struct Case {
    const char* name;
    // A plain function, not a member pointer: GCC 12's undefined-behaviour checks on
    // `(object->*member)()` read the object from a register only the virtual-call branch sets.
    void (*request)(PickFromGalleryAndCamera&);
    MeshRenderer* Samples::*target;
    MeshRenderer* Samples::*other;
  };
  const Case cases[] = {
      {"gallery", [](PickFromGalleryAndCamera& pick) { pick.GalleryLoad(); }, &Samples::sphere,
       &Samples::cube},
      {"camera", [](PickFromGalleryAndCamera& pick) { pick.CameraLoad(); }, &Samples::cube,
       &Samples::sphere},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    MeshRenderer& target = *(s.*c.target);
    MeshRenderer& other = *(s.*c.other);
    // Read afresh in each pass: when the camera row starts, the sphere already shows the picture
    // of the gallery row.
    const auto targetBefore = target.material()->mainTexture();
    const auto otherBefore = other.material()->mainTexture();
    const fs::path picture = writePng(std::string(c.name) + ".png", 3, 2);

    c.request(*s.pick);  // no plug-in in this run: the bridge only logs
    s.bridge->OnPickComplete(picture.string());
    runUntilChanged(target, targetBefore);

    ASSERT_NE(target.material()->mainTexture(), nullptr);
    EXPECT_EQ(target.material()->mainTexture()->size(), glm::ivec2(3, 2));
    EXPECT_EQ(other.material()->mainTexture(), otherBefore);
    EXPECT_TRUE(log.contains("current path is file://" + picture.string()));
  }
}

TEST_F(GallerySamplesTest, TextureOfAnEarlierLoadGoesWithTheNextAssetTextureStays) {
  // Held weakly, so that the test does not itself keep alive the textures whose lifetime it
  // checks.
  std::weak_ptr<Texture> asset = s.shown->material()->mainTexture();
  s.bridge->OnSaveComplete(writePng("first.png", 2, 2).string());
  // The shared pointer from lock() is a temporary that lasts for this call alone, so it keeps
  // nothing alive afterwards. The same goes for first.lock() below, or the expiry check would
  // fail.
  runUntilChanged(*s.shown, asset.lock());
  std::weak_ptr<Texture> first = s.shown->material()->mainTexture();
  ASSERT_FALSE(first.expired());
  EXPECT_FALSE(asset.expired());

  s.bridge->OnSaveComplete(writePng("second.png", 4, 4).string());
  runUntilChanged(*s.shown, first.lock());

  // Nothing holds the first loaded texture once the second has taken its place on the object.
  EXPECT_TRUE(first.expired());
  EXPECT_EQ(s.shown->material()->mainTexture()->size(), glm::ivec2(4, 4));
}

TEST_F(GallerySamplesTest, FileThatIsNoPictureLogsAndLeavesNoTexture) {
  const fs::path notPicture = temp.write("notes.png", "not a picture");
  // Two ways to fail: a file that exists but holds no PNG, and a path at which nothing was
  // written.
  for (const fs::path& path : {notPicture, temp / "gone.png"}) {
    SCOPED_TRACE(path);
    const auto asset = engine().assets().load<Texture>(kAssetTexture);
    // Puts a texture back in each pass, since the pass before left null. Starting from null,
    // runUntilChanged() would see no change and run through all its frames.
    s.shown->material()->setMainTexture(asset);
    LogCapture log;
    s.bridge->OnSaveComplete(path.string());
    runUntilChanged(*s.shown, asset);

    EXPECT_EQ(s.shown->material()->mainTexture(), nullptr);
    const auto errors = log.texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], std::string(PictureOnObject::kFailedToLoad) + "file://" + path.string());
  }
}

TEST_F(GallerySamplesTest, CaptureChoiceFollowsTheSwitches) {
  // One row of switches and fields with what the log must show. A null captured means that no
  // capture message may appear; marked04 is true just for the rows with both switches on.
  struct Case {
    bool withUi, full;
    std::array<const char*, 4> rect;
    bool marked04;
    const char* captured;
    bool outOfBounds;
  };
  // The screen is 64 wide, so x = 500 lies outside it, while 1, 2, 10, 20 fits. In the last row "
  // +500 " is accepted as the number 500 despite the blanks and the sign, so it is refused for its
  // position and not for its spelling.
  const Case cases[] = {
      {true, true, {"1", "2", "10", "20"}, true, kScreenCaptured, false},
      {true, false, {"1", "2", "10", "20"}, false, kScreenCaptured, false},
      {false, true, {"1", "2", "10", "20"}, false, kCameraCaptured, false},
      {false, false, {"1", "2", "10", "20"}, false, kCameraCaptured, false},
      // The rectangle reaches the bridge only with the full-screen switch off.
      {true, true, {"500", "0", "10", "10"}, true, kScreenCaptured, false},
      {true, false, {"500", "0", "10", "10"}, false, nullptr, true},
      {false, true, {"500", "0", "10", "10"}, false, kCameraCaptured, false},
      {false, false, {" +500 ", "0", "10", "10"}, false, nullptr, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "ui " << c.withUi << " full " << c.full << " x " << c.rect[0]);
    setRect(c.rect[0], c.rect[1], c.rect[2], c.rect[3]);
    LogCapture log;
    click(c.withUi, c.full);

    EXPECT_TRUE(log.contains("sss enter this Savbnt clicked 01"));
    EXPECT_EQ(log.contains("sss enter this Savbnt clicked 04"), c.marked04);
    // Compares addresses, not text, which works because the rows hold these very constants.
    EXPECT_EQ(log.contains(kScreenCaptured), c.captured == kScreenCaptured);
    EXPECT_EQ(log.contains(kCameraCaptured), c.captured == kCameraCaptured);
    EXPECT_EQ(log.contains(ImagePickAndSave::kOutOfBounds), c.outOfBounds);
  }
}

TEST_F(GallerySamplesTest, FullScreenIgnoresTheRectFields) {
  // None of the four is a usable whole number, so an error would appear if a full-screen press
  // read the fields at all.
  setRect("left", "", "1.5", "9999999999999");
  for (bool withUi : {true, false}) {
    SCOPED_TRACE(withUi);
    LogCapture log;
    click(withUi, true);
    EXPECT_EQ(log.count(LogLevel::Error), 0u);
    EXPECT_TRUE(log.contains(withUi ? kScreenCaptured : kCameraCaptured));
  }
}

TEST_F(GallerySamplesTest, RectFieldThatIsNoWholeNumberCapturesNothing) {
  // Each row spoils one field in its own way: letters, a fraction, nothing, a value beyond the
  // 32-bit limit of 2147483647, a blank between digits, and two signs. The position of the bad
  // field varies as well.
  const std::array<const char*, 4> bad[] = {
      {"1", "2", "10", "abc"},        {"1.5", "2", "10", "20"},  {"1", "", "10", "20"},
      {"1", "2", "9999999999", "20"}, {"1", "2", "10 20", "20"}, {"+-1", "2", "10", "20"},
  };
  for (const auto& rect : bad) {
    for (bool withUi : {true, false}) {
      SCOPED_TRACE(testing::Message() << withUi << " " << rect[0] << "," << rect[1] << ","
                                      << rect[2] << "," << rect[3]);
      setRect(rect[0], rect[1], rect[2], rect[3]);
      LogCapture log;
      // The full-screen switch is off, as the fields are read just in that case.
      click(withUi, false);
      const auto errors = log.texts(LogLevel::Error);
      // One error for the press, whichever field is bad and whether or not the UI is included.
      ASSERT_EQ(errors.size(), 1u);
      EXPECT_NE(errors[0].find("is not a whole number"), std::string::npos) << errors[0];
      EXPECT_EQ(log.count(LogLevel::Warning), 0u);  // no capture was started
    }
  }
}

// Pressed within one second, the two buttons still give two files: their base names differ.
TEST_F(GallerySamplesTest, SampleButtonsSaveTheirPicturesIntoTheSampleAlbum) {
  const fs::path album = temp / "ImageSaveAndPick";
  fs::create_directory(album);
  // Scripts the native answer to the album path request, so the bridge saves into the temporary
  // folder.
  native->answer(native::kGalleryClass, native::kGetFilePath, {NativeValue{album.string()}});
  s.save->imageCtr = s.bridge;
  // The widths 2 and 3 tell the pictures apart after they have been read back from disk.
  s.save->sampleTex1 = std::make_shared<Texture>(2, 1, TextureFormat::RGB24);
  s.save->sampleTex2 = std::make_shared<Texture>(3, 1, TextureFormat::RGB24);

  s.save->clickTexture1();
  s.save->clickTexture2();

  std::map<std::string, int> widthByBase;
  for (const auto& entry : fs::directory_iterator(album)) {
    const std::string name = entry.path().filename().string();
    auto picture = PngCodec::decodeFile(entry.path());
    ASSERT_TRUE(picture.ok()) << picture.error();
    // The base name is what stands before the first underscore, so a file called sample1_ followed
    // by digits counts as "sample1". Had the second save overwritten the first, one entry would be
    // missing.
    widthByBase[name.substr(0, name.find('_'))] = picture->width;
  }
  EXPECT_EQ(widthByBase, (std::map<std::string, int>{{"sample1", 2}, {"sample2", 3}}));
  // Counts the requests that named the sample album as their single argument, one for each button.
  const auto asked = std::count_if(native->calls().begin(), native->calls().end(), [](auto& call) {
    return call.member == native::kGetFilePath && call.args.size() == 1 &&
           call.args[0] == NativeValue{std::string(SaveImageToGallery::kAlbum)};
  });
  EXPECT_EQ(asked, 2);
}

TEST_F(GallerySamplesTest, EachScreenOpensTheNamedScene) {
  const std::function<void()> opens[] = {
      [this] { s.pick->LoadScene("next"); },
      [this] { s.save->LoadScene("next"); },
      [this] { s.capture->LoadScene("next"); },
  };
  for (const auto& open : opens) {
    // The pass before ended in "next", so the samples are loaded again. The functions above read s
    // through this when they are called, and so reach the new components.
    engine().scenes().load("samples");
    host->runFrame();
    ASSERT_EQ(engine().scenes().current().name(), "samples");
    open();
    // The switch is looked for after a frame, as the load is asked for outside of one.
    host->runFrame();
    EXPECT_EQ(engine().scenes().current().name(), "next");
  }
}

TEST_F(GallerySamplesTest, SubscriptionsEndWithTheirComponents) {
  engine().scenes().current().destroy(*s.pick);
  engine().scenes().current().destroy(*s.capture);
  // Lets the destruction take effect before the subscribers are looked at.
  host->runFrame();
  // Both events are static and outlive the scene; a subscription left behind would call into a
  // destroyed component at the next reply, even in a later test.
  EXPECT_FALSE(ImagePickAndSave::PickCompleted.hasSubscribers());
  EXPECT_FALSE(ImagePickAndSave::SaveCompleted.hasSubscribers());
}

}  // namespace
}  // namespace zindelo
