#pragma once
// What the app asks about the application itself, starting with the platform
// it runs on (phones type through the on-screen keyboard, desktops through a
// focused text field). A component finds it with
// context().service<PlatformService>(); null when the run has none, which
// callers treat as a desktop. It is the place for the rest of the
// application's questions and requests as they come.
// Backends: DesktopPlatformService (this build), TestPlatformService (the
// tests' double). Main thread only.

#include "platform/native/RuntimePlatform.h"

namespace zindelo {

class PlatformService {
 public:
  PlatformService() = default;
  virtual ~PlatformService() = default;
  PlatformService(const PlatformService&) = delete;
  PlatformService& operator=(const PlatformService&) = delete;

  virtual RuntimePlatform platform() const = 0;
  // Android and iPhone: text comes from the on-screen keyboard.
  bool isMobile() const;
};

}  // namespace zindelo
