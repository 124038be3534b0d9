/*
 * Plays a user whose answer comes at once or is held in waiting_ until answer() or answerAll(). A
 * name that names_ rejects is refused, and one already granted is accepted, without asking. Other
 * answers go through deliver(), which fills granted_, the set the query reads.
 */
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
  // The iterator form: clang 14 cannot take libstdc++ 12's ranges::subrange (the fuzz build).
  auto answered = std::stable_partition(waiting_.begin(), waiting_.end(),
                                        [name](const Waiting& w) { return w.name != name; });
  // The matching requests now sit at the end and the rest keep their order: a, b, a answered for a
  // becomes b, a, a.
  if (answered == waiting_.end()) {
    return Failure{"no request for permission '" + std::string(name) + "' is waiting"};
  }
  for (auto it = answered; it != waiting_.end(); ++it) deliver(*it, granted);
  waiting_.erase(answered, waiting_.end());
  return {};
}

void TestPermissionService::answerAll(bool granted) {
  // The list is swapped for an empty one first, so a request added while these are answered waits
  // for a later call.
  for (const Waiting& waiting : std::exchange(waiting_, {})) deliver(waiting, granted);
}

void TestPermissionService::deliver(const Waiting& waiting, bool granted) {
  // Stored before the request is answered, so whoever reacts to the answer already finds the
  // permission granted.
  if (granted) granted_.insert(waiting.name);
  waiting.request->answer(granted);
}

}  // namespace zindelo
