#pragma once
// Turns the window system's events into the engine's input: the mouse's left
// button and motion, real touch fingers (SDL's mouse events made from touches
// are skipped, so a finger is not counted twice), keys and typed text.
// Window coordinates (top-left origin, window units) become screen pixels
// from the bottom-left of the drawable. The window system's text input is on
// only while the on-screen keyboard shows. Host-internal: includes SDL.

#include <SDL_events.h>

#include <functional>
#include <map>
#include <optional>
#include <span>

#include <glm/vec2.hpp>

namespace zindelo {

class Input;

class SdlInputBackend {
 public:
  // `switchTextInput` turns the window system's text input on or off (SDL's by default).
  explicit SdlInputBackend(Input& input, std::function<void(bool on)> switchTextInput = {});

  // `windowSize` in window units and `drawableSize` in pixels, for HiDPI.
  void handle(std::span<const SDL_Event> events, glm::ivec2 windowSize, glm::ivec2 drawableSize);
  // After each frame: text input on while a keyboard handle is open, off after the last closes.
  void followKeyboard();

 private:
  int fingerIndex(SDL_FingerID finger, bool create);

  Input& input_;
  std::function<void(bool on)> switchTextInput_;
  std::optional<bool> textInputOn_;      // unknown until first set: SDL may start with it on
  std::map<SDL_FingerID, int> fingers_;  // SDL's ids to small, stable touch ids
};

}  // namespace zindelo
