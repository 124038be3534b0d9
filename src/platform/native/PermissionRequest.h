#pragma once
// The answer to one permission request, for a caller that wants to know it.
// The service answers each request once, on the main thread. A stepped
// routine keeps the request in a local and waits for it:
//   auto request = permissions.requestUserPermission(permissions::kCamera);
//   co_await WaitUntil{[&] { return request->done(); }};

#include <memory>
#include <optional>

namespace zindelo {

class PermissionRequest {
 public:
  // A request answered as it is made.
  static std::shared_ptr<PermissionRequest> answered(bool granted);

  bool done() const { return answer_.has_value(); }
  // False while the request waits.
  bool granted() const { return answer_.value_or(false); }
  void answer(bool granted) { answer_ = granted; }

 private:
  std::optional<bool> answer_;
};

}  // namespace zindelo
