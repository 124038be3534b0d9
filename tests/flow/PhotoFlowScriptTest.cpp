// The road of one photo as the demo walks it (assets/scripts/photo_flow.json
// in the main scene, the demo video as the camera), headless on the real
// assets: the modes along the way, the four different effects of the live
// wall, and the frozen photo shown pixel for pixel under the decorate panel.
// And the decorate walk (assets/scripts/decorate.json): a frame, stickers
// moved, turned, scaled and deleted, a text typed, coloured, faded and set
// in another font, and the tip window on Back. And the save walk
// (assets/scripts/save_share.json): the decorated photo saved twice into the
// album and shared. And the kiosk's attract loop (assets/scripts/kiosk.json):
// a visit through the countdown to a saved photo, then left alone until the
// idle return brings the wall back. And the walk through changes of screen
// size (assets/scripts/resize.json). The screenshots stay under the build
// folder, in photo-flow/, decorate/, save-share/, kiosk/ and resize/, to be
// looked at.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "camera/WebCameraController.h"
#include "flow/AppManager.h"
#include "flow/FlowTestScene.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/devicecam/CameraFeed.h"
#include "platform/devicecam/CameraSetting.h"
#include "platform/devicecam/DeviceCameraService.h"
#include "platform/host/DesktopNative.h"
#include "platform/host/HostTestSupport.h"
#include "platform/host/ScriptRunner.h"
#include "platform/native/MediaIndex.h"
#include "platform/native/TestPermissionService.h"
#include "platform/native/TestShareSheet.h"
#include "platform/render/PngCodec.h"
#include "platform/render/RenderTestScene.h"
#include "platform/render/Texture.h"
#include "platform/ui/UiRect.h"
#include "support/ScriptRuns.h"

