#pragma once
// Records clips with GStreamer (GstClipWriter, one per clip). A stopped clip
// finishes on its own threads while the next one may already record; the
// service gathers how each ended. The microphone is the first of the
// PipeWire, PulseAudio and automatic audio sources that reaches PLAYING when
// a clip with sound starts; without one the clip has no sound track and one
// info line (once per run) says so. Closing the service finishes every clip.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/BackgroundWork.h"
#include "platform/devicecam/GstClipWriter.h"
#include "platform/devicecam/RecordingService.h"

namespace zindelo {

class GstRecordingService : public RecordingService {
 public:
  GstRecordingService(std::filesystem::path videosFolder, BackgroundWork* work);
  ~GstRecordingService() override;

  Result<void> start(const std::filesystem::path& file, int width, int height, int fps,
                     bool withSound) override;
  bool push(const Image& picture, double timestamp) override;
  void stop() override;
  bool recording() const override;
  std::vector<ClipOutcome> takeFinished() override;

  // The first audio source element that opens, empty when none does.
  static std::string findMicrophone();

 private:
  BackgroundWork* work_;
  std::unique_ptr<GstClipWriter> current_;
  std::vector<std::unique_ptr<GstClipWriter>> finishing_;
  bool toldNoMicrophone_ = false;
};

}  // namespace zindelo
