#pragma once
// A small photo-flow scene for the flow's tests: the wall of four effect
// planes under an orthographic camera, the main plane, the photo mask, the
// camera, the photo render, the three editors, the tip window and a canvas
// with every panel and button the page-mode controller drives, laid out as
// at start (the page-mode panel shown, the others hidden); the permissions,
// the native bridge and the share sheet are the tests' doubles.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "flow/AppManager.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneFile.h"
#include "platform/devicecam/TestCameraService.h"
#include "platform/engine/Engine.h"
#include "platform/host/HeadlessHost.h"
#include "platform/input/Input.h"
#include "platform/native/TestNativeBridge.h"
#include "platform/native/TestPermissionService.h"
#include "platform/native/TestShareSheet.h"
#include "platform/render/Image.h"
#include "support/TempDir.h"

namespace TAMSO {
// Modes by name in failure messages.
inline void PrintTo(PAGEMODE mode, std::ostream* out) {
  // googletest finds PrintTo by argument-dependent lookup, which is why it sits in the enum's own
  // namespace. A value that matches no entry prints nothing.
  for (auto& [name, value] : enumEntries(mode))
    if (value == mode) *out << name;
}
}  // namespace TAMSO

namespace zindelo::testutil {

// A bottom panel is 140 high with its pivot on its lower edge, so at y = -150 it spans -150 to
// -10, below the screen. Buttons hide by a scale of zero instead. References between objects are
// paths from the root, with a '#' before a component's name, so renaming or moving an object means
// changing its path in the fields too. The first four effect materials are the ones the planes
// wear, in the order of planeObjArr. The planes have no position here because ItemPlaneController
// sets it.
inline const char* const kFlowTestScene = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
   "components": [{"type": "Camera", "fields": {"orthographicSize": 5}}]},
  {"name": "MainPlane", "components": [{"type": "MainPlaneController"}]},
  {"name": "Plane TL", "tag": "itemPlane", "components": [
    {"type": "MeshFilter", "fields": {"mesh": "meshes/plane"}},
    {"type": "MeshRenderer", "fields": {"material": "materials/filter_plain"}},
    {"type": "BoxHitVolume", "fields": {"size": [10, 0.1, 10]}},
    {"type": "ItemPlaneController", "fields": {"e_ItemPoivtMode": "TLMode", "e_DurationTime": 0.3}}]},
  {"name": "Plane TR", "tag": "itemPlane", "components": [
    {"type": "MeshFilter", "fields": {"mesh": "meshes/plane"}},
    {"type": "MeshRenderer", "fields": {"material": "materials/filter_mono"}},
    {"type": "BoxHitVolume", "fields": {"size": [10, 0.1, 10]}},
    {"type": "ItemPlaneController", "fields": {"e_ItemPoivtMode": "TRMode", "e_DurationTime": 0.3}}]},
  {"name": "Plane BL", "tag": "itemPlane", "components": [
    {"type": "MeshFilter", "fields": {"mesh": "meshes/plane"}},
    {"type": "MeshRenderer", "fields": {"material": "materials/filter_sepia"}},
    {"type": "BoxHitVolume", "fields": {"size": [10, 0.1, 10]}},
    {"type": "ItemPlaneController", "fields": {"e_ItemPoivtMode": "BLMode", "e_DurationTime": 0.3}}]},
  {"name": "Plane BR", "tag": "itemPlane", "components": [
    {"type": "MeshFilter", "fields": {"mesh": "meshes/plane"}},
    {"type": "MeshRenderer", "fields": {"material": "materials/filter_old_film"}},
    {"type": "BoxHitVolume", "fields": {"size": [10, 0.1, 10]}},
    {"type": "ItemPlaneController", "fields": {"e_ItemPoivtMode": "BRMode", "e_DurationTime": 0.3}}]},
  {"name": "PhotoMask", "active": false, "position": [0, 0, -2], "components": [
    {"type": "MeshFilter", "fields": {"mesh": "meshes/plane"}},
    {"type": "MeshRenderer", "fields": {"material": "materials/unlit"}},
    {"type": "FullViewPlane"}]},
  {"name": "WebCamera", "components": [{"type": "WebCameraController"}]},
  {"name": "PhotoController", "components": [
    {"type": "PhotoController", "fields": {"_TargetCamera": "Main Camera#Camera"}}]},
  {"name": "StickerManager", "components": [{"type": "StickerManager"}]},
  {"name": "FrameManager", "components": [{"type": "FrameController"}]},
  {"name": "TextManager", "components": [{"type": "TextManager"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "PageModePanel", "components": [
      {"type": "UiRect", "fields": {"size": [1080, 140], "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0]}},
      {"type": "UiImage", "fields": {"color": [0, 0, 0, 0.5]}}], "children": [
      {"name": "Label", "components": [{"type": "UiRect"}, {"type": "UiLabel", "fields": {"text": "1"}}]}]},
    {"name": "MediaPanel", "position": [0, -150, 0], "components": [
      {"type": "UiRect", "fields": {"size": [1080, 140], "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0]}},
      {"type": "UiImage"}], "children": [
      {"name": "PhotoBtn", "components": [{"type": "UiRect"}, {"type": "UiImage"}]},
      {"name": "VideoBtn", "scale": [0, 0, 0], "components": [{"type": "UiRect"}, {"type": "UiImage"}]},
      {"name": "StopBtn", "scale": [0, 0, 0], "components": [{"type": "UiRect"}, {"type": "UiImage"}]},
      {"name": "Toggle", "position": [300, 0, 0], "components": [{"type": "UiRect"}, {"type": "UiImage"}, {"type": "UiToggle"}]}]},
    {"name": "DecoratePanel", "position": [0, -150, 0], "components": [
      {"type": "UiRect", "fields": {"size": [1080, 140], "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0]}}]},
    {"name": "StickerPanel", "position": [0, -150, 0], "components": [
      {"type": "UiRect", "fields": {"size": [1080, 140], "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0]}}]},
    {"name": "FramePanel", "position": [0, -150, 0], "components": [
      {"type": "UiRect", "fields": {"size": [1080, 140], "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0]}}]},
    {"name": "TextPanel", "position": [0, -150, 0], "components": [
      {"type": "UiRect", "fields": {"size": [1080, 140], "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0]}}]},
    {"name": "BackBtn", "scale": [0, 0, 0], "components": [{"type": "UiRect", "fields": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1]}}, {"type": "UiImage"}]},
    {"name": "ShareBtn", "scale": [0, 0, 0], "components": [{"type": "UiRect", "fields": {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1]}}, {"type": "UiImage"}]},
    {"name": "SwitchBtn", "components": [{"type": "UiRect", "fields": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1]}}, {"type": "UiImage"}]},
    {"name": "TipWindow", "position": [250, 0, 0], "components": [
      {"type": "UiRect", "fields": {"size": [200, 200]}}, {"type": "TipWindowController"}]}]},
  {"name": "AppManager", "components": [{"type": "AppManager", "fields": {
    "effectMatArr": ["materials/filter_plain", "materials/filter_mono", "materials/filter_sepia",
                     "materials/filter_old_film", "materials/filter_posterize", "materials/filter_comic",
                     "materials/filter_halftone", "materials/filter_pixelate"],
    "planeObjArr": ["Plane TL", "Plane TR", "Plane BL", "Plane BR"],
    "e_webCameraTex": "WebCamera",
    "e_PlayVideoItemBtnUGUI": "Canvas/MediaPanel/VideoBtn",
    "e_PlayPhotoItemBtnUGUI": "Canvas/MediaPanel/PhotoBtn",
    "e_PlayVideoPauseItemBtnUGUI": "Canvas/MediaPanel/StopBtn",
    "m_PageModePanlObjUGUI": "Canvas/PageModePanel",
    "e_mediaMainPanlObjUGUI": "Canvas/MediaPanel",
    "e_decoratePanlObjUGUI": "Canvas/DecoratePanel",
    "e_stikcerScrowViewPanlObjUGUI": "Canvas/StickerPanel",
    "e_frameScrowViewPanlObjUGUI": "Canvas/FramePanel",
    "e_textPanlObjUGUI": "Canvas/TextPanel",
    "e_BackBtnObjUGUI": "Canvas/BackBtn",
    "e_ShareBtnObjUGUI": "Canvas/ShareBtn",
    "e_ReverseCameraBtnObjUGUI": "Canvas/SwitchBtn",
    "toggleobj": "Canvas/MediaPanel/Toggle",
    "e_PageNoLabel": "Canvas/PageModePanel/Label",
    "e_tipWindowCtr": "Canvas/TipWindow",
    "e_PhotoMaskTex": "PhotoMask",
    "e_photoController": "PhotoController"}}]}
]})";

// The mean difference per channel between the rows [fromRow, toRow) of `shown` and `picture`
// (both RGB, of one shape, any sizes) sampled bilinearly at each shown pixel's centre: near 0
// where the screen shows the picture scaled over the whole view.
inline double meanDifferenceFromScaled(const Image& shown, const Image& picture, int fromRow,
                                       int toRow) {
  auto texel = [&](int x, int y, int c) {
    x = std::clamp(x, 0, picture.width - 1);
    y = std::clamp(y, 0, picture.height - 1);
    return static_cast<double>(
        picture.pixels[(static_cast<std::size_t>(y) * picture.width + x) * 3 + c]);
  };
  const double sx = static_cast<double>(picture.width) / shown.width;
  const double sy = static_cast<double>(picture.height) / shown.height;
  double total = 0;
  for (int y = fromRow; y < toRow; ++y) {
    const double py = (y + 0.5) * sy - 0.5;
    const int y0 = static_cast<int>(std::floor(py));
    const double fy = py - y0;
    for (int x = 0; x < shown.width; ++x) {
      const double px = (x + 0.5) * sx - 0.5;
      const int x0 = static_cast<int>(std::floor(px));
      const double fx = px - x0;
      for (int c = 0; c < 3; ++c) {
        const double expected =
            (texel(x0, y0, c) * (1 - fx) + texel(x0 + 1, y0, c) * fx) * (1 - fy) +
            (texel(x0, y0 + 1, c) * (1 - fx) + texel(x0 + 1, y0 + 1, c) * fx) * fy;
        total += std::abs(shown.pixels[(static_cast<std::size_t>(y) * shown.width + x) * 3 + c] -
                          expected);
      }
    }
  }
  return total / (static_cast<double>(toRow - fromRow) * shown.width * 3);
}

// A headless host (with GL where the machine has it) running the flow scene
// on the test camera; one frame has run, so everything has started.
class FlowSceneTest : public ::testing::Test {
 protected:
  // A quarter of the 1080 x 1920 reference: the same layout, drawn quickly.
  void SetUp() override { startScene({270, 480}); }
  // The echo switch is shared by the whole process, so later tests get it back on.
  void TearDown() override { Log::setEcho(true); }

  // Starts the scene afresh on a screen of this size, with these cameras.
  void startScene(glm::ivec2 screen,
                  std::vector<CameraDevice> cameras = TestCameraService::builtInDevices()) {
    // Silences and empties the log first, so that what a test finds there comes from this start
    // onwards.
    Log::setEcho(false);
    Log::clear();
    HostSettings settings;
    settings.engine.screenSize = screen;
    screenSize = screen;
    // The old host goes before the new one is made. Assignment alone would build the new one while
    // the old one and its scene were still alive.
    host.reset();
    host = std::make_unique<HeadlessHost>(std::move(settings));
    // Camera, permissions, bridge and share sheet go in before the scene is loaded, so components
    // that ask for them while starting find them.
    engine().attachDeviceCamera(std::make_unique<TestCameraService>(std::move(cameras)));
    // Registered under the base type. The double starts with a user who refuses, so a test of a
    // granted permission has to arrange that itself.
    permissions = &engine().addService<PermissionService>(
        std::make_unique<TestPermissionService>(TestPermissionService::User::Refuses));
    auto bridge = std::make_unique<TestNativeBridge>();
    // Taken before the move, which leaves the unique_ptr empty; the share sheet below follows the
    // same order.
    native = bridge.get();
    engine().attachNativeBridge(std::move(bridge));
    auto sheet = std::make_unique<TestShareSheet>(sharedDir.path());
    shareSheet = sheet.get();
    engine().addService<ShareSheet>(std::move(sheet));
    // Registers the function that fills the scene when "flow" is loaded below; parsing waits until
    // then because it needs the new scene's assets.
    engine().scenes().addBuiltIn("flow", [](Scene& scene) {
      SceneFileResult result =
          SceneFile::parse(kFlowTestScene, "flow-test.json", scene.context().assets());
      // A failed ASSERT returns from this lambda, not from startScene. It leaves before a root is
      // adopted, so no part of a faulty scene gets in.
      ASSERT_TRUE(result.ok()) << result.errorText();
      for (auto& root : result.roots) scene.adopt(std::move(root));
    });
    engine().scenes().load("flow");
    // The components start by the end of this frame, so a test sees the wall laid out as soon as
    // SetUp returns.
    frames(1);
    app = engine().scene().find("AppManager")->getComponent<AppManager>();
    ASSERT_NE(app, nullptr);
  }

  Engine& engine() { return host->engine(); }
  void frames(int count) {
    for (int i = 0; i < count; ++i) host->runFrame();
  }
  // Long enough for every panel, button and plane tween of the flow.
  void settle() { frames(45); }

  SceneObject& object(const std::string& path) {
    SceneObject* found = engine().scene().find(path);
    EXPECT_NE(found, nullptr) << path;
    return *found;
  }
  template <class T>
  T& component(const std::string& path) {
    T* found = object(path).getComponent<T>();
    EXPECT_NE(found, nullptr) << path;
    return *found;
  }
  // A point given as fractions of the screen.
  glm::vec2 at(float x, float y) const { return glm::vec2(x, y) * glm::vec2(screenSize); }
  void tap(glm::vec2 point) {
    engine().input().pointerMoved(point);
    engine().input().pointerPressed(point);
    frames(1);
    engine().input().pointerReleased(point);
    frames(1);
  }
  // A tap on the top-left plane, which grows over the whole view.
  void enterPreview() {
    tap(at(0.25f, 0.75f));
    settle();
    ASSERT_EQ(app->pageMode(), TAMSO::PAGEMODE::FLITER_PREVIEW);
  }
  // The shutter, and the frames until the decorate menu is in place.
  void takePhoto() {
    app->setMainPlayBtnClicked();
    frames(4);
    settle();
  }

  TempDir sharedDir{"flow-share"};  // before the host, which holds the share sheet writing here
  std::unique_ptr<HeadlessHost> host;
  // Kept for at(), and set again by startScene, so fractions follow the screen now in use.
  glm::ivec2 screenSize{0};
  // Borrowed pointers: the engine or the scene owns what they point to, and they hold good until
  // the host is replaced. startScene sets them anew, but a copy a test made before that call is
  // stale after it.
  PermissionService* permissions = nullptr;
  TestNativeBridge* native = nullptr;
  TestShareSheet* shareSheet = nullptr;
  AppManager* app = nullptr;
};

}  // namespace zindelo::testutil
