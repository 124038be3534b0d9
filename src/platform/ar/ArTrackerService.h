#pragma once
// The AR image-target tracker as components see it: the trackables active in
// this frame, in dataset order, with their poses, and per target name a
// status-change signal (previous, next). The list changes only in the input
// phase (runFrame, after the camera feeds took their pictures), so every
// component reads the same list within a frame. Backends: OpenCvArTracker
// (camera pictures matched on a worker thread), TestArTracker (tests set what
// is active). Main thread only.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ar/Trackable.h"
#include "platform/core/Event.h"

namespace zindelo {

class DeviceCameraService;

class ArTrackerService {
 public:
  using StatusChanged = Event<TrackableStatus, TrackableStatus>;

  ArTrackerService() = default;
  virtual ~ArTrackerService();
  ArTrackerService(const ArTrackerService&) = delete;
  ArTrackerService& operator=(const ArTrackerService&) = delete;

  const std::vector<ActiveTrackable>& activeTrackables() const {
    asked_ = true;
    return active_;
  }
  // The named target in this frame's list; null when it is not active. Names compare exactly.
  const ActiveTrackable* find(std::string_view name) const;  // these ask too
  TrackableStatus status(std::string_view name) const;
  // Raised in the input phase when the named target's status changes, after the list changed.
  StatusChanged& statusChanged(const std::string& name) { return changes_[name]; }

  // The input phase's work: this frame's list from the backend, then the status changes.
  void runFrame(DeviceCameraService* cameras);

 protected:
  // This frame's active trackables; `cameras` is null where the run has none.
  virtual std::vector<ActiveTrackable> track(DeviceCameraService* cameras) = 0;
  // Whether anything asked for the trackables in the last frame or listens for changes: a
  // scene without AR content costs the tracker nothing.
  bool wanted() const { return wanted_; }

 private:
  mutable bool asked_ = false;
  bool wanted_ = false;
  std::vector<ActiveTrackable> active_;
  std::map<std::string, StatusChanged, std::less<>> changes_;
};

}  // namespace zindelo
