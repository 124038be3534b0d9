#pragma once
// A headless run for the gallery bridge and the share panel: a camera that
// sees a quad, the photo controller with its share panel (content, preview,
// mask), the bridge on the object the plug-in answers to, a fixed wall clock,
// the tests' permissions, and the real desktop gallery in a Pictures folder
// of the test's own (or the tests' bridge, or none).

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "output/ImagePickAndSave.h"
#include "output/PhotoController.h"
#include "platform/core/FixedWallClock.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneFile.h"
#include "platform/host/DesktopNative.h"
#include "platform/host/HeadlessHost.h"
#include "platform/io/FileSystem.h"
#include "platform/native/MediaIndex.h"
#include "platform/native/NativeClassNames.h"
#include "platform/native/TestNativeBridge.h"
#include "platform/native/TestPermissionService.h"
#include "support/TempDir.h"

namespace zindelo::testutil {

inline const char* const kGalleryTestScene = R"({"objects": [
  {"name": "Main Camera", "position": [0, 0, -10], "components": [
    {"type": "Camera", "fields": {"orthographicSize": 5}}]},
  {"name": "Quad", "position": [1, -1, 0], "scale": [3, 4, 1], "components": [
    {"type": "MeshFilter", "fields": {"mesh": "meshes/quad"}},
    {"type": "MeshRenderer", "fields": {"material": "materials/unlit"}}]},
  {"name": "PhotoController", "components": [{"type": "PhotoController", "fields": {
    "_TargetCamera": "Main Camera#Camera",
    "e_previewImage": "Canvas/SharePanel/Preview#UiImage",
    "e_maskcontroller": "Canvas#MaskUIController",
    "m_contentObj": "Canvas/SharePanel"}}]},
  {"name": "ImagePickAndSave", "components": [{"type": "ImagePickAndSave"}]},
  {"name": "Canvas", "components": [
    {"type": "Canvas"}, {"type": "MaskUIController", "fields": {"m_ShareBgSprite": "Canvas/Mask"}}],
   "children": [
    {"name": "Mask", "active": false, "components": [
      {"type": "UiRect"}, {"type": "UiImage", "fields": {"color": [0, 0, 0, 0]}}]},
    {"name": "SharePanel", "position": [250, 0, 0], "components": [{"type": "UiRect"}], "children": [
      {"name": "Preview", "scale": [0, 0, 0], "components": [{"type": "UiRect"}, {"type": "UiImage"}]}]}]}
]})";

// Every completed save it hears of, in order.
class SaveProbe : public Component {
 public:
  std::vector<std::string> saved;
  void Saved(std::string path) { saved.push_back(std::move(path)); }
};

enum class GalleryKind { Desktop, TestBridge, None };

class GallerySceneTest : public ::testing::Test {
 protected:
  static constexpr LocalDateTime kNow{2024, 3, 5, 14, 7, 9};

  void SetUp() override { Log::setEcho(false); }
  void TearDown() override {
    host.reset();
    Log::setEcho(true);
  }

  // The scene started (one frame run) on a small screen; `rendering` false is a run without GL.
  void open(GalleryKind kind, bool rendering = true,
            TestPermissionService::User user = TestPermissionService::User::Grants) {
    host.reset();
    HostSettings settings;
    settings.engine.screenSize = kScreen;
    settings.engine.paths.setPersistentDataPath(dataFolder());
    settings.rendering = rendering;
    host = std::make_unique<HeadlessHost>(std::move(settings));
    ASSERT_TRUE(FileSystem::createDirectories(dataFolder()));
    clock = &static_cast<FixedWallClock&>(
        engine().addService<WallClock>(std::make_unique<FixedWallClock>(kNow)));
    permissions = &static_cast<TestPermissionService&>(
        engine().addService<PermissionService>(std::make_unique<TestPermissionService>(user)));
    if (kind == GalleryKind::Desktop) attachDesktopNative(engine(), pictures);
    if (kind == GalleryKind::TestBridge) {
      auto bridge = std::make_unique<TestNativeBridge>();
      native = bridge.get();
      engine().attachNativeBridge(std::move(bridge));
    }
    engine().scenes().addBuiltIn("gallery", [](Scene& scene) {
      SceneFileResult result =
          SceneFile::parse(kGalleryTestScene, "gallery-test.json", scene.context().assets());
      ASSERT_TRUE(result.ok()) << result.errorText();
      for (auto& root : result.roots) scene.adopt(std::move(root));
    });
    engine().scenes().load("gallery");
    host->runFrame();
    bridge = engine().scene().find("ImagePickAndSave")->getComponent<ImagePickAndSave>();
    photo = engine().scene().find("PhotoController")->getComponent<PhotoController>();
    probe = engine().scene().find("ImagePickAndSave")->addComponent<SaveProbe>();
    ImagePickAndSave::SaveCompleted.add(probe, &SaveProbe::Saved);
  }

  Engine& engine() { return host->engine(); }
  void frames(int count) {
    for (int i = 0; i < count; ++i) host->runFrame();
  }
  void seconds(double s) { frames(static_cast<int>(s * 60) + 1); }
  // Long enough for the photo file, written off the main thread (which the simulated clock
  // waits for), to be seen by a routine polling for it every 0.05 s.
  void untilPhotoFile() { seconds(0.1); }
  SceneObject& object(const std::string& path) { return *engine().scene().find(path); }

  std::filesystem::path dataFolder() const { return data; }
  std::filesystem::path album(const std::string& name = "Zindelo") const { return pictures / name; }
  std::filesystem::path photoFile() const { return dataFolder() / "zindelo.png"; }
  std::vector<MediaEntry> indexed() const {
    auto index = MediaIndex::open(dataFolder() / MediaIndex::kFileName);
    if (!index) return {};
    auto listed = index->list();
    return listed ? *listed : std::vector<MediaEntry>{};
  }
  // The files in an album folder, by name.
  std::vector<std::string> filesIn(const std::filesystem::path& folder) const {
    std::vector<std::string> names;
    std::error_code ec;
    for (auto& entry : std::filesystem::directory_iterator(folder, ec))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  static constexpr glm::ivec2 kScreen{64, 96};
  TempDir dir{"gallery-scene"};
  std::filesystem::path pictures = dir.path() / "Pictures";
  std::filesystem::path data = dir.path() / "data";  // the persistent data folder
  std::unique_ptr<HeadlessHost> host;
  FixedWallClock* clock = nullptr;
  TestPermissionService* permissions = nullptr;
  TestNativeBridge* native = nullptr;
  ImagePickAndSave* bridge = nullptr;
  PhotoController* photo = nullptr;
  SaveProbe* probe = nullptr;
};

}  // namespace zindelo::testutil
