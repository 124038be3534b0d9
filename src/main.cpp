// zindelo: the photo booth. Opens the window (or runs headless) with the
// start-up scene, optionally driven by a script.

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <regex>
#include <type_traits>

#include "platform/ar/ArDataset.h"
#include "platform/ar/OpenCvArTracker.h"
#include "platform/core/SystemWallClock.h"
#include "platform/devicecam/CameraSetting.h"
#include "platform/devicecam/DeviceCameraService.h"
#include "platform/devicecam/GstRecordingService.h"
#include "platform/engine/Engine.h"
#include "platform/host/DesktopNative.h"
#include "platform/host/HeadlessHost.h"
#include "platform/host/ScriptRunner.h"
#include "platform/host/WindowHost.h"
#include "platform/host/WindowMemory.h"
#include "platform/host/steps/GallerySteps.h"
#include "platform/host/steps/InputSteps.h"
#include "platform/host/steps/ScreenSteps.h"
#include "platform/host/steps/ShareSteps.h"
#include "platform/host/steps/UiSteps.h"
#include "platform/native/DesktopPermissionService.h"
#include "platform/native/DesktopShareSheet.h"
#include "platform/native/PicturesFolder.h"
#include "platform/native/PortalFileChooser.h"
#include "platform/native/UnstartedImageApps.h"
#include "platform/render/Renderer.h"

