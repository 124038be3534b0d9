#pragma once
// What a GStreamer feed opens: a device from the monitor, a video file (which
// loops), or a pipeline description standing in for a device (tests and
// benchmarks). The GStreamer device is held opaquely so no GStreamer header
// is needed outside the .cpp files.

#include <atomic>
#include <memory>
#include <string>

namespace zindelo {

struct GstSourceInfo {
  std::string name;              // for log lines
  std::string filePath;          // a video file or a still picture
  std::shared_ptr<void> device;  // a GstDevice, released with its last holder
  std::string launch;            // e.g. "videotestsrc is-live=true"
  std::string caps;              // the device mode asked for; empty for whatever comes
  int rotation = 0;              // clockwise degrees applied to every frame
  bool paced = true;             // frames are shown at their time; false: as fast as they come
  std::shared_ptr<std::atomic<bool>> present;  // cleared when the device goes away; null: always
};

}  // namespace zindelo
