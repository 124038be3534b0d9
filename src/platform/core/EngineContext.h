#pragma once
// What a component reaches of the engine: the frame's time, the screen size,
// assets, its routines and a typed lookup of services. The engine fills it in
// and keeps it current; nothing here can change the frame's order.

#include <glm/vec2.hpp>

#include "platform/core/Event.h"
#include "platform/core/FrameTime.h"
#include "platform/core/Services.h"

namespace zindelo {

class AssetLibrary;
class RoutineScheduler;

class EngineContext {
 public:
  EngineContext(const FrameTime& time, AssetLibrary& assets, RoutineScheduler& routines)
      : time_(time), assets_(assets), routines_(routines) {}
  EngineContext(const EngineContext&) = delete;
  EngineContext& operator=(const EngineContext&) = delete;

  const FrameTime& time() const { return time_; }
  glm::ivec2 screenSize() const { return screenSize_; }
  // Whether a point (pixels from the bottom-left) lies on the screen, its
  // edges included: the hosts put the top row of pixels at y = height and a
  // finger at the right edge at x = width.
  bool onScreen(glm::vec2 point) const {
    return point.x >= 0 && point.y >= 0 && point.x <= static_cast<float>(screenSize_.x) &&
           point.y <= static_cast<float>(screenSize_.y);
  }
  AssetLibrary& assets() const { return assets_; }
  RoutineScheduler& routines() const { return routines_; }
  // Raised with the new size when the screen changes size (a window resized,
  // full screen, a device turned), before the next frame's phases run, so
  // whatever is laid out for the screen or sized to it follows at once.
  Event<glm::ivec2>& screenResized() const { return screenResized_; }

  // Null when the engine runs without that service.
  template <class T>
  T* service() const {
    return services_.find<T>();
  }

 private:
  friend class Engine;

  const FrameTime& time_;
  AssetLibrary& assets_;
  RoutineScheduler& routines_;
  glm::ivec2 screenSize_{0, 0};
  mutable Event<glm::ivec2> screenResized_;
  Services services_;
};

}  // namespace zindelo
