#pragma once
// Records pictures into a video clip (VP8 in WebM): start a clip, push the
// pictures as they come with their frame-clock times, stop. The frame loop
// only hands pictures over: encoding and writing happen elsewhere, and a clip
// appears at its path complete or not at all. A component finds it with
// context().service<RecordingService>(); the app hands over
// GstRecordingService, tests a TestRecordingService. Main thread only.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Result.h"
#include "platform/render/Image.h"

namespace zindelo {

// How a clip ended, once it has.
struct ClipOutcome {
  std::filesystem::path file;
  // True when the clip is in place at `file`; false when nothing was left there.
  bool complete = false;
  glm::ivec2 size{0, 0};
  std::uint64_t frames = 0;   // pictures in the clip
  std::uint64_t dropped = 0;  // pictures pushed while the encoder was behind, left out
  bool withSound = false;
  std::string error;  // why it is not complete
};

class RecordingService {
 public:
  // The largest clip, portrait; a landscape clip may be as large turned.
  static constexpr glm::ivec2 kLargestClip{720, 1280};

  explicit RecordingService(std::filesystem::path videosFolder)
      : videosFolder_(std::move(videosFolder)) {}
  virtual ~RecordingService() = default;
  RecordingService(const RecordingService&) = delete;
  RecordingService& operator=(const RecordingService&) = delete;

  // The clip's size for pictures of `size`: within kLargestClip (turned for landscape) keeping
  // the aspect, both sides even as the encoder needs.
  static glm::ivec2 clipSize(glm::ivec2 size);

  // The folder whose albums take the clips (the user's Videos folder).
  const std::filesystem::path& videosFolder() const { return videosFolder_; }

  // Starts a clip of pictures of width x height at about `fps`, with the microphone's sound when
  // `withSound` and one is there, into `file`, or the first free "STEM_2.EXT", "STEM_3.EXT", ...
  // when that name is taken (ClipOutcome::file tells which); never over another clip. Fails while
  // a clip records, or when it cannot start.
  virtual Result<void> start(const std::filesystem::path& file, int width, int height, int fps,
                             bool withSound) = 0;
  // Hands one picture over (the size given to start, bottom row first), `timestamp` in seconds of
  // the frame clock; false when it was left out (not recording, wrong size, encoder behind).
  virtual bool push(const Image& picture, double timestamp) = 0;
  // Ends the clip; it is finished elsewhere and its outcome comes from takeFinished().
  virtual void stop() = 0;
  virtual bool recording() const = 0;
  // The clips that ended since the last call, in the order they ended.
  virtual std::vector<ClipOutcome> takeFinished() = 0;

 private:
  std::filesystem::path videosFolder_;
};

}  // namespace zindelo
