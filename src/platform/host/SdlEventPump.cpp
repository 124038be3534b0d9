#include "platform/host/SdlEventPump.h"

#include <utility>

namespace zindelo {

void SdlEventPump::pump() {
  events_ = std::exchange(waited_, {});
  SDL_Event event;
  while (SDL_PollEvent(&event)) events_.push_back(event);
}

bool SdlEventPump::waitForEvent(int milliseconds) {
  // Taken off the queue (a peek would leave SDL's poll marker in front of later events).
  SDL_Event event;
  if (SDL_WaitEventTimeout(&event, milliseconds) != 1) return false;
  waited_.push_back(event);
  return true;
}

void SdlEventPump::dispatch() const {
  // A snapshot: a handler added while dispatching gets the next frame's events.
  auto handlers = handlers_;
  for (auto& handler : handlers) handler(events_);
}

}  // namespace zindelo
