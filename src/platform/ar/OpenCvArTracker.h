#pragma once
// The real tracker: the newest camera picture, at a steady pace, goes to a
// worker thread that matches it against the dataset's targets
// (TargetMatcher), one at a time; each frame reports the result of the
// picture matched last. The dataset is read on the worker when the first
// picture arrives, so the start-up loader can put it in place first, from the
// first of the given folders that holds a description (the persistent data
// folder's copy, which a split package extracts, then the streaming assets'
// own, which a desktop reads as it is); a dataset that cannot be read logs one
// error and nothing is ever active.

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "platform/ar/ArTrackerService.h"
#include "platform/ar/CameraPictureReader.h"
#include "platform/ar/ImageTarget.h"
#include "platform/ar/LatestPictureWorker.h"
#include "platform/core/Result.h"

namespace zindelo {

class BackgroundWork;
class TargetMatcher;

class OpenCvArTracker : public ArTrackerService {
 public:
  // Matching shares the cores with the renderer (a software one on a desktop): at most one camera
  // picture is taken every this many frames (10 a second at 60 frames a second), the newest when
  // it is taken. Counted in frames, so a run on the simulated clock matches the same pictures on
  // every machine.
  static constexpr int kFramesPerMatch = 6;

  // `work` (may be null) counts each picture while it waits or is matched.
  OpenCvArTracker(std::vector<std::filesystem::path> datasetFolders, BackgroundWork* work);
  OpenCvArTracker(std::vector<ImageTarget> targets, BackgroundWork* work);
  ~OpenCvArTracker() override;

  // Hands an upright picture to the worker as a camera picture would be; for tests and benches.
  void submit(GreyImage upright) { worker_.submit(std::move(upright)); }
  const LatestPictureWorker& worker() const { return worker_; }

 protected:
  std::vector<ActiveTrackable> track(DeviceCameraService* cameras) override;

 private:
  using TargetSource = std::function<Result<std::vector<ImageTarget>>()>;
  OpenCvArTracker(TargetSource source, BackgroundWork* work);
  std::vector<ActiveTrackable> matchOnWorker(const GreyImage& picture);

  TargetSource source_;
  // Made on the worker, from source_, at its first picture.
  std::unique_ptr<TargetMatcher> matcher_;
  CameraPictureReader reader_;
  int framesSinceTaken_ = kFramesPerMatch;
  // Last: its thread uses everything above.
  LatestPictureWorker worker_;
};

}  // namespace zindelo
