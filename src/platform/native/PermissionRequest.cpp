/*
 * Makes a request that is done from the start, so a routine waiting on it goes straight on.
 */
#include "platform/native/PermissionRequest.h"

namespace zindelo {

std::shared_ptr<PermissionRequest> PermissionRequest::answered(bool granted) {
  auto request = std::make_shared<PermissionRequest>();
  request->answer(granted);
  return request;
}

}  // namespace zindelo
