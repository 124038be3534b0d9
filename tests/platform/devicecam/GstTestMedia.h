#pragma once
// Video files and pictures for the GStreamer tests, made on the spot by
// GStreamer's own test source, and a real-time wait that drives feeds like
// the engine would.

#include <gst/gst.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "platform/devicecam/DeviceCameraService.h"
#include "platform/devicecam/GstRuntime.h"
#include "support/TempDir.h"

namespace zindelo::testutil {

// The test process's media folder, removed when the process ends.
inline std::filesystem::path mediaDir() {
  static const TempDir folder("devicecam");
  std::filesystem::create_directories(folder.path());  // again, after a suite removed it
  return folder.path();
}

// A file in mediaDir() that the pipeline `description` writes (a filesink is added at its end);
// empty on failure.
inline std::filesystem::path makeMedia(const std::string& name, const std::string& description) {
  if (!GstRuntime::ensure()) return {};
  auto path = mediaDir() / name;
  std::string full = description + " ! filesink location=\"" + path.string() + "\"";
  GError* error = nullptr;
  GstElement* pipeline = gst_parse_launch(full.c_str(), &error);
  if (error) g_error_free(error);
  if (!pipeline) return {};
  gst_element_set_state(pipeline, GST_STATE_PLAYING);
  GstBus* bus = gst_element_get_bus(pipeline);
  GstMessage* message = gst_bus_timed_pop_filtered(
      bus, 20 * GST_SECOND, static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
  bool ok = message && GST_MESSAGE_TYPE(message) == GST_MESSAGE_EOS;
  if (message) gst_message_unref(message);
  gst_object_unref(bus);
  gst_element_set_state(pipeline, GST_STATE_NULL);
  gst_object_unref(pipeline);
  return ok ? path : std::filesystem::path();
}

// An MJPEG AVI of SMPTE bars, `frames` long at 30 a second; empty on failure.
inline std::filesystem::path makeTestVideo(const std::string& name, int width, int height,
                                           int frames) {
  return makeMedia(name, "videotestsrc pattern=smpte num-buffers=" + std::to_string(frames) +
                             " ! video/x-raw,width=" + std::to_string(width) + ",height=" +
                             std::to_string(height) + ",framerate=30/1 ! jpegenc ! avimux");
}

// Runs frames of the service on the wall clock until `done` or `seconds` pass; false on timeout.
inline bool pumpUntil(DeviceCameraService& service, const std::function<bool()>& done,
                      double seconds = 10) {
  auto start = std::chrono::steady_clock::now();
  for (std::uint64_t frame = 1;; ++frame) {
    double elapsed =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    service.uploadPendingFrames(FrameTime{frame, elapsed, 0.005}, false);
    if (done()) return true;
    if (elapsed > seconds) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

}  // namespace zindelo::testutil
