#pragma once
// Runtime permissions, by their Android names (the declared ones are in
// Permissions.h). A component finds the service with
// context().service<PermissionService>(); that is null when the run has none,
// and the caller then treats every permission as not granted.
// An undeclared or empty name is never granted: a query answers false, a
// request is refused as it is made, and the first use of each such name logs
// one warning (PermissionNameCheck).
// Backends: DesktopPermissionService (desktops grant everything),
// TestPermissionService (the tests' double). Main thread only.

#include <memory>
#include <string_view>

#include "platform/native/PermissionRequest.h"
#include "platform/native/Permissions.h"

namespace zindelo {

class PermissionService {
 public:
  PermissionService() = default;
  virtual ~PermissionService() = default;
  PermissionService(const PermissionService&) = delete;
  PermissionService& operator=(const PermissionService&) = delete;

  // Whether the user has granted it; a request still waiting reads as not granted.
  virtual bool hasUserAuthorizedPermission(std::string_view name) const = 0;
  // Asks the user; a later query sees the answer, so callers need not wait for it. One that
  // wants the answer keeps the request. A permission already granted is granted again at once.
  virtual std::shared_ptr<PermissionRequest> requestUserPermission(std::string_view name) = 0;
};

}  // namespace zindelo
