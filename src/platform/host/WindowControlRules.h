#pragma once
// What the window system's events ask of the window host itself: whether the
// run ends, whether the pointer shows and whether full screen toggles.
// Normally quit and the window's close end the run, and F11 toggles full
// screen. In kiosk mode none does: only the key chord Ctrl+Alt+Q ends it, the
// window stays full screen, and the pointer hides while the last input was a
// touch and shows again on mouse motion. Host-internal: includes SDL.

#include <SDL_events.h>

#include <optional>
#include <span>

namespace zindelo {

class WindowControlRules {
 public:
  struct Outcome {
    bool quit = false;
    // Set when the pointer's visibility changes; unset when it stays.
    std::optional<bool> pointerShown;
    // F11 was pressed (a key held down toggles once).
    bool toggleFullscreen = false;
  };

  explicit WindowControlRules(bool kiosk) : kiosk_(kiosk) {}

  // The frame's events, in order; `windowId` is the host's window.
  Outcome read(std::span<const SDL_Event> events, Uint32 windowId);

 private:
  bool kiosk_;
  bool pointerShown_ = true;
};

}  // namespace zindelo
