#pragma once
// A thread that matches one picture at a time and always the newest: a
// picture handed over while another is being matched waits in a single slot,
// and a newer one replaces it unmatched, so the tracker never falls behind
// the camera. Each picture waiting or being matched holds a BackgroundWork
// token, so a run on the simulated clock waits for its result before the
// next frame. submit and latest are for the main thread.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/ar/GreyImage.h"
#include "platform/ar/Trackable.h"
#include "platform/core/BackgroundWork.h"

namespace zindelo {

class LatestPictureWorker {
 public:
  using Match = std::function<std::vector<ActiveTrackable>(const GreyImage&)>;

  // `work` may be null (nothing waits for the worker).
  LatestPictureWorker(Match match, BackgroundWork* work);
  ~LatestPictureWorker();
  LatestPictureWorker(const LatestPictureWorker&) = delete;
  LatestPictureWorker& operator=(const LatestPictureWorker&) = delete;

  void submit(GreyImage picture);
  // The result of the picture matched last; empty before the first.
  std::vector<ActiveTrackable> latest() const;
  // Pictures matched so far, and pictures replaced before they were matched.
  std::uint64_t matched() const;
  std::uint64_t dropped() const;

 private:
  struct Pending {
    GreyImage picture;
    BackgroundWork::Token token;
  };

  void run();

  Match match_;
  BackgroundWork* work_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::optional<Pending> pending_;
  std::vector<ActiveTrackable> latest_;
  std::uint64_t matched_ = 0;
  std::uint64_t dropped_ = 0;
  bool stopping_ = false;
  // Last: started once everything it uses is there.
  std::thread thread_;
};

}  // namespace zindelo
