// zindelo: the photo booth. Opens the window (or runs headless) with the
// start-up scene, optionally driven by a script.

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <iostream>
#include <regex>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/host/HeadlessHost.h"
#include "platform/host/ScriptRunner.h"

namespace {

constexpr int kExitBadScript = 2;
// Without a script a headless run shows one second of the scene and ends.
constexpr int kUnscriptedFrames = 60;

bool parseSize(const std::string& text, glm::ivec2& size) {
  std::smatch match;
  static const std::regex pattern(R"((\d{1,5})x(\d{1,5}))");
  if (!std::regex_match(text, match, pattern)) return false;
  size = {std::stoi(match[1]), std::stoi(match[2])};
  return size.x > 0 && size.y > 0;
}

bool hasDisplay() {
  auto set = [](const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
  };
  return set("DISPLAY") || set("WAYLAND_DISPLAY");
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Zindelo: a photo-booth camera app", "zindelo"};
  bool headless = false;
  std::string scene = "demo";
  std::string scriptFile;
  std::string sizeText;
  std::string dataDir;
  std::vector<std::string> resources;
  app.set_version_flag("--version", std::string("zindelo ") + ZINDELO_VERSION);
  app.add_flag("--headless", headless, "Run offscreen without a window, on a simulated clock");
  app.add_option("--scene", scene, "Scene to open first")->capture_default_str();
  app.add_option("--script", scriptFile, "Run the steps of a script (JSON) and exit")->check(CLI::ExistingFile);
  app.add_option("--size", sizeText, "Screen size in pixels, WxH (headless default 1080x1920)");
  app.add_option("--data-dir", dataDir, "Folder for the app's private data (default XDG data home)");
  app.add_option("--resources", resources, "Extra resource folder, searched before the built-in ones (repeatable)")
      ->check(CLI::ExistingDirectory);
  CLI11_PARSE(app, argc, argv);

  zindelo::HostSettings settings;
  if (!sizeText.empty() && !parseSize(sizeText, settings.engine.screenSize)) {
    std::cerr << "zindelo: --size expects WxH, such as 1080x1920\n";
    return EXIT_FAILURE;
  }
  if (!dataDir.empty()) settings.engine.paths.setPersistentDataPath(dataDir);
  for (auto& folder : resources) settings.engine.paths.addResourceRoot(folder);

  if (!headless) {
    if (!hasDisplay()) {
      std::cerr << "zindelo: no display found (DISPLAY and WAYLAND_DISPLAY are unset); "
                   "use --headless to run offscreen\n";
    } else {
      std::cerr << "zindelo: this build has no window host yet; use --headless to run offscreen\n";
    }
    return EXIT_FAILURE;
  }

  std::optional<zindelo::Json> script;
  zindelo::ScriptResult failure;
  if (!scriptFile.empty()) {
    script = zindelo::ScriptRunner::readFile(scriptFile, failure);
    if (!script) {
      std::cerr << "zindelo: " << failure.message() << '\n';
      return kExitBadScript;
    }
    if (script->contains("size") && sizeText.empty()) {
      try {
        auto size = (*script)["size"].get<std::vector<int>>();
        if (size.size() == 2 && size[0] > 0 && size[1] > 0) settings.engine.screenSize = {size[0], size[1]};
      } catch (const zindelo::Json::exception&) {
      }
    }
  }

  zindelo::HeadlessHost host(std::move(settings));
  host.engine().scenes().load(scene);
  if (!script) {
    for (int i = 0; i < kUnscriptedFrames && !host.engine().quitRequested(); ++i) host.runFrame();
    return EXIT_SUCCESS;
  }
  zindelo::ScriptRunner runner(host.engine(), [&host] { host.runFrame(); }, host.frameStep());
  zindelo::ScriptResult result = runner.run(*script);
  if (!result.ok) {
    std::cerr << "zindelo: " << result.message() << '\n';
    return kExitBadScript;
  }
  return EXIT_SUCCESS;
}
