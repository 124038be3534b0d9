#pragma once
// Turns the window system's events into the engine's input: the mouse's left
// button and motion, real touch fingers (SDL's mouse events made from touches
// are skipped, so a finger is not counted twice), keys and typed text.
// Window coordinates (top-left origin, window units) become screen pixels
// from the bottom-left of the drawable. Host-internal: includes SDL.

#include <SDL_events.h>

#include <map>
#include <span>

#include <glm/vec2.hpp>

namespace zindelo {

class Input;

class SdlInputBackend {
 public:
  explicit SdlInputBackend(Input& input) : input_(input) {}

  // `windowSize` in window units and `drawableSize` in pixels, for HiDPI.
  void handle(std::span<const SDL_Event> events, glm::ivec2 windowSize, glm::ivec2 drawableSize);

 private:
  int fingerIndex(SDL_FingerID finger, bool create);

  Input& input_;
  std::map<SDL_FingerID, int> fingers_;  // SDL's ids to small, stable touch ids
};

}  // namespace zindelo
