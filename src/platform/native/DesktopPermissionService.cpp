/*
 * Both answers come from the same name check, and a request is already answered when it is
 * returned.
 */
#include "platform/native/DesktopPermissionService.h"

namespace zindelo {

bool DesktopPermissionService::hasUserAuthorizedPermission(std::string_view name) const {
  return names_.accepts(name);
}

std::shared_ptr<PermissionRequest> DesktopPermissionService::requestUserPermission(
    std::string_view name) {
  return PermissionRequest::answered(names_.accepts(name));
}

}  // namespace zindelo
