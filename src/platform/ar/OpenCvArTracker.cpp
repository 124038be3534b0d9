/*
 * Connects the camera, the dataset and the matcher. On the main thread track() paces pictures into
 * the worker and returns its newest result, which may stem from an earlier frame. On the worker
 * thread matchOnWorker() builds the matcher once and then reuses it.
 */
#include "platform/ar/OpenCvArTracker.h"

#include <algorithm>

#include <opencv2/core.hpp>

#include "platform/ar/ArDataset.h"
#include "platform/ar/TargetMatcher.h"
#include "platform/core/Log.h"
#include "platform/io/FileSystem.h"

namespace zindelo {

OpenCvArTracker::OpenCvArTracker(std::vector<std::filesystem::path> datasetFolders,
                                 BackgroundWork* work)
    : OpenCvArTracker(
          [folders = std::move(datasetFolders)]() -> Result<std::vector<ImageTarget>> {
            if (folders.empty()) return Failure{"AR dataset: no folder to read it from"};
            for (const auto& folder : folders) {
              if (FileSystem::isFile(FileSystem::join(folder, ArDataset::kDescriptionFile))) {
                return ArDataset::load(folder);
              }
            }
            // No folder was found to hold a description; the first one's load then supplies the
            // result.
            return ArDataset::load(folders.front());
          },
          work) {}

OpenCvArTracker::OpenCvArTracker(std::vector<ImageTarget> targets, BackgroundWork* work)
    : OpenCvArTracker(
          [targets = std::move(targets)]() -> Result<std::vector<ImageTarget>> { return targets; },
          work) {}

OpenCvArTracker::OpenCvArTracker(TargetSource source, BackgroundWork* work)
    : source_(std::move(source)),
      worker_([this](const GreyImage& picture) { return matchOnWorker(picture); }, work) {
  // The worker takes one core and no more: the other cores are the renderer's and the camera's.
  cv::setNumThreads(1);
}

OpenCvArTracker::~OpenCvArTracker() = default;

std::vector<ActiveTrackable> OpenCvArTracker::track(DeviceCameraService* cameras) {
  if (!wanted()) return {};
  // The count starts at 6 and stops there, so the first wanted frame may take a picture. A take
  // resets it to 0, making the sixth wanted frame the next chance; with no new picture it stays at
  // 6 and tries again.
  framesSinceTaken_ = std::min(framesSinceTaken_ + 1, kFramesPerMatch);
  if (cameras && framesSinceTaken_ == kFramesPerMatch) {
    if (auto picture = reader_.next(*cameras)) {
      worker_.submit(std::move(*picture));
      framesSinceTaken_ = 0;
    }
  }
  return worker_.latest();
}

std::vector<ActiveTrackable> OpenCvArTracker::matchOnWorker(const GreyImage& picture) {
  // Only the worker thread uses matcher_, so it needs no lock. After a failed load it is still
  // made, without targets, and the source is not read again.
  if (!matcher_) {
    auto targets = source_();
    if (!targets) Log::error(targets.error() + "; no image target is tracked");
    matcher_ = std::make_unique<TargetMatcher>(std::move(targets).valueOr({}));
  }
  return matcher_->match(picture);
}

}  // namespace zindelo
