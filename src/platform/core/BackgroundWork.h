#pragma once
// Work a component hands to a thread of its own (packing a photo, say),
// counted while it runs. A run on the simulated clock waits for it before
// each frame, so there such work takes no time and its result lands in the
// same frame on every machine; a run on the real clock never waits.
// Thread-safe.

#include <atomic>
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
  // Whether a frame loop waits for this work (a run on the simulated clock; tests): so it is
  // taken unless the host says otherwise (a window on the real clock never waits).
  bool awaited() const { return awaited_.load(); }
  void setAwaited(bool awaited) { awaited_.store(awaited); }

  // For a worker thread, once, at its first job: unless a frame loop awaits its work, the thread
  // runs only when the frame loop and the renderer leave a core idle, so it cannot slow the
  // screen on a small machine. Awaited work keeps its share: a frame waits for it.
  static void yieldWorkerThread(const BackgroundWork* work);

 private:
  void end();

  std::atomic<bool> awaited_{true};
  mutable std::mutex mutex_;
  std::condition_variable ended_;
  int running_ = 0;
};

}  // namespace zindelo
