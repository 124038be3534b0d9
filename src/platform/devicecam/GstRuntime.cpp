/*
 * Initialises GStreamer on the first call and keeps the result in a function static, so threads
 * arriving together wait for one attempt and a failure is not retried.
 */
#include "platform/devicecam/GstRuntime.h"

#include <gst/gst.h>

#include <string>

#include "platform/core/Log.h"

namespace zindelo {

bool GstRuntime::ensure() {
  static const bool ready = [] {
    GError* error = nullptr;
    if (gst_init_check(nullptr, nullptr, &error)) return true;
    Log::warning(std::string("Cameras are unavailable: GStreamer cannot start: ") +
                 (error ? error->message : "unknown reason"));
    if (error) g_error_free(error);
    return false;
  }();
  return ready;
}

}  // namespace zindelo
