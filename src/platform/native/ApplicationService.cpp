/*
 * Answers the phone question from the virtual platform(), so implementations supply only that.
 */
#include "platform/native/ApplicationService.h"

namespace zindelo {

bool ApplicationService::isMobile() const {
  RuntimePlatform running = platform();
  return running == RuntimePlatform::Android || running == RuntimePlatform::IPhone;
}

}  // namespace zindelo
