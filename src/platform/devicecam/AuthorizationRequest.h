#pragma once
// A request for camera authorisation, answered later (from any thread).
// A stepped routine keeps it in a local and waits for it:
//   auto request = camera.requestAuthorization();
//   co_await WaitUntil{[&] { return request->done(); }};

#include <atomic>

namespace zindelo {

class AuthorizationRequest {
 public:
  bool done() const { return state_.load() != kPending; }
  // False while not answered.
  bool granted() const { return state_.load() == kGranted; }
  // The first answer counts.
  void answer(bool granted);

 private:
  static constexpr int kPending = 0, kGranted = 1, kRefused = 2;
  std::atomic<int> state_{kPending};
};

}  // namespace zindelo