namespace zindelo {
namespace {

using testutil::dumpFields;

// The colour of a pixel (x from the left, y from the bottom).
std::array<double, 3> colourAt(const Image& image, int x, int y) {
  const std::uint8_t* p = &image.pixels[(static_cast<std::size_t>(y) * image.width + x) *
                                        static_cast<std::size_t>(image.channels)];
  return {double(p[0]), double(p[1]), double(p[2])};
}

// The mean colour of a square of the picture around a point.
std::array<double, 3> meanAround(const Image& image, int cx, int cy, int half = 60) {
  std::array<double, 3> sum{};
  int count = 0;
  for (int y = cy - half; y < cy + half; ++y) {
    for (int x = cx - half; x < cx + half; ++x) {
      auto colour = colourAt(image, x, y);
      for (int c = 0; c < 3; ++c) sum[c] += colour[c];
      ++count;
    }
  }
  for (double& s : sum) s /= count;
  return sum;
}

double distance(const std::array<double, 3>& a, const std::array<double, 3>& b) {
  return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                   (a[2] - b[2]) * (a[2] - b[2]));
}

Json readDump(const std::filesystem::path& file) {
  std::ifstream in(file);
  return Json::parse(in);
}

Image shotIn(const std::filesystem::path& folder, const char* name) {
  Result<Image> png = PngCodec::decodeFile(folder / name);
  EXPECT_TRUE(png.ok()) << name << ": " << (png.ok() ? "" : png.error());
  return png.ok() ? *png : Image{};
}

// Runs a shipped script on the main scene at its size (else the reference size), the demo
// video as the camera, its outputs in `folder` beside the test executable.
class PhotoFlowScriptTest : public ::testing::Test {
 protected:
  void run(const char* scriptName, const char* folder) {
    Log::setEcho(false);
    Log::clear();
    const std::filesystem::path assets(ZINDELO_ASSETS_DIR);
    auto script = ScriptRunner::readFile(assets / "scripts" / scriptName);
    ASSERT_TRUE(script) << script.error();
    glm::ivec2 size{1080, 1920};
    if (script->contains("size")) size = {(*script)["size"][0], (*script)["size"][1]};
    host_ = testutil::makeRenderHost(size);
    if (!host_->rendering()) GTEST_SKIP() << "no GL context";
    auto camera = CameraSetting::parse("file:" + (assets / "video/portrait_480x640.webm").string());
    ASSERT_TRUE(camera) << camera.error();
    Engine& engine = host_->engine();
    engine.attachDeviceCamera(camera->createService());
    engine.addService<PermissionService>(
        std::make_unique<TestPermissionService>(TestPermissionService::User::Grants));
    out_ = testutil::thisExecutable().parent_path() / folder;
    std::filesystem::remove_all(out_);
    engine.paths().setPersistentDataPath(out_ / "data");
    attachDesktopNative(engine, out_ / "Pictures");
    // Shares are recorded, not handed to the desktop's applications.
    shares_ = &static_cast<TestShareSheet&>(engine.addService<ShareSheet>(
        std::make_unique<TestShareSheet>(out_ / "data" / kShareFolder)));
    testutil::writeScriptOutputsInto(*script, out_);

    engine.scenes().load("main");
    // The video decodes in real time while the simulated clock races ahead: the walk starts once
    // the camera has shown its first picture, as it would on a machine of any speed.
    host_->runFrame();
    auto* webCamera = engine.scene().find("WebCamera")->getComponent<WebCameraController>();
    ASSERT_NE(webCamera, nullptr);
    auto showsAPicture = [webCamera] {
      return webCamera->cameraTexture && webCamera->cameraTexture->frameCount() > 0;
    };
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!showsAPicture() && std::chrono::steady_clock::now() < giveUp) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      host_->runFrame();
    }
    ASSERT_TRUE(showsAPicture()) << "the demo video never showed a picture";
    ScriptResult result = testutil::runScript(*host_, *script);
    Log::setEcho(true);
    ASSERT_TRUE(result.ok) << result.message();
  }

  Image shot(const char* name) const { return shotIn(out_, name); }
  // The size of the one photo in the album; a failure, and no size, unless there is one.
  glm::ivec2 onlySavedPhotoSize() const {
    std::vector<std::filesystem::path> saved;
    for (auto& entry : std::filesystem::directory_iterator(out_ / "Pictures" / "Zindelo"))
      saved.push_back(entry.path());
    if (saved.size() != 1) {
      ADD_FAILURE() << saved.size() << " photos in the album";
      return {0, 0};
    }
    Result<Image> png = PngCodec::decodeFile(saved[0]);
    if (!png) {
      ADD_FAILURE() << png.error();
      return {0, 0};
    }
    return {png->width, png->height};
  }
  Engine& engine() { return host_->engine(); }

  std::unique_ptr<HeadlessHost> host_;
  std::filesystem::path out_;
  TestShareSheet* shares_ = nullptr;
};

