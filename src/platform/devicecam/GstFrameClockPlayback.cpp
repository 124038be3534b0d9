#include "platform/devicecam/GstFrameClockPlayback.h"

#include <gst/app/gstappsink.h>
#include <gst/gst.h>

#include <algorithm>
#include <chrono>
#include <utility>

#include "platform/devicecam/FrameMailbox.h"

namespace zindelo {

namespace {

constexpr GstClockTime kWaitSlice = 20 * GST_MSECOND;
// A decoder that brings nothing for this long has stalled; a slow one (a sanitizer build) is
// far quicker.
constexpr auto kLongestWait = std::chrono::seconds(20);
// Frame times are sums of steps, and containers keep picture times in whole milliseconds (WebM
// stamps the picture for 4 / 60 s at 67 ms): a picture for frame N / 60 is due at frame N,
// whichever way each rounds.
constexpr double kDueSlack = 1e-3;

double seconds(GstClockTime time) {
  return static_cast<double>(time) / GST_SECOND;
}

}  // namespace

GstFrameClockPlayback::GstFrameClockPlayback(GstElement* pipeline, GstElement* sink, int fps,
                                             FrameMailbox& mailbox, const std::atomic<bool>& failed,
                                             Deliver deliver)
    : pipeline_(pipeline),
      sink_(sink),
      period_(1.0 / std::max(fps, 1)),
      mailbox_(mailbox),
      pipelineFailed_(failed),
      deliver_(std::move(deliver)) {}

GstFrameClockPlayback::~GstFrameClockPlayback() {
  if (next_) gst_sample_unref(next_);
}

void GstFrameClockPlayback::show(const FrameTime& time) {
  if (!startTime_) startTime_ = time.time;
  const double now = time.time - *startTime_;
  GstSample* due = nullptr;
  while (next_ || pullNext()) {
    if (nextTime_ > now + kDueSlack && (due || shownAny_)) break;
    if (due) gst_sample_unref(due);
    due = std::exchange(next_, nullptr);
  }
  if (!due) return;
  deliver_(due);
  gst_sample_unref(due);
  shownAny_ = true;
}

bool GstFrameClockPlayback::pullNext() {
  const auto giveUp = std::chrono::steady_clock::now() + kLongestWait;
  while (!failed_ && !pipelineFailed_.load()) {
    if (GstSample* sample = gst_app_sink_try_pull_sample(GST_APP_SINK(sink_), kWaitSlice)) {
      // The appsink fills its one sample anew at each pull, and cannot while it is held here.
      place(gst_sample_copy(sample));
      gst_sample_unref(sample);
      return true;
    }
    if (gst_app_sink_is_eos(GST_APP_SINK(sink_))) {
      if (!startOver()) return false;
    } else if (std::chrono::steady_clock::now() > giveUp) {
      fail("the video sends no pictures");
    }
  }
  return false;
}

// Times the picture in the feed's seconds: its place in the file, after the passes before.
void GstFrameClockPlayback::place(GstSample* sample) {
  GstBuffer* buffer = gst_sample_get_buffer(sample);
  const GstSegment* segment = gst_sample_get_segment(sample);
  const GstClockTime pts = buffer ? GST_BUFFER_PTS(buffer) : GST_CLOCK_TIME_NONE;
  const GstClockTime streamTime = segment && GST_CLOCK_TIME_IS_VALID(pts)
                                      ? gst_segment_to_stream_time(segment, GST_FORMAT_TIME, pts)
                                      : GST_CLOCK_TIME_NONE;
  // A picture without a time follows the one before.
  const double at = GST_CLOCK_TIME_IS_VALID(streamTime) ? seconds(streamTime) : passEnd_;
  const GstClockTime duration = buffer ? GST_BUFFER_DURATION(buffer) : GST_CLOCK_TIME_NONE;
  passEnd_ =
      std::max(passEnd_, at + (GST_CLOCK_TIME_IS_VALID(duration) ? seconds(duration) : period_));
  next_ = sample;
  nextTime_ = passStart_ + at;
  ++picturesThisPass_;
}

// The next pass starts where the file ends (its duration, else its last picture's end; never
// sooner than one period, so a file of one timeless picture does not spin).
bool GstFrameClockPlayback::startOver() {
  if (picturesThisPass_ == 0) {
    fail("the video holds no pictures");
    return false;
  }
  gint64 duration = 0;
  const bool known =
      gst_element_query_duration(pipeline_, GST_FORMAT_TIME, &duration) && duration > 0;
  passStart_ += std::max(known ? seconds(static_cast<GstClockTime>(duration)) : passEnd_, period_);
  passEnd_ = 0;
  picturesThisPass_ = 0;
  if (!gst_element_seek_simple(
          pipeline_, GST_FORMAT_TIME,
          static_cast<GstSeekFlags>(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_KEY_UNIT), 0)) {
    fail("the video cannot start over");
    return false;
  }
  return true;
}

void GstFrameClockPlayback::fail(std::string reason) {
  failed_ = true;
  mailbox_.fail(std::move(reason));
}

}  // namespace zindelo
