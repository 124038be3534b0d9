/*
 * Folds one frame's events into a single Outcome, with separate rules for normal and kiosk mode.
 * Any quitting event is enough, while for the pointer only the state after the last event counts;
 * that state is kept between calls, so only changes are reported.
 */
#include "platform/host/WindowControlRules.h"

#include <SDL_keyboard.h>
#include <SDL_touch.h>

namespace zindelo {

namespace {

// Each mask covers the left and right key, so either side will do, and further modifiers do not
// prevent the match.
bool isQuitChord(const SDL_Event& event) {
  if (event.type != SDL_KEYDOWN || event.key.keysym.sym != SDLK_q) return false;
  const Uint16 mod = event.key.keysym.mod;
  return (mod & KMOD_CTRL) != 0 && (mod & KMOD_ALT) != 0;
}

bool closesTheWindow(const SDL_Event& event, Uint32 windowId) {
  return event.type == SDL_QUIT ||
         (event.type == SDL_WINDOWEVENT && event.window.windowID == windowId &&
          event.window.event == SDL_WINDOWEVENT_CLOSE);
}

bool isFullscreenKey(const SDL_Event& event) {
  return event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && event.key.repeat == 0;
}

}  // namespace

WindowControlRules::Outcome WindowControlRules::read(std::span<const SDL_Event> events,
                                                     Uint32 windowId) {
  Outcome outcome;
  // Worked on as a copy: a touch followed by mouse motion in one frame ends where it began and
  // reports nothing.
  bool shown = pointerShown_;
  for (const SDL_Event& event : events) {
    if (!kiosk_) {
      outcome.quit = outcome.quit || closesTheWindow(event, windowId);
      // Two presses in one frame cancel out.
      if (isFullscreenKey(event)) outcome.toggleFullscreen = !outcome.toggleFullscreen;
      continue;
    }
    outcome.quit = outcome.quit || isQuitChord(event);
    if (event.type == SDL_FINGERDOWN || event.type == SDL_FINGERMOTION) shown = false;
    // SDL makes mouse motion of touches too: only a real mouse brings the pointer back.
    if (event.type == SDL_MOUSEMOTION && event.motion.which != SDL_TOUCH_MOUSEID) shown = true;
  }
  if (shown != pointerShown_) outcome.pointerShown = shown;
  pointerShown_ = shown;
  return outcome;
}

}  // namespace zindelo