TEST_F(PhotoFlowScriptTest, TheDemoWalksTheRoadOfOnePhoto) {
  run("photo_flow.json", "photo-flow");
  if (HasFatalFailure() || IsSkipped()) return;
  const std::filesystem::path& out = out_;

  Json decorate = readDump(out / "decorate.json");
  EXPECT_EQ(dumpFields(decorate, "AppManager", "AppManager")["m_PageMode"], "DECORATE_MENU");
  EXPECT_EQ(dumpFields(decorate, "WebCamera", "WebCameraController")["m_isPlay"], false);
  EXPECT_EQ(dumpFields(decorate, "ItemPlaneTR", "ItemPlaneController")["isSelected"], true);
  Json end = readDump(out / "state.json");
  EXPECT_EQ(dumpFields(end, "AppManager", "AppManager")["m_PageMode"], "FLITER_MENU");
  EXPECT_EQ(dumpFields(end, "WebCamera", "WebCameraController")["m_isPlay"], true);
  for (auto& line : end["log"]) EXPECT_NE(line["level"], "error") << line["text"];

  // The live wall: the four planes' middles (clear of the bottom panel) all differ.
  Image wall = shot("1_wall.png");
  ASSERT_EQ(wall.width, 1080);
  const std::array<std::array<double, 3>, 4> planes = {
      meanAround(wall, 270, 1440), meanAround(wall, 810, 1440), meanAround(wall, 270, 700),
      meanAround(wall, 810, 700)};
  for (std::size_t a = 0; a < planes.size(); ++a)
    for (std::size_t b = a + 1; b < planes.size(); ++b)
      EXPECT_GT(distance(planes[a], planes[b]), 6.0) << "planes " << a << " and " << b;

  // Under the decorate panel the screen is the captured photo, between the top bar and the panel.
  Image decorated = shot("5_decorate.png");
  auto* app = engine().scene().find("AppManager")->getComponent<AppManager>();
  ASSERT_TRUE(app->frozenPhoto());
  ASSERT_EQ(app->frozenPhoto()->size(), glm::ivec2(1080, 1920));
  ASSERT_EQ(decorated.width, 1080);
  const Image& frozen = app->frozenPhoto()->pixels();
  std::size_t row = 1080 * 3;
  EXPECT_TRUE(std::equal(decorated.pixels.begin() + row * 500,
                         decorated.pixels.begin() + row * 1600, frozen.pixels.begin() + row * 500));
}

// The screen point of a world point under the main camera at the reference size (orthographic
// size 5: 192 pixels a unit, the origin at the screen's centre).
glm::ivec2 screenPointOf(const Json& worldPosition) {
  return {static_cast<int>(std::lround(540 + 192 * worldPosition[0].get<double>())),
          static_cast<int>(std::lround(960 + 192 * worldPosition[1].get<double>()))};
}

const Json& dumpObject(const Json& dump, const std::string& path) {
  for (auto& object : dump["objects"])
    if (object["path"] == path) return object;
  ADD_FAILURE() << "no " << path << " in the dump";
  static const Json none = Json::object();
  return none;
}

std::vector<Json> stickersIn(const Json& dump) {
  std::vector<Json> stickers;
  for (auto& object : dump["objects"])
    if (object["path"] == "StickerManager/StickerItem") stickers.push_back(object);
  return stickers;
}

