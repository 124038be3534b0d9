#include "platform/native/TestPermissionService.h"

#include <algorithm>
#include <utility>

namespace zindelo {

bool TestPermissionService::hasUserAuthorizedPermission(std::string_view name) const {
  queries_.emplace_back(name);
  return names_.accepts(name) && granted_.contains(name);
}

std::shared_ptr<PermissionRequest> TestPermissionService::requestUserPermission(
    std::string_view name) {
  requests_.emplace_back(name);
  if (!names_.accepts(name)) return PermissionRequest::answered(false);
  if (granted_.contains(name)) return PermissionRequest::answered(true);
  Waiting asked{std::string(name), std::make_shared<PermissionRequest>()};
  if (user_ == User::AnswersLater) {
    waiting_.push_back(asked);
  } else {
    deliver(asked, user_ == User::Grants);
  }
  return asked.request;
}

Result<void> TestPermissionService::answer(std::string_view name, bool granted) {
  auto answered = std::ranges::stable_partition(
      waiting_, [name](const Waiting& waiting) { return waiting.name != name; });
  if (answered.empty()) {
    return Failure{"no request for permission '" + std::string(name) + "' is waiting"};
  }
  for (const Waiting& waiting : answered) deliver(waiting, granted);
  waiting_.erase(answered.begin(), answered.end());
  return {};
}

void TestPermissionService::answerAll(bool granted) {
  for (const Waiting& waiting : std::exchange(waiting_, {})) deliver(waiting, granted);
}

void TestPermissionService::deliver(const Waiting& waiting, bool granted) {
  if (granted) granted_.insert(waiting.name);
  waiting.request->answer(granted);
}

}  // namespace zindelo
