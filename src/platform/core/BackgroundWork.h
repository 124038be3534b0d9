#pragma once
// Work a component hands to a thread of its own (packing a photo, say),
// counted while it runs. A run on the simulated clock waits for it before
// each frame, so there such work takes no time and its result lands in the
// same frame on every machine; a run on the real clock never waits.
// Thread-safe.

#include <condition_variable>
#include <mutex>

namespace zindelo {

class BackgroundWork {
 public:
  // Held by the work while it runs; the work ends when the token goes.
  class Token {
   public:
    Token() = default;
    explicit Token(BackgroundWork* work) : work_(work) {}
    Token(Token&& other) noexcept : work_(other.work_) { other.work_ = nullptr; }
    Token& operator=(Token&& other) noexcept;
    Token(const Token&) = delete;
    Token& operator=(const Token&) = delete;
    ~Token();

   private:
    BackgroundWork* work_ = nullptr;
  };

  Token begin();
  bool idle() const;
  // Returns once no work runs.
  void waitIdle();

 private:
  void end();

  mutable std::mutex mutex_;
  std::condition_variable ended_;
  int running_ = 0;
};

}  // namespace zindelo
