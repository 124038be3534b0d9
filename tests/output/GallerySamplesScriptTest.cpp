// The gallery sample screens as assets/scripts/gallery_samples.json walks
// them, headless on the real assets with the desktop gallery: a picture
// picked onto the sphere, a cancelled pick and a camera that has no still,
// both sample saves, the four capture kinds and a refused rectangle. The
// screenshots stay under the build folder, in gallery-samples/, to be looked at.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "output/ImagePickAndSave.h"
#include "platform/core/Log.h"
#include "platform/host/DesktopNative.h"
#include "platform/host/HostTestSupport.h"
#include "platform/host/ScriptRunner.h"
#include "platform/render/PngCodec.h"
#include "platform/render/RenderTestScene.h"
#include "support/ScriptRuns.h"

namespace zindelo {
namespace {

namespace fs = std::filesystem;

// The PNG files of an album, by name, with their pixel sizes.
std::map<std::string, glm::ivec2> albumContents(const fs::path& album) {
  std::map<std::string, glm::ivec2> contents;
  if (!fs::is_directory(album)) return contents;
  for (const auto& entry : fs::directory_iterator(album)) {
    Result<Image> png = PngCodec::decodeFile(entry.path());
    EXPECT_TRUE(png.ok()) << entry.path() << ": " << (png.ok() ? "" : png.error());
    contents[entry.path().filename().string()] =
        png.ok() ? glm::ivec2(png->width, png->height) : glm::ivec2(0);
  }
  return contents;
}

class GallerySamplesScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::setEcho(false);
    Log::clear();
    host_ = testutil::makeRenderHost({1080, 1920});
    if (!host_->rendering()) GTEST_SKIP() << "no GL context";
    const fs::path assets(ZINDELO_ASSETS_DIR);
    auto script = ScriptRunner::readFile(assets / "scripts" / "gallery_samples.json");
    ASSERT_TRUE(script) << script.error();
    out_ = testutil::thisExecutable().parent_path() / "gallery-samples";
    fs::remove_all(out_);
    Engine& engine = host_->engine();
    engine.paths().setPersistentDataPath(out_ / "data");
    attachDesktopNative(engine, out_ / "Pictures");
    testutil::writeScriptOutputsInto(*script, out_);
    // The script names its pictures from the project's root, as zindelo is run there.
    for (auto& step : (*script)["steps"]) {
      if (step.contains("pick") && step["pick"].is_string())
        step["pick"] = (assets.parent_path() / step["pick"].get<std::string>()).string();
    }

    engine.scenes().load("gallery_pick");
    host_->runFrame();
    ScriptResult result = testutil::runScript(*host_, *script);
    log_ = Log::lines();
    Log::setEcho(true);
    ASSERT_TRUE(result.ok) << result.message();
  }

  std::size_t linesStartingWith(const std::string& start) const {
    return std::count_if(log_.begin(), log_.end(),
                         [&](const LogLine& line) { return line.text.starts_with(start); });
  }

  Json dump(const char* name) const {
    std::ifstream in(out_ / name);
    return Json::parse(in);
  }

  std::unique_ptr<HeadlessHost> host_;
  fs::path out_;
  std::vector<LogLine> log_;
};

// One walk (it renders every frame in full), read back screen by screen.
TEST_F(GallerySamplesScriptTest, TheWalkSavesWhatEachScreenOffers) {
  if (HasFatalFailure() || IsSkipped()) return;

  // Pick: the picked picture on the sphere; the cancel and the camera, which this desktop cannot
  // serve, change nothing.
  Json pick = dump("pick.json");
  Json sphere = testutil::dumpFields(pick, "Stage/Sphere", "MeshRenderer")["material"];
  Json cube = testutil::dumpFields(pick, "Stage/Cube", "MeshRenderer")["material"];
  const std::string picked = sphere["mainTexture"]["name"];
  EXPECT_TRUE(picked.starts_with("file://")) << picked;
  EXPECT_TRUE(picked.ends_with("/assets/Resources/Samples/astronaut.png")) << picked;
  EXPECT_EQ(sphere["mainTexture"]["width"], 512);
  EXPECT_EQ(cube["mainTexture"]["name"], "Resources/Samples/astronaut");
  EXPECT_EQ(linesStartingWith("current path is " + picked), 1u);

  // Save: both samples, under their own base names.
  const auto saved = albumContents(out_ / "Pictures" / "ImageSaveAndPick");
  ASSERT_EQ(saved.size(), 2u);
  const std::regex sample1("sample1_[0-9]{14}\\.png"), sample2("sample2_[0-9]{14}\\.png");
  EXPECT_TRUE(std::regex_match(saved.begin()->first, sample1)) << saved.begin()->first;
  EXPECT_EQ(saved.begin()->second, glm::ivec2(512, 512));
  EXPECT_TRUE(std::regex_match(saved.rbegin()->first, sample2)) << saved.rbegin()->first;
  EXPECT_EQ(saved.rbegin()->second, glm::ivec2(600, 400));

  // Capture: four captures, each announced and each kept: captures within one second take the
  // time-stamped name with "_2", "_3", ...
  const auto captured = albumContents(out_ / "Pictures" / "ImagePickerAndSaver");
  ASSERT_EQ(captured.size(), 4u);
  const std::regex name("screenShot_[0-9]{14}(_[2-4])?\\.png");
  for (const auto& [file, size] : captured) {
    EXPECT_TRUE(std::regex_match(file, name)) << file;
    EXPECT_TRUE(size == glm::ivec2(1080, 1920) || size == glm::ivec2(540, 960)) << file;
  }
  EXPECT_EQ(linesStartingWith("Saved to gallery: "), 2u + 4u);
  EXPECT_EQ(linesStartingWith(ImagePickAndSave::kOutOfBounds), 1u);
  EXPECT_EQ(linesStartingWith("sss enter this Savbnt clicked 01"), 5u);
  EXPECT_EQ(linesStartingWith("sss enter this Savbnt clicked 04"), 1u);

  // The last save shows on the render object.
  Json capture = dump("capture.json");
  Json shown = testutil::dumpFields(capture, "Stage/Shown", "MeshRenderer")["material"];
  EXPECT_EQ(shown["mainTexture"]["width"], 1080);
  EXPECT_EQ(shown["mainTexture"]["height"], 1920);
}

}  // namespace
}  // namespace zindelo
