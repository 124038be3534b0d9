#pragma once
// Permissions on a Linux desktop, which has no runtime permissions: the user
// who runs the app has them all. Every declared permission reads as granted
// and a request is granted as it is made; nobody is asked.

#include "platform/native/PermissionNameCheck.h"
#include "platform/native/PermissionService.h"

namespace zindelo {

class DesktopPermissionService : public PermissionService {
 public:
  bool hasUserAuthorizedPermission(std::string_view name) const override;
  std::shared_ptr<PermissionRequest> requestUserPermission(std::string_view name) override;

 private:
  PermissionNameCheck names_;
};

}  // namespace zindelo
