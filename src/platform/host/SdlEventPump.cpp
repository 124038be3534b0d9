#include "platform/host/SdlEventPump.h"

namespace zindelo {

void SdlEventPump::pump() {
  events_.clear();
  SDL_Event event;
  while (SDL_PollEvent(&event)) events_.push_back(event);
}

void SdlEventPump::dispatch() const {
  // A snapshot: a handler added while dispatching gets the next frame's events.
  auto handlers = handlers_;
  for (auto& handler : handlers) handler(events_);
}

}  // namespace zindelo
