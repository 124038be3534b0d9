/*
 * Derives the mobile answer from platform(), so a backend supplies only the platform.
 */
#include "platform/native/PlatformService.h"

namespace zindelo {

bool PlatformService::isMobile() const {
  RuntimePlatform running = platform();
  return running == RuntimePlatform::Android || running == RuntimePlatform::IPhone;
}

}  // namespace zindelo