TEST_F(PhotoFlowScriptTest, TheDecorateWalkFramesStickersAndWritesOnThePhoto) {
  run("decorate.json", "decorate");
  if (HasFatalFailure() || IsSkipped()) return;
  auto mode = [](const Json& dump) {
    return dumpFields(dump, "AppManager", "AppManager")["m_PageMode"].get<std::string>();
  };

  Json framed = readDump(out_ / "frame_applied.json");
  EXPECT_EQ(mode(framed), "DECORATE_MENU");
  EXPECT_EQ(dumpFields(framed, "FrameManager", "MeshSprite", "properties")["SpriteName"],
            "frame_classic");

  // Three stickers went on, one came off by its close button; of the two left the one dragged
  // onto the face keeps the new sticker's size and angle, the other was turned and shrunk.
  Json stuck = readDump(out_ / "stickers_applied.json");
  EXPECT_EQ(mode(stuck), "DECORATE_MENU");
  EXPECT_EQ(dumpFields(stuck, "StickerManager", "StickerManager")["m_stickerItemController"].size(),
            2u);
  std::vector<Json> stickers = stickersIn(stuck);
  ASSERT_EQ(stickers.size(), 2u);
  const Json& glasses = stickers[0];
  const Json& star = stickers[1];
  EXPECT_NEAR(glasses["localScale"][0].get<double>(), 0.4, 1e-4);
  EXPECT_NEAR(glasses["localEulerAngles"][2].get<double>(), 0, 1e-3);
  EXPECT_GT(glasses["position"][1].get<double>(), 2.5) << "dragged up onto the face";
  EXPECT_NEAR(star["localEulerAngles"][2].get<double>(), 25, 1) << "turned by its handle";
  EXPECT_NEAR(star["localScale"][0].get<double>(), 0.4 * 0.8, 0.01) << "scaled by its handle";
  for (const Json* sticker : {&glasses, &star})
    for (auto& component : (*sticker)["components"])
      if (component["type"] == "StickerItemController")
        EXPECT_EQ(component["fields"]["isActive"], false) << "Apply leaves none selected";

  // The text as typed, in the colour of the band picked, faded by the transparency slider, in
  // the font chosen from the list.
  Json decorated = readDump(out_ / "decorated.json");
  EXPECT_EQ(mode(decorated), "DECORATE_MENU");
  const std::string panel = "Canvas/BottomDock/TextPanel/Card/";
  EXPECT_EQ(dumpFields(decorated, panel + "FontList/Caption", "UiLabel")["text"], "Lobster Two");
  Json text = dumpFields(decorated, "TextManager/TextItem/Text", "TextMesh");
  EXPECT_EQ(text["text"], "Hello Zindelo");
  EXPECT_EQ(text["font"]["name"], "lobster.otf");
  const float picked = dumpFields(decorated, panel + "Controls/ColorSlider", "UiSlider")["value"];
  const float alpha = dumpFields(decorated, panel + "Controls/AlphaSlider", "UiSlider")["value"];
  const Json bands = dumpFields(decorated, "TextManager", "TextManager")["colorARR"];
  const Json& band = bands[static_cast<std::size_t>(picked * 22)];
  for (int c = 0; c < 3; ++c)
    EXPECT_NEAR(text["color"][c].get<double>(), band[c].get<double>(), 1e-4);
  EXPECT_NEAR(text["color"][3].get<double>(), alpha, 1e-4);
  EXPECT_LT(alpha, 0.9) << "faded a little";
  EXPECT_GT(alpha, 0.6);

  // Back with a new sticker pending keeps the mode and opens the tip window; its Discard
  // cancels the sticker editor, which takes every sticker, applied or not, and leaves the text.
  Json asked = readDump(out_ / "tip_window.json");
  EXPECT_EQ(mode(asked), "DECORATE_STICKER");
  EXPECT_EQ(dumpObject(asked, "Canvas/Overlay/DimMask")["activeInHierarchy"], true);
  EXPECT_EQ(dumpObject(asked, "Canvas/Overlay/SideDock/TipWindow")["localPosition"][0], 0);
  EXPECT_EQ(stickersIn(asked).size(), 3u);
  Json end = readDump(out_ / "state.json");
  EXPECT_EQ(mode(end), "DECORATE_MENU");
  EXPECT_TRUE(stickersIn(end).empty());
  EXPECT_NE(dumpObject(end, "Canvas/Overlay/SideDock/TipWindow")["localPosition"][0], 0);
  EXPECT_EQ(dumpFields(end, "TextManager/TextItem/Text", "TextMesh")["text"], "Hello Zindelo");
  for (auto& line : end["log"]) EXPECT_NE(line["level"], "error") << line["text"];

  // On the screen: the gold frame at the photo's edge, the glasses where they were dragged, and
  // the text in its faded colour over the photo.
  auto* app = engine().scene().find("AppManager")->getComponent<AppManager>();
  ASSERT_TRUE(app->frozenPhoto());
  const Image& photo = app->frozenPhoto()->pixels();
  Image screen = shot("6_decorated.png");
  ASSERT_EQ(screen.width, 1080);
  auto edge = colourAt(screen, 12, 960);
  EXPECT_GT(edge[0], 150);
  EXPECT_GT(edge[0], edge[2] + 60) << "gold, not the photo";
  glm::ivec2 onFace = screenPointOf(glasses["position"]);
  for (int lens : {onFace.x - 70, onFace.x + 70})
    EXPECT_GT(
        distance(meanAround(screen, lens, onFace.y, 25), meanAround(photo, lens, onFace.y, 25)),
        60.0)
        << "a lens at x " << lens;
  glm::ivec2 caption = screenPointOf(dumpObject(decorated, "TextManager/TextItem")["position"]);
  int inTextColour = 0;
  for (int y = caption.y - 40; y < caption.y + 40; ++y) {
    for (int x = caption.x - 250; x < caption.x + 250; ++x) {
      auto under = colourAt(photo, x, y);
      std::array<double, 3> faded{};
      for (int c = 0; c < 3; ++c)
        faded[c] = 255 * band[c].get<double>() * alpha + under[c] * (1 - alpha);
      if (distance(colourAt(screen, x, y), faded) < 12) ++inTextColour;
    }
  }
  EXPECT_GT(inTextColour, 2000) << "the glyphs' insides, blended over the photo";

  // Band k of the strip lies under the slider values k/22 to (k+1)/22: the screen at value
  // (k + 0.5) / 22 shows the strip picture's band k, but for the band the marker stands on.
  Result<Image> strip = PngCodec::decodeFile(std::filesystem::path(ZINDELO_ASSETS_DIR) /
                                             "Resources/Text/ui/colour_strip.png");
  ASSERT_TRUE(strip.ok()) << strip.error();
  constexpr int kBands = 22;
  const int bandWidth = strip->width / kBands;
  Image editing = shot("5_text.png");
  ASSERT_EQ(editing.width, 1080);
  // The panel slid out on Apply: back at its shown place, the strip lies where it was drawn.
  engine().scene().find("Canvas/BottomDock/TextPanel")->transform().setLocalPosition({0, 0, 0});
  auto* slider = engine().scene().find(panel + "Controls/ColorSlider")->getComponent<UiRect>();
  auto geometry = slider->geometry();
  ASSERT_TRUE(geometry);
  auto corners = geometry->screenCorners(geometry->min, geometry->max);
  const float left = corners[0].x, right = corners[2].x, middle = (corners[0].y + corners[2].y) / 2;
  for (int k = 0; k < kBands; ++k) {
    if (k == static_cast<int>(picked * kBands)) continue;
    const float x = left + (right - left) * (k + 0.5f) / kBands;
    EXPECT_LT(distance(colourAt(editing, int(x), int(middle)),
                       colourAt(*strip, k * bandWidth + bandWidth / 2, strip->height / 2)),
              6.0)
        << "band " << k;
  }
}

