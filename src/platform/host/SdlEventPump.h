#pragma once
// The window system's events of one frame, taken from SDL once at the start
// of the frame. The window host reads them first (quit, close); the
// handlers added here (an input backend) then get the same list, in order.
// Host-internal: includes SDL, so only src/platform/host/ sources use it.

#include <SDL_events.h>

#include <functional>
#include <span>
#include <vector>

namespace zindelo {

class SdlEventPump {
 public:
  using Handler = std::function<void(std::span<const SDL_Event> events)>;

  // Replaces the last frame's events with everything pending now.
  void pump();
  std::span<const SDL_Event> frameEvents() const { return events_; }
  // Sleeps until an event arrives (true; it opens the next pump) or the time is up.
  bool waitForEvent(int milliseconds);

  void addHandler(Handler handler) { handlers_.push_back(std::move(handler)); }
  // Hands the frame's events to the handlers, in the order they were added.
  void dispatch() const;

 private:
  std::vector<SDL_Event> events_;
  std::vector<SDL_Event> waited_;
  std::vector<Handler> handlers_;
};

}  // namespace zindelo
