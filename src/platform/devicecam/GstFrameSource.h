#pragma once
// A feed's GStreamer pipeline: the source (a device, a file or a stand-in),
// decodebin, a rate limit (never faster than asked, by the frames' times),
// videoconvert to RGBA and an appsink whose streaming thread turns, crops and
// scales each frame into the mailbox. Files, devices and stand-ins share
// everything after the source. A file that holds a still picture (PNG, JPEG:
// what GStreamer's type finders call image/*) is a frozen camera instead: it
// is decoded and converted once, and imagefreeze repeats it at the asked
// rate. A bus thread per pipeline loops video files at their end and reports
// errors; the main thread only starts and stops. A video file on the frame
// clock (FeedRequest::followsFrameClock) is taken and looped by the main
// thread instead, in the feed's poll (GstFrameClockPlayback).

#include <memory>

#include "platform/devicecam/FrameGeometry.h"
#include "platform/devicecam/FrameSource.h"
#include "platform/devicecam/GstSourceInfo.h"

namespace zindelo {

class GstFrameSource : public FrameSource {
 public:
  GstFrameSource(GstSourceInfo source, FeedRequest request);
  ~GstFrameSource() override;

  Result<void> start(FrameMailbox& mailbox) override;
  void stop() override;
  void poll(const FrameTime& time) override;

  // What a running pipeline's threads share; defined with the code.
  struct Pipeline;

 private:
  GstSourceInfo source_;
  FeedRequest request_;
  std::unique_ptr<Pipeline> pipeline_;
};

}  // namespace zindelo