TEST_F(PhotoFlowScriptTest, TheSaveWalkKeepsTheDecoratedPhotoInTheAlbum) {
  run("save_share.json", "save-share");
  if (HasFatalFailure() || IsSkipped()) return;

  // Two saves, two files: the second takes "_2" when both fell in the same second.
  const std::filesystem::path album = out_ / "Pictures" / "Zindelo";
  std::vector<std::filesystem::path> saved;
  for (auto& entry : std::filesystem::directory_iterator(album)) saved.push_back(entry.path());
  ASSERT_EQ(saved.size(), 2u);
  const std::regex name("Zindlo_[0-9]{14}(_2)?\\.png");
  for (auto& file : saved) EXPECT_TRUE(std::regex_match(file.filename().string(), name)) << file;

  // The photo is the camera's view: the decorated screen wherever the UI leaves it uncovered.
  Result<Image> png = PngCodec::decodeFile(saved[0]);
  ASSERT_TRUE(png) << png.error();
  Image decorated = shot("1_decorated.png");
  ASSERT_EQ(glm::ivec2(png->width, png->height), glm::ivec2(1080, 1920));
  const std::size_t row = 1080 * 3;
  EXPECT_TRUE(std::equal(decorated.pixels.begin() + row * 500,
                         decorated.pixels.begin() + row * 1600, png->pixels.begin() + row * 500));

  auto index = MediaIndex::open(out_ / "data" / MediaIndex::kFileName);
  ASSERT_TRUE(index) << index.error();
  auto entries = index->list();
  ASSERT_TRUE(entries);
  ASSERT_EQ(entries->size(), saved.size());
  EXPECT_EQ((*entries)[0].album, "Zindelo");

  Json shared = readDump(out_ / "saved_and_shared.json");
  std::size_t successes = 0;
  for (auto& line : shared["log"]) {
    EXPECT_NE(line["level"], "error") << line["text"];
    successes += line["text"].get<std::string>().starts_with("Success : ");
  }
  EXPECT_EQ(successes, 2u);

  // The share went to the target the script chose on the open sheet, with the photo.
  ASSERT_EQ(shares_->shares().size(), 1u);
  EXPECT_EQ(shares_->shares()[0].targetId, ShareSheet::kAlbumFolderId);
  Result<Image> sharedPhoto = PngCodec::decodeFile(shares_->shares()[0].file);
  ASSERT_TRUE(sharedPhoto) << sharedPhoto.error();
  EXPECT_EQ(sharedPhoto->pixels, png->pixels);
  const std::string sheet = "Canvas/Overlay/ShareSheetPanel/Sheet";
  auto activeIn = [&sheet](const Json& dump) {
    for (auto& object : dump["objects"]) {
      if (object["path"] == sheet) return object["active"].get<bool>();
    }
    ADD_FAILURE() << "no " << sheet << " in the dump";
    return false;
  };
  EXPECT_TRUE(activeIn(readDump(out_ / "share_sheet.json"))) << "the sheet shows the offer";
  EXPECT_FALSE(activeIn(shared)) << "the sheet closes after the share";
  Json closed = readDump(out_ / "closed.json");
  const std::string panel = "Canvas/Overlay/SideDock/SharePanel";
  int found = 0;
  for (auto& object : closed["objects"]) {
    if (object["path"] == panel && ++found)
      EXPECT_EQ(object["localPosition"], Json::array({250, 0, 0}));
    if (object["path"] == panel + "/Preview" && ++found)
      EXPECT_EQ(object["localScale"], Json::array({0, 0, 0}));
  }
  EXPECT_EQ(found, 2) << "the panel hidden, its preview shrunk";
}