namespace {

// Distinct from EXIT_FAILURE, so a caller can tell a script that could not be read or did not pass
// from a start-up that failed.
constexpr int kExitBadScript = 2;
// Without a script a headless run shows one second of the scene and ends.
constexpr int kUnscriptedFrames = 60;
// A kiosk left alone goes back to the wall after this long unless --idle-seconds says otherwise.
constexpr double kKioskIdleSeconds = 60;

// The pattern must match the whole text, and at most five digits a side keep std::stoi within int:
// "1080x1920" gives {1080, 1920}, while "1080", "-5x10" and "100000x10" fail. "0x10" matches but
// is refused for its zero after size has been written, so use size only when this returns true.
bool parseSize(const std::string& text, glm::ivec2& size) {
  std::smatch match;
  static const std::regex pattern(R"((\d{1,5})x(\d{1,5}))");
  if (!std::regex_match(text, match, pattern)) return false;
  size = {std::stoi(match[1]), std::stoi(match[2])};
  return size.x > 0 && size.y > 0;
}

// Either variable is enough, an X display or a Wayland one, and one set to the empty string counts
// as unset.
bool hasDisplay() {
  auto set = [](const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
  };
  return set("DISPLAY") || set("WAYLAND_DISPLAY");
}

// Accepts two positive numbers such as [1080, 1920]. A missing key, another element count, a zero
// or negative side or a value that does not convert to a list of ints gives no size instead of an
// error, so the host keeps its default.
std::optional<glm::ivec2> scriptSize(const zindelo::Json& script) {
  if (!script.contains("size")) return std::nullopt;
  try {
    auto size = script["size"].get<std::vector<int>>();
    if (size.size() == 2 && size[0] > 0 && size[1] > 0) return glm::ivec2(size[0], size[1]);
  } catch (const zindelo::Json::exception&) {
  }
  return std::nullopt;
}

// A screen larger than the GL can draw would shrink without a word: refuse it.
bool fitsTheRenderer(zindelo::Engine& engine, glm::ivec2 size) {
  // An engine without a renderer has no drawing limit to hold the size against. The answer depends
  // on the engine, so the host must exist before this is asked.
  if (!engine.renderer()) return true;
  glm::ivec2 largest = zindelo::Renderer::maxScreenSize();
  if (size.x <= largest.x && size.y <= largest.y) return true;
  std::cerr << "zindelo: --size " << size.x << 'x' << size.y << " is larger than the renderer can "
            << "draw here (at most " << largest.x << 'x' << largest.y << ")\n";
  return false;
}

// Opens the scene and runs the script, or without one `frames` frames (all of
// them until the host quits when negative). The same for both hosts.
template <class Host>
int runSession(Host& host, const std::string& scene, const std::optional<zindelo::Json>& script,
               int frames, const zindelo::CameraSetting& camera,
               const std::filesystem::path& picturesFolder,
               const std::filesystem::path& videosFolder,
               std::unique_ptr<zindelo::FileChooser> chooser) {
  // An empty first scene would pass every script step and show nothing.
  if (!host.engine().scenes().exists(scene)) {
    std::cerr << "zindelo: --scene: there is no scene '" << scene << "'\n";
    return EXIT_FAILURE;
  }
  // Before the scene opens: its components look for the cameras on start.
  host.engine().attachDeviceCamera(camera.createService());
  // A split package's extracted dataset first, else the one among the assets.
  const zindelo::AppPaths& paths = host.engine().paths();
  host.engine().attachArTracker(std::make_unique<zindelo::OpenCvArTracker>(
      std::vector{paths.persistentDataPath() / zindelo::ArDataset::kFolderName,
                  paths.assetsRoot() / "StreamingAssets" / zindelo::ArDataset::kFolderName},
      &host.engine().backgroundWork()));
  host.engine().template addService<zindelo::PermissionService>(
      std::make_unique<zindelo::DesktopPermissionService>());
  host.engine().template addService<zindelo::WallClock>(
      std::make_unique<zindelo::SystemWallClock>());
  zindelo::attachDesktopNative(host.engine(), picturesFolder, std::move(chooser));
  host.engine().template addService<zindelo::RecordingService>(
      std::make_unique<zindelo::GstRecordingService>(videosFolder,
                                                     &host.engine().backgroundWork()));
  if constexpr (std::is_same_v<Host, zindelo::HeadlessHost>) {
    // Nobody sees a headless run: its shares start no application and no file manager.
    host.engine().template addService<zindelo::ShareSheet>(
        std::make_unique<zindelo::DesktopShareSheet>(
            zindelo::ShareFolder(host.engine().paths().persistentDataPath() / zindelo::kShareFolder,
                                 std::make_unique<zindelo::SystemWallClock>()),
            std::make_unique<zindelo::UnstartedImageApps>()));
  }
  host.engine().scenes().load(scene);
  if (!script) {
    for (int i = 0; (frames < 0 || i < frames) && !host.engine().quitRequested(); ++i)
      host.runFrame();
    return EXIT_SUCCESS;
  }
  zindelo::ScriptRunner runner(
      host.engine(), [&host] { host.runFrame(); }, host.frameStep());
  host.addScriptSteps(runner);
  zindelo::addInputSteps(runner);
  zindelo::addUiSteps(runner);
  zindelo::addGallerySteps(runner);
  zindelo::addShareSteps(runner);
  // A headless host resizes its screen itself; a window asks the window system, and the screen
  // follows the window's drawable.
  if constexpr (std::is_same_v<Host, zindelo::WindowHost>)
    zindelo::addScreenSteps(runner, [&host](glm::ivec2 size) { host.setWindowSize(size); });
  zindelo::ScriptResult result = runner.run(*script);
  if (!result.ok) {
    std::cerr << "zindelo: " << result.message() << '\n';
    return kExitBadScript;
  }
  return EXIT_SUCCESS;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Zindelo: a photo-booth camera app", "zindelo"};
  bool headless = false;
  std::string scene = "startup";
  std::string scriptFile;
  std::string sizeText;
  std::string dataDir;
  std::string picturesDir;
  std::string videosDir;
  std::vector<std::string> resources;
  std::string cameraText = "auto";
  std::string cameraSizeText;
  std::string splitPackage;
  bool fullscreen = false;
  bool kiosk = false;
  double idleSeconds = 0;
  app.set_version_flag("--version", std::string("zindelo ") + ZINDELO_VERSION);
  app.add_flag("--headless", headless, "Run offscreen without a window, on a simulated clock");
  app.add_option("--scene", scene, "Scene to open first")->capture_default_str();
  app.add_option("--script", scriptFile, "Run the steps of a script (JSON) and exit")
      ->check(CLI::ExistingFile);
  app.add_option("--size", sizeText,
                 "Screen size in pixels, WxH (headless default 1080x1920); a window opens at this "
                 "size (default 540x960, or where it was last), shrunk to fit the display");
  app.add_option("--data-dir", dataDir,
                 "Folder for the app's private data (default XDG data home)");
  app.add_option("--pictures-dir", picturesDir,
                 "Folder of the gallery's albums (default the XDG pictures folder)");
  app.add_option("--videos-dir", videosDir,
                 "Folder of the video clips' albums (default the XDG videos folder)");
  app.add_option("--resources", resources,
                 "Extra resource folder, searched before the built-in ones (repeatable)")
      ->check(CLI::ExistingDirectory);
  app.add_option("--camera", cameraText, zindelo::CameraSetting::kHelp)->capture_default_str();
  app.add_option("--camera-size", cameraSizeText,
                 "Camera picture size, WxH, cropped from the camera's centre (default: on the "
                 "desktop the camera's own shape, its best mode up to 1920x1080; on a phone "
                 "480x640)");
  app.add_option("--split-package", splitPackage,
                 "Run as a split package on a phone: the platform is Android and the package "
                 "data is this expansion file (a zip of the streaming assets under assets/)");
  app.add_flag("--fullscreen", fullscreen,
               "Open the window full screen on its display, at the desktop's size (F11 toggles "
               "full screen outside kiosk mode)");
  app.add_flag("--kiosk", kiosk,
               std::string("Run unattended: full screen, the pointer hidden while touched, the "
                           "photo countdown on, Escape and the window's close do not quit; quit "
                           "with ") +
                   zindelo::WindowHost::kKioskQuitChord);
  app.add_option("--idle-seconds", idleSeconds,
                 "Seconds without input after which the flow returns to the wall (0: never; "
                 "kiosk default 60)")
      ->check(CLI::NonNegativeNumber);
  CLI11_PARSE(app, argc, argv);

  zindelo::EngineSettings engineSettings;
  std::optional<glm::ivec2> size;
  if (!sizeText.empty()) {
    glm::ivec2 parsed;
    if (!parseSize(sizeText, parsed)) {
      std::cerr << "zindelo: --size expects WxH, such as 1080x1920\n";
      return EXIT_FAILURE;
    }
    size = parsed;
  }
  engineSettings.kiosk.kiosk = kiosk;
  engineSettings.kiosk.idleSeconds =
      app.count("--idle-seconds") > 0 ? idleSeconds : (kiosk ? kKioskIdleSeconds : 0);
  if (!dataDir.empty()) engineSettings.paths.setPersistentDataPath(dataDir);
  for (auto& folder : resources) engineSettings.paths.addResourceRoot(folder);
  if (app.count("--split-package") > 0) {
    engineSettings.platform = zindelo::RuntimePlatform::Android;
    std::error_code error;
    if (std::filesystem::is_regular_file(splitPackage, error)) {
      engineSettings.paths.setExpansionFile(splitPackage);
    } else {
      // As a phone that lost its expansion file: the package data is the assets alone.
      std::cerr << "zindelo: --split-package: there is no expansion file at '" << splitPackage
                << "'\n";
    }
  }

  std::optional<zindelo::Json> script;
  if (!scriptFile.empty()) {
    auto read = zindelo::ScriptRunner::readFile(scriptFile);
    if (!read) {
      std::cerr << "zindelo: script: " << read.error() << '\n';
      return kExitBadScript;
    }
    script = std::move(read).value();
    if (!size) size = scriptSize(*script);
    if (app.count("--scene") == 0 && script->contains("scene") && (*script)["scene"].is_string()) {
      scene = (*script)["scene"].get<std::string>();
    }
    if (app.count("--camera") == 0 && script->contains("camera") &&
        (*script)["camera"].is_string()) {
      cameraText = (*script)["camera"].get<std::string>();
    }
  }
  const zindelo::AppPaths::EnvLookup environment = [](std::string_view name) {
    const char* value = std::getenv(std::string(name).c_str());
    return value ? std::optional<std::string>(value) : std::nullopt;
  };
  const std::filesystem::path picturesFolder =
      picturesDir.empty() ? zindelo::PicturesFolder::userPictures(environment)
                          : std::filesystem::absolute(picturesDir);
  const std::filesystem::path videosFolder = videosDir.empty()
                                                 ? zindelo::PicturesFolder::userVideos(environment)
                                                 : std::filesystem::absolute(videosDir);
  auto camera = zindelo::CameraSetting::parse(cameraText);
  if (!camera) {
    std::cerr << "zindelo: --camera: " << camera.error() << '\n';
    return EXIT_FAILURE;
  }
  if (!cameraSizeText.empty()) {
    glm::ivec2 parsed;
    if (!parseSize(cameraSizeText, parsed)) {
      std::cerr << "zindelo: --camera-size expects WxH, such as 1280x720\n";
      return EXIT_FAILURE;
    }
    if (auto chosen = camera->chooseFeedSize(parsed); !chosen) {
      std::cerr << "zindelo: --camera-size: " << chosen.error() << '\n';
      return EXIT_FAILURE;
    }
  }

  if (headless) {
    zindelo::HostSettings settings;
    settings.engine = std::move(engineSettings);
    // Made at the default size: the asked size is checked against the renderer first.
    zindelo::HeadlessHost host(std::move(settings));
    if (size) {
      if (!fitsTheRenderer(host.engine(), *size)) return EXIT_FAILURE;
      host.engine().setScreenSize(*size);
    }
    return runSession(host, scene, script, kUnscriptedFrames, *camera, picturesFolder, videosFolder,
                      nullptr);
  }

  if (!hasDisplay()) {
    std::cerr << "zindelo: no display found (DISPLAY and WAYLAND_DISPLAY are unset); "
                 "use --headless to run offscreen\n";
    return EXIT_FAILURE;
  }
  // A person's window is remembered from one run to the next. A kiosk or a full-screen run has no
  // window place of its own, and a script's run neither depends on the last run nor changes it.
  const bool remembersWindow = !kiosk && !fullscreen && !script;
  const zindelo::WindowMemory windowMemory(zindelo::AppPaths::defaultConfigPath(environment));
  zindelo::WindowHostSettings settings;
  settings.engine = std::move(engineSettings);
  settings.windowSize = size;
  if (remembersWindow && !size) settings.remembered = windowMemory.recall();
  settings.fullscreen = fullscreen;
  auto host = zindelo::WindowHost::create(std::move(settings));
  if (!host) {
    std::cerr << "zindelo: cannot open a window: " << host.error()
              << "; use --headless to run offscreen\n";
    return EXIT_FAILURE;
  }
  // The window was fitted to its display: what must fit the renderer is what it draws.
  if (!fitsTheRenderer((*host)->engine(), (*host)->drawableSize())) return EXIT_FAILURE;
  // Only a person answers the desktop's dialog: a script picks in the in-app picker.
  auto chooser = script
                     ? nullptr
                     : zindelo::desktopFileChooser(zindelo::PortalFileChooser::sessionBusAddress());
  const int exitCode = runSession(**host, scene, script, -1, *camera, picturesFolder, videosFolder,
                                  std::move(chooser));
  if (remembersWindow) windowMemory.remember((*host)->placeToRemember());
  return exitCode;
}
