#pragma once
// One camera as the device list shows it.

#include <string>

namespace zindelo {

struct CameraDevice {
  // Unique within the list; what a feed is opened with.
  std::string name;
  // Laptop and USB webcams, and every device that does not say where it is mounted, face the user.
  bool facesUser = true;

  friend bool operator==(const CameraDevice&, const CameraDevice&) = default;
};

}  // namespace zindelo
