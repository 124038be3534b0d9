#pragma once
// The tracker's test double: a test sets what is active, and the next frame's
// input phase reports it, as the real tracker reports a matched picture.

#include <vector>

#include "platform/ar/ArTrackerService.h"

namespace zindelo {

class TestArTracker : public ArTrackerService {
 public:
  void setActive(std::vector<ActiveTrackable> active) { next_ = std::move(active); }

 protected:
  std::vector<ActiveTrackable> track(DeviceCameraService*) override { return next_; }

 private:
  std::vector<ActiveTrackable> next_;
};

}  // namespace zindelo