// On a landscape screen: the columns' controls are all pressed where a user sees them, taps on
// the photo where hidden panels lay on a phone's layout do nothing, and the one photo saved
// is the decorated view.
TEST_F(PhotoFlowScriptTest, TheLandscapeVisitDecoratesAndSavesThroughTheColumns) {
  run("landscape_visit.json", "landscape-visit");
  if (HasFatalFailure() || IsSkipped()) return;

  Json afterTaps = readDump(out_ / "after_taps.json");
  for (auto& object : afterTaps["objects"]) {
    if (object["path"] == "Canvas/Overlay/SideDock/SharePanel")
      EXPECT_EQ(object["localPosition"], Json::array({250, 0, 0})) << "the share panel opened";
  }
  std::vector<std::filesystem::path> saved;
  for (auto& entry : std::filesystem::directory_iterator(out_ / "Pictures" / "Zindelo"))
    saved.push_back(entry.path());
  ASSERT_EQ(saved.size(), 1u) << "one Save, one photo";
  Result<Image> png = PngCodec::decodeFile(saved[0]);
  ASSERT_TRUE(png) << png.error();
  ASSERT_EQ(glm::ivec2(png->width, png->height), glm::ivec2(1920, 1080));
  // Left of the column and under the top bar the screen shows the photo as it is saved.
  Image decorated = shot("6_decorated.png");
  const std::size_t row = 1920 * 3;
  for (std::size_t y = 100; y < 800; y += 50) {
    EXPECT_TRUE(std::equal(decorated.pixels.begin() + row * y + 200 * 3,
                           decorated.pixels.begin() + row * y + 1500 * 3,
                           png->pixels.begin() + row * y + 200 * 3))
        << "row " << y;
  }
}

