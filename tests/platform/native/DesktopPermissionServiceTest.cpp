/*
 * Walks the declared permissions and checks that a permission reads as granted before a request is
 * made, that the request is already done and granted when it comes back, and that no log line is
 * written.
 */
#include "platform/native/DesktopPermissionService.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Log.h"

namespace zindelo {
namespace {

TEST(DesktopPermissionServiceTest, GrantsEveryDeclaredPermissionAtOnceAndQuietly) {
  LogCapture log;
  DesktopPermissionService service;
  for (std::string_view name : permissions::kDeclared) {
    SCOPED_TRACE(std::string(name));
    EXPECT_TRUE(service.hasUserAuthorizedPermission(name)) << "granted before any request";
    auto request = service.requestUserPermission(name);
    EXPECT_TRUE(request->done());
    EXPECT_TRUE(request->granted());
  }
  EXPECT_TRUE(log.lines().empty());
}

}  // namespace
}  // namespace zindelo
