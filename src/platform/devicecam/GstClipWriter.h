#pragma once
// One clip's GStreamer pipeline: appsrc (RGBA or RGB pictures with their
// frame-clock times) -> videoconvert -> videoscale -> vp8enc (realtime) ->
// webmmux -> filesink into a hidden temporary file beside the clip (".NAME.part",
// claimed with the name: a name taken, or whose temporary file is, gives
// "STEM_2.EXT" and on, and ClipOutcome::file tells which), with the
// microphone's Opus track beside the video when asked and one opens. The
// pipeline's own streaming thread encodes; push() only copies the picture
// and hands it over, and leaves it out while `queueBytes` of pictures (at
// least kLeastPending of them) still wait for the encoder. A bus thread finishes the clip: at the
// end of the stream the temporary file is renamed into place; after an error (a full disk, a
// failing element), an end that never comes, or a clip without a picture, it
// is removed. Each waiting picture and the finishing are counted in
// BackgroundWork, so a run on the simulated clock gets the same clip every time.

#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include <glm/vec2.hpp>

#include "platform/core/BackgroundWork.h"
#include "platform/core/Result.h"
#include "platform/devicecam/RecordingService.h"
#include "platform/render/Image.h"

namespace zindelo {

class GstClipWriter {
 public:
  struct Settings {
    std::filesystem::path file;
    glm::ivec2 pictureSize{0, 0};
    int channels = 4;
    int fps = 15;
    // The source element of the microphone, empty for a clip without sound.
    std::string microphone;
    std::size_t queueBytes = std::size_t{64} << 20;
  };
  static constexpr std::size_t kLeastPending = 4;

  static Result<std::unique_ptr<GstClipWriter>> start(Settings settings, BackgroundWork* work);
  // Finishes the clip and waits for it: closing the app leaves a complete clip or none.
  ~GstClipWriter();
  GstClipWriter(const GstClipWriter&) = delete;
  GstClipWriter& operator=(const GstClipWriter&) = delete;

  // False when the picture is left out (wrong size, encoder behind, clip ended).
  bool push(const Image& picture, double timestamp);
  // Asks the pipeline to end the stream; returns at once.
  void finish();
  // Whether the clip has ended (finished, or cut short by an error).
  bool ended() const;
  // How it ended; waits for the bus thread, so ask once ended().
  ClipOutcome outcome();

  // What the pipeline's threads share; defined with the code.
  struct Shared;

 private:
  explicit GstClipWriter(std::unique_ptr<Shared> shared);

  std::unique_ptr<Shared> shared_;
  std::thread busThread_;
};

}  // namespace zindelo
