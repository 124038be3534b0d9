#pragma once
// The tests' recording service: it writes nothing and keeps what it was
// asked: every start, every picture pushed while recording, every stop. A
// stopped clip ends at once as complete, unless the test failed it first.

#include <string>
#include <vector>

#include "platform/devicecam/RecordingService.h"

namespace zindelo {

class TestRecordingService : public RecordingService {
 public:
  struct Start {
    std::filesystem::path file;
    int width = 0;
    int height = 0;
    int fps = 0;
    bool withSound = false;
  };
  struct Pushed {
    Image picture;
    double timestamp = 0;
  };

  using RecordingService::RecordingService;

  Result<void> start(const std::filesystem::path& file, int width, int height, int fps,
                     bool withSound) override;
  bool push(const Image& picture, double timestamp) override;
  void stop() override;
  bool recording() const override { return recording_; }
  std::vector<ClipOutcome> takeFinished() override;

  // Ends the clip that records as cut short by `error`, as a full disk would.
  void failRecording(const std::string& error);

  const std::vector<Start>& starts() const { return starts_; }
  const std::vector<Pushed>& pushed() const { return pushed_; }
  int stops() const { return stops_; }

 private:
  void end(ClipOutcome outcome);

  std::vector<Start> starts_;
  std::vector<Pushed> pushed_;
  std::vector<ClipOutcome> finished_;
  std::uint64_t clipFrames_ = 0;
  int stops_ = 0;
  bool recording_ = false;
};

}  // namespace zindelo
