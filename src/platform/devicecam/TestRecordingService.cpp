/*
 * Takes a clip from start() through push() to its end by stop() or failRecording(), which both
 * queue one outcome through end() for takeFinished(). Only one clip records at a time. Starts and
 * pictures pile up across clips, while the frame count begins anew with each.
 */
#include "platform/devicecam/TestRecordingService.h"

#include <utility>

namespace zindelo {

Result<void> TestRecordingService::start(const std::filesystem::path& file, int width, int height,
                                         int fps, bool withSound) {
  if (recording_) return Failure{"a clip is recording already"};
  starts_.push_back({file, width, height, fps, withSound});
  recording_ = true;
  clipFrames_ = 0;
  return {};
}

bool TestRecordingService::push(const Image& picture, double timestamp) {
  if (!recording_) return false;
  pushed_.push_back({picture, timestamp});
  ++clipFrames_;
  return true;
}

void TestRecordingService::stop() {
  ++stops_;
  if (!recording_) return;
  ClipOutcome outcome;
  // A clip stopped before its first picture ends as incomplete, with an error.
  outcome.complete = clipFrames_ > 0;
  if (!outcome.complete) outcome.error = "the clip holds no picture";
  end(std::move(outcome));
}

void TestRecordingService::failRecording(const std::string& error) {
  if (!recording_) return;
  ClipOutcome outcome;
  outcome.error = error;
  end(std::move(outcome));
}

void TestRecordingService::end(ClipOutcome outcome) {
  // Both callers check recording_ first, so starts_ has an entry and its last one is this clip.
  const Start& started = starts_.back();
  outcome.file = started.file;
  outcome.size = clipSize({started.width, started.height});
  // A clip failed after five pictures reports 0 frames, though pushed_ keeps all five.
  outcome.frames = outcome.complete ? clipFrames_ : 0;
  finished_.push_back(std::move(outcome));
  recording_ = false;
}

std::vector<ClipOutcome> TestRecordingService::takeFinished() {
  return std::exchange(finished_, {});
}

}  // namespace zindelo
