/*
 * Looks a name up among the declared permissions and remembers each refused one, so its warning is
 * logged once per checker.
 */
#include "platform/native/PermissionNameCheck.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/native/Permissions.h"

namespace zindelo {

bool PermissionNameCheck::accepts(std::string_view name) const {
  if (std::ranges::find(permissions::kDeclared, name) != permissions::kDeclared.end()) return true;
  // The insertion succeeds only for a name not yet in the set.
  if (warned_.emplace(name).second) {
    Log::warning("Permission '" + std::string(name) +
                 "' is not one the app declares; it is refused");
  }
  return false;
}

}  // namespace zindelo
