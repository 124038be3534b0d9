/*
 * Keeps the list of trackables active in the current frame and tells subscribers what changed.
 * Each runFrame() remembers the old names, lets the backend's track() supply a new list, compares
 * the two and raises signals for names that appeared or disappeared. Lookups by name read that
 * list and mark the trackables as asked for.
 */
#include "platform/ar/ArTrackerService.h"

#include <algorithm>
#include <utility>

namespace zindelo {

const char* toString(TrackableStatus status) {
  return status == TrackableStatus::Tracked ? "Tracked" : "NotFound";
}

const std::vector<std::pair<const char*, TrackableStatus>>& enumEntries(TrackableStatus) {
  static const std::vector<std::pair<const char*, TrackableStatus>> entries = {
      {"NotFound", TrackableStatus::NotFound}, {"Tracked", TrackableStatus::Tracked}};
  return entries;
}

ArTrackerService::~ArTrackerService() = default;

// The pointer leads into active_, so it holds only until the next runFrame() replaces the list.
const ActiveTrackable* ArTrackerService::find(std::string_view name) const {
  asked_ = true;
  auto it = std::find_if(active_.begin(), active_.end(),
                         [&](const ActiveTrackable& t) { return t.name == name; });
  return it == active_.end() ? nullptr : &*it;
}

TrackableStatus ArTrackerService::status(std::string_view name) const {
  return find(name) ? TrackableStatus::Tracked : TrackableStatus::NotFound;
}

void ArTrackerService::runFrame(DeviceCameraService* cameras) {
  std::vector<std::string> before;
  for (const auto& trackable : active_) before.push_back(trackable.name);
  // Settled before track(), where a backend may consult wanted(). The exchange clears the mark, so
  // it gathers anew from here.
  wanted_ = std::exchange(asked_, false) ||
            std::any_of(changes_.begin(), changes_.end(),
                        [](const auto& signal) { return signal.second.hasSubscribers(); });
  active_ = track(cameras);

  auto wasActive = [&](const std::string& name) {
    return std::find(before.begin(), before.end(), name) != before.end();
  };
  // Collected first: a handler may change the signals' map.
  std::vector<std::pair<std::string, TrackableStatus>> changed;
  for (const auto& name : before) {
    if (!find(name)) changed.emplace_back(name, TrackableStatus::NotFound);
  }
  for (const auto& trackable : active_) {
    if (!wasActive(trackable.name)) changed.emplace_back(trackable.name, TrackableStatus::Tracked);
  }
  for (const auto& [name, next] : changed) {
    auto signal = changes_.find(name);
    if (signal == changes_.end()) continue;
    // Only switches between the two states are collected, so the previous one is the opposite.
    auto previous =
        next == TrackableStatus::Tracked ? TrackableStatus::NotFound : TrackableStatus::Tracked;
    signal->second.raise(previous, next);
  }
}

}  // namespace zindelo
