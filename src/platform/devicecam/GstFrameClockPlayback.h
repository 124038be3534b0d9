#pragma once
// A video file played by the frame clock instead of in real time (a run on
// the simulated clock): at each frame the feed shows the picture whose time is
// the latest at or before the feed's frame-clock time since it started, so
// every run shows the same pictures in the same frames however fast its frames
// go. The pipeline decodes ahead into its appsink and waits there (no sync, no
// drop); the feed's poll takes the pictures whose time has come, waits for one
// not decoded yet and starts the file over at its end. Main thread only.

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/core/FrameTime.h"

typedef struct _GstElement GstElement;
typedef struct _GstSample GstSample;

namespace zindelo {

class FrameMailbox;

class GstFrameClockPlayback {
 public:
  // Hands a due picture on; it stays the caller's.
  using Deliver = std::function<void(GstSample*)>;

  // `failed` is set when the pipeline reports an error; waiting then ends.
  GstFrameClockPlayback(GstElement* pipeline, GstElement* sink, int fps, FrameMailbox& mailbox,
                        const std::atomic<bool>& failed, Deliver deliver);
  ~GstFrameClockPlayback();
  GstFrameClockPlayback(const GstFrameClockPlayback&) = delete;
  GstFrameClockPlayback& operator=(const GstFrameClockPlayback&) = delete;

  // Delivers the picture due at `time` when it is another than the one shown; the feed's first
  // call is its start, and shows the first picture.
  void show(const FrameTime& time);

 private:
  bool pullNext();
  void place(GstSample* sample);
  bool startOver();
  void fail(std::string reason);

  GstElement* pipeline_;
  GstElement* sink_;
  double period_;  // of the asked rate
  FrameMailbox& mailbox_;
  const std::atomic<bool>& pipelineFailed_;
  Deliver deliver_;
  bool failed_ = false;
  std::optional<double> startTime_;  // frame time of the first call
  double passStart_ = 0;             // feed seconds where the file's current pass began
  double passEnd_ = 0;               // stream seconds the pictures of this pass reach
  std::uint64_t picturesThisPass_ = 0;
  GstSample* next_ = nullptr;  // pulled, not yet due
  double nextTime_ = 0;        // feed seconds
  bool shownAny_ = false;
};

}  // namespace zindelo
