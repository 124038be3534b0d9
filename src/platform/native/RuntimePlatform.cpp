/*
 * Keeps the name for each platform value in one table built on first use; the argument only
 * selects the overload.
 */
#include "platform/native/RuntimePlatform.h"

namespace zindelo {

const std::vector<std::pair<const char*, RuntimePlatform>>& enumEntries(RuntimePlatform) {
  static const std::vector<std::pair<const char*, RuntimePlatform>> entries = {
      {"LinuxDesktop", RuntimePlatform::LinuxDesktop},
      {"Android", RuntimePlatform::Android},
      {"IPhone", RuntimePlatform::IPhone}};
  return entries;
}

}  // namespace zindelo
