/*
 * Opens the scene named by `nextScene`, on Android only after copying the files of `paths` out of
 * an expansion file. tick() decides: off Android, StartApp runs once; on Android, a data path
 * naming an .obb starts the CheckSetUp routine once. That routine has the files it needs read into
 * pulled_ over several frames, then commitPulled writes them together, removeHalfDataset drops an
 * incomplete set and StartApp follows. pulled_ and pullFailed_ carry results between the routines,
 * while obbisok also makes gui() leave out the error line.
 */
#include "startup/AndroidSplitLoadFirstScene.h"

#include <algorithm>
#include <utility>

#include "platform/core/BackgroundWork.h"
#include "platform/core/EngineContext.h"
#include "platform/core/Log.h"
#include "platform/gui/Gui.h"
#include "platform/io/FileSystem.h"
#include "platform/io/WebRequest.h"
#include "platform/io/ZipArchive.h"
#include "platform/native/ApplicationService.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"

namespace zindelo {

ZINDELO_REGISTER(AndroidSplitLoadFirstScene) {
  using S = AndroidSplitLoadFirstScene;
  // Fields and operations are found by these strings, not by the C++ names, so renaming a member
  // must leave its string as it is.
  r.field("nextScene", &S::nextScene)
      .field("background", &S::background)
      .field("mySkin", &S::mySkin)
      .field("obbisok", &S::obbisok)
      .field("loading", &S::loading)
      .field("replacefiles", &S::replacefiles)
      .field("paths", &S::paths)
      .operation("StartApp", &S::StartApp)
      .operation("CheckSetUp", &S::CheckSetUp)
      .operation("PullStreamingAssetFromObb", &S::PullStreamingAssetFromObb);
}

namespace {

// A row with `draw` centred in it.
template <class Draw>
void centredRow(Draw draw) {
  Gui::beginHorizontal();
  Gui::flexibleSpace();
  draw();
  Gui::flexibleSpace();
  Gui::endHorizontal();
}

}  // namespace

void AndroidSplitLoadFirstScene::tick() {
  const ApplicationService& application = *context().service<ApplicationService>();
  if (application.platform() != RuntimePlatform::Android) {
    // StartApp sets `loading`, so ticks that still run before the scene changes do not ask for it
    // again.
    if (!loading) StartApp();
    return;
  }
  // A phone without its expansion file runs from the package alone: nothing to extract, ever.
  if (application.dataPath().string().find(".obb") != std::string::npos && !obbisok) {
    // Set before the routine starts, so the next tick does not start a second one that would share
    // pulled_.
    obbisok = true;
    startRoutine(CheckSetUp());
  }
}

void AndroidSplitLoadFirstScene::StartApp() {
  loading = true;
  context().service<ApplicationService>()->loadScene(nextScene);
}

Routine AndroidSplitLoadFirstScene::CheckSetUp() {
  // Both are members and outlast a run, and CheckSetUp is also a registered operation, so a
  // further run must not see the last one's results.
  pulled_.clear();
  pullFailed_ = false;
  // One file after another; a failure does not end the loop, so each file that cannot be read logs
  // its own error.
  for (const std::string& path : paths) co_await PullStreamingAssetFromObb(path);
  if (!pullFailed_) {
    commitPulled();
  } else if (!pulled_.empty()) {
    Log::error(
        "AndroidSplitLoadFirstScene: the dataset is not extracted, since a part of it "
        "failed");
  }
  // Lets go of the file contents before the wait below rather than holding them through it.
  pulled_.clear();
  removeHalfDataset();
  co_await WaitSeconds{1.0};
  StartApp();
}

// `sapath` is taken by value so that the routine owns its text across the frame waits.
Routine AndroidSplitLoadFirstScene::PullStreamingAssetFromObb(std::string sapath) {
  // The same relative path names the target: one that climbs out or is absolute would write
  // outside the persistent data folder.
  if (!ZipArchive::isSafeEntryName(sapath)) {
    Log::error("AndroidSplitLoadFirstScene: not extracting '" + sapath +
               "': not a plain relative path");
    co_return;
  }
  const ApplicationService& application = *context().service<ApplicationService>();
  const std::filesystem::path target = FileSystem::join(application.persistentDataPath(), sapath);
  // A kept file never enters pulled_, so commitPulled does not touch it.
  if (FileSystem::isFile(target) && !replacefiles) {
    co_await NextFrame{};
    co_return;
  }
  {
    WebRequest request(application.streamingAssetsPath() + "/" + sapath,
                       context().service<BackgroundWork>());
    // Polled around a plain frame wait: the co_await expression then holds no temporary with a
    // destructor (a WaitUntil's std::function), which GCC 12's coroutine lowering has mishandled.
    while (!request.isDone()) co_await NextFrame{};
    if (!request.error().empty()) {
      Log::error("Error unpacking:" + request.error() + " path: " + request.url());
      pullFailed_ = true;
      co_return;
    }
    // Pulled owns its bytes, so they outlast the request, which ends with this block and before
    // the last frame wait.
    pulled_.push_back({sapath, target, request.bytes()});
  }
  co_await NextFrame{};
}

void AndroidSplitLoadFirstScene::commitPulled() {
  // Each file whole under a name of its own first; the real names only once every one is there.
  std::vector<std::filesystem::path> written;
  // Removes part files only. If the first of two files is renamed and the second is not, the first
  // already has its real name and stays here; removeHalfDataset, which CheckSetUp calls next,
  // removes it when the second target is missing.
  auto abandon = [&written] {
    for (const auto& file : written) (void)FileSystem::remove(file);
  };
  for (const Pulled& file : pulled_) {
    Log::info("Extracting " + file.path + " to Persistant Data");
    if (!save(file.target, partName(file.target), file.bytes)) return abandon();
    written.push_back(partName(file.target));
  }
  for (const Pulled& file : pulled_) {
    std::error_code error;
    // With an error_code a failed rename is reported instead of thrown, so CheckSetUp still
    // reaches StartApp.
    std::filesystem::rename(partName(file.target), file.target, error);
    if (error) {
      Log::error("AndroidSplitLoadFirstScene: " + file.target.filename().string() +
                 " not extracted: " + error.message());
      return abandon();
    }
  }
}

void AndroidSplitLoadFirstScene::removeHalfDataset() const {
  const std::filesystem::path data = context().service<ApplicationService>()->persistentDataPath();
  std::vector<std::filesystem::path> targets;
  for (const std::string& path : paths) {
    // Names that PullStreamingAssetFromObb refuses are left out here too: counting them would make
    // the set look incomplete, and removing by them could reach outside the data folder.
    if (ZipArchive::isSafeEntryName(path)) targets.push_back(FileSystem::join(data, path));
  }
  // An empty list counts as whole, so nothing is removed then.
  const bool whole = std::all_of(targets.begin(), targets.end(),
                                 [](const auto& target) { return FileSystem::isFile(target); });
  if (whole) return;
  // A part alone would be loaded as the dataset: without it the tracker takes the assets' own.
  for (const auto& target : targets) {
    if (FileSystem::isFile(target) && FileSystem::remove(target)) {
      Log::error("AndroidSplitLoadFirstScene: " + target.filename().string() +
                 " removed: the rest of its dataset is missing");
    }
  }
}

std::filesystem::path AndroidSplitLoadFirstScene::partName(const std::filesystem::path& target) {
  // "dir/a.dat" becomes "dir/.a.dat.part": in the target's own folder, so the rename never has to
  // cross file systems.
  return target.parent_path() / ("." + target.filename().string() + ".part");
}

bool AndroidSplitLoadFirstScene::save(const std::filesystem::path& target,
                                      const std::filesystem::path& file,
                                      std::span<const std::uint8_t> bytes) {
  Result<void> saved = FileSystem::createDirectories(file.parent_path());
  // Written only once the folder is there; `saved` holds whichever step failed first.
  if (saved) saved = FileSystem::writeAllBytes(file, bytes);
  // Named here: a folder that cannot be made gives the same reason for every file in it.
  if (!saved) {
    Log::error("AndroidSplitLoadFirstScene: " + target.filename().string() +
               " not extracted: " + saved.error());
  }
  return static_cast<bool>(saved);
}

void AndroidSplitLoadFirstScene::gui() {
  const glm::ivec2 screen = context().screenSize();
  // The tighter side decides, and 1 is the cap: against the 1080 x 1920 reference, a 1280 x 720
  // window gives min(1, 1.19, 0.375) = 0.375.
  const float scale = std::min({1.0f, static_cast<float>(screen.x) / Canvas::kReferenceWidth,
                                static_cast<float>(screen.y) / Canvas::kReferenceHeight});
  Gui::setSkin(skinScaledBy(scale));
  Gui::beginArea({0, 0, static_cast<float>(screen.x), static_cast<float>(screen.y)});
  Gui::flexibleSpace();
  centredRow([&] {
    Gui::beginVertical();
    centredRow([&] {
      if (background) Gui::image(background, glm::vec2(background->size()) * scale);
    });
    if (!obbisok) centredRow([] { Gui::label(kInstallationError); });
    Gui::endVertical();
  });
  Gui::flexibleSpace();
  Gui::endArea();
}

std::shared_ptr<const GuiSkin> AndroidSplitLoadFirstScene::skinScaledBy(float scale) {
  const std::shared_ptr<const GuiSkin> base = mySkin ? mySkin : GuiSkin::standard();
  if (scale >= 1) return base;
  const float fontSize = base->fontSize * scale;
  // The exact float comparison is enough, since the same skin size and scale give the same
  // product. scaledFrom_ is only compared, never followed, so it need not keep the skin alive.
  if (!scaledSkin_ || scaledFrom_ != base.get() || scaledSkin_->fontSize != fontSize) {
    scaledSkin_ = std::make_shared<GuiSkin>(base->name() + " (scaled)");
    scaledSkin_->font = base->font;
    scaledSkin_->fontSize = fontSize;
    scaledSkin_->textColor = base->textColor;
    scaledSkin_->backgroundColor = base->backgroundColor;
    scaledFrom_ = base.get();
  }
  return scaledSkin_;
}

}  // namespace zindelo