TEST_F(PhotoFlowScriptTest, TheKioskLoopCountsDownSavesAndReturnsToTheWallWhenLeftAlone) {
  run("kiosk.json", "kiosk");
  if (HasFatalFailure() || IsSkipped()) return;

  // The digit shows white in the middle of the live view while it counts.
  const auto centre = [](const Image& shot) { return meanAround(shot, 540, 960, 40); };
  EXPECT_GT(distance(centre(shot("3_countdown_3.png")), centre(shot("2_preview.png"))), 60)
      << "the 3 over the live view";
  EXPECT_GT(distance(centre(shot("4_countdown_1.png")), centre(shot("2_preview.png"))), 60)
      << "the 1 over the live view";

  auto modeIn = [this](const char* dump) {
    return testutil::dumpFields(readDump(out_ / dump), "AppManager", "AppManager")["m_PageMode"];
  };
  EXPECT_EQ(modeIn("saved.json"), "DECORATE_MENU");
  EXPECT_EQ(modeIn("wall_again.json"), "FLITER_MENU");

  // The one photo saved before the booth was left stays whole.
  EXPECT_EQ(onlySavedPhotoSize(), glm::ivec2(1080, 1920));
}

// The walk through changes of screen size (assets/scripts/resize.json): a preview chosen on
// a landscape wall and turned back stays a preview; a decorated photo keeps its frame and
// sticker through a wider window, and Save keeps the view at that size; a refused size changes
// nothing; the next photo is whole at the size it is taken at.
TEST_F(PhotoFlowScriptTest, TheResizeWalkKeepsTheFlowWholeAtEverySize) {
  run("resize.json", "resize");
  if (HasFatalFailure() || IsSkipped()) return;
  auto fields = [this](const char* dump, const char* object, const char* type) {
    return testutil::dumpFields(readDump(out_ / dump), object, type);
  };
  for (const char* dump : {"decorated.json", "decorated_wider.json"}) {
    SCOPED_TRACE(dump);
    EXPECT_EQ(fields(dump, "AppManager", "AppManager")["m_PageMode"], "DECORATE_MENU");
    EXPECT_EQ(fields(dump, "FrameManager", "FrameController")["m_isNeedApply"], true);
    EXPECT_EQ(stickersIn(readDump(out_ / dump)).size(), 1u);
  }
  EXPECT_EQ(readDump(out_ / "decorated_wider.json")["screen"], Json({720, 960}));
  Json sprite = testutil::dumpFields(readDump(out_ / "decorated_wider.json"), "FrameManager",
                                     "MeshSprite", "properties");
  EXPECT_NEAR(sprite["Width"].get<double>(), 7.5, 1e-4) << "the frame spans the wider view";

  EXPECT_EQ(onlySavedPhotoSize(), glm::ivec2(720, 960)) << "Save keeps the view at its size";

  Json end = readDump(out_ / "state.json");
  EXPECT_EQ(end["screen"], Json({540, 960}));
  EXPECT_EQ(dumpFields(end, "AppManager", "AppManager")["m_PageMode"], "DECORATE_MENU");
  auto* app = engine().scene().find("AppManager")->getComponent<AppManager>();
  ASSERT_TRUE(app->frozenPhoto());
  EXPECT_EQ(app->frozenPhoto()->size(), glm::ivec2(540, 960));
  int refusals = 0;
  for (auto& line : end["log"]) {
    EXPECT_NE(line["level"], "error") << line["text"];
    refusals += line["text"].get<std::string>().starts_with("resize: 1 x 1 is too small");
  }
  EXPECT_EQ(refusals, 1);
  Image second = shot("7_second_photo.png");
  ASSERT_EQ(second.width, 540);
  EXPECT_LT(testutil::meanDifferenceFromScaled(second, app->frozenPhoto()->pixels(), 150, 800), 1.0)
      << "the second photo shows whole, with no rows of the first";
}

}  // namespace
}  // namespace zindelo
