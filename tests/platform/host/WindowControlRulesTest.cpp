// When the window's own events end the run, hide the pointer and toggle full
// screen, normally and in kiosk mode.

#include <gtest/gtest.h>

#include <SDL_touch.h>

#include <vector>

#include "platform/host/WindowControlRules.h"

namespace zindelo {
namespace {

// Builds SDL events by hand and passes them to WindowControlRules::read, which turns one frame's
// events into three answers: whether to quit, whether to toggle full screen, and whether the
// pointer's visibility changes. The events are plain values handed straight to the rules, so no
// window is opened and nothing goes through SDL's queue. The quit and full-screen tests make new
// rules for each read; the kiosk pointer test keeps one object, because what it checks depends on
// the frames before.
constexpr Uint32 kWindow = 7;

SDL_Event quitEvent() {
  SDL_Event e{};
  e.type = SDL_QUIT;
  return e;
}

// A close counts only for the window whose id is passed to read: kWindow + 1, which is 8, must be
// ignored.
SDL_Event closeEvent(Uint32 window = kWindow) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = window;
  e.window.event = SDL_WINDOWEVENT_CLOSE;
  return e;
}

SDL_Event keyDown(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  e.key.keysym.mod = mod;
  return e;
}

SDL_Event fingerDown() {
  SDL_Event e{};
  e.type = SDL_FINGERDOWN;
  return e;
}

// The `which` id is all that tells an ordinary mouse, here 0, from SDL_TOUCH_MOUSEID, the id on
// motion that stems from a touch.
SDL_Event mouseMotion(Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  return e;
}

bool quits(bool kiosk, std::vector<SDL_Event> events) {
  return WindowControlRules(kiosk).read(events, kWindow).quit;
}

TEST(WindowControlRulesTest, WhatEndsTheRunNormallyAndInKioskMode) {
  struct Case {
    const char* what;
    SDL_Event event;
    bool normally;
    bool inKiosk;
  } cases[] = {
      {"quit", quitEvent(), true, false},
      {"this window's close", closeEvent(), true, false},
      {"another window's close", closeEvent(kWindow + 1), false, false},
      {"Escape", keyDown(SDLK_ESCAPE), false, false},
      {"Ctrl+Alt+Q", keyDown(SDLK_q, KMOD_LCTRL | KMOD_LALT), false, true},
      {"Ctrl+Alt+Q, the right-hand keys", keyDown(SDLK_q, KMOD_RCTRL | KMOD_RALT), false, true},
      {"Ctrl+Q", keyDown(SDLK_q, KMOD_LCTRL), false, false},
      {"Alt+Q", keyDown(SDLK_q, KMOD_LALT), false, false},
      {"Ctrl+Alt+W", keyDown(SDLK_w, KMOD_LCTRL | KMOD_LALT), false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(quits(false, {c.event}), c.normally) << c.what;
    EXPECT_EQ(quits(true, {c.event}), c.inKiosk) << c.what << " in kiosk mode";
  }
}

TEST(WindowControlRulesTest, F11TogglesFullScreenExceptInKioskMode) {
  SDL_Event held = keyDown(SDLK_F11);
  // SDL reports a held key as further key-down events with `repeat` set, so the event type alone
  // cannot tell a new press from a held one.
  held.key.repeat = 1;
  SDL_Event released = keyDown(SDLK_F11);
  released.type = SDL_KEYUP;
  struct Case {
    const char* what;
    std::vector<SDL_Event> events;
    // The net effect of the whole frame: two new presses cancel out, while a press followed by its
    // repeat still counts as one.
    bool toggles;
  } cases[] = {
      {"F11", {keyDown(SDLK_F11)}, true},
      {"F11 with a modifier", {keyDown(SDLK_F11, KMOD_LSHIFT)}, true},
      {"F11 held: its repeats", {held, held}, false},
      {"F11 pressed and held", {keyDown(SDLK_F11), held}, true},
      {"F11 released", {released}, false},
      {"F11 twice in one frame", {keyDown(SDLK_F11), keyDown(SDLK_F11)}, false},
      {"F10", {keyDown(SDLK_F10)}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WindowControlRules(false).read(c.events, kWindow).toggleFullscreen, c.toggles)
        << c.what;
    EXPECT_FALSE(WindowControlRules(true).read(c.events, kWindow).toggleFullscreen)
        << c.what << " in kiosk mode: the window stays full screen";
  }
}

TEST(WindowControlRulesTest, InKioskModeATouchHidesThePointerUntilARealMouseMoves) {
  // pointerShown is optional: a value is a change to make, nullopt means the pointer stays as it
  // is. So the same touch read twice gives false, then nullopt.
  WindowControlRules rules(true);
  std::vector<SDL_Event> touch{fingerDown(), mouseMotion(SDL_TOUCH_MOUSEID)};
  EXPECT_EQ(rules.read(touch, kWindow).pointerShown, false)
      << "the mouse motion SDL makes of the touch does not show it again";
  EXPECT_EQ(rules.read(touch, kWindow).pointerShown, std::nullopt) << "hidden already";
  EXPECT_EQ(rules.read(std::vector{mouseMotion()}, kWindow).pointerShown, true);
  EXPECT_EQ(rules.read(std::vector{mouseMotion()}, kWindow).pointerShown, std::nullopt);
}

TEST(WindowControlRulesTest, OutsideKioskModeThePointerAlwaysShows) {
  WindowControlRules rules(false);
  EXPECT_EQ(rules.read(std::vector{fingerDown()}, kWindow).pointerShown, std::nullopt);
}

}  // namespace
}  // namespace zindelo
