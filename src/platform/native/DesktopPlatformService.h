#pragma once
// The application on the Linux desktop this build is made for.

#include "platform/native/PlatformService.h"

namespace zindelo {

class DesktopPlatformService : public PlatformService {
 public:
  RuntimePlatform platform() const override { return RuntimePlatform::LinuxDesktop; }
};

}  // namespace zindelo
