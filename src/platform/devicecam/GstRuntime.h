#pragma once
// GStreamer, initialised once per process by whoever needs it first.

namespace zindelo {

class GstRuntime {
 public:
  // False, with one warning for the process, when GStreamer cannot start.
  static bool ensure();
};

}  // namespace zindelo
