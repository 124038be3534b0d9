/*
 * Translates a frame's SDL events, in order, into calls on Input. Mouse and touch positions arrive
 * in different units, so handle has a conversion for each. Fingers go through fingerIndex, which
 * keeps an index for each from its down event to its up event. followKeyboard works apart from the
 * events and calls the switch only when the wanted state differs from the last one set.
 */
#include "platform/host/SdlInputBackend.h"

#include <SDL_keyboard.h>
#include <SDL_touch.h>

#include <optional>
#include <utility>

#include "platform/input/Input.h"

namespace zindelo {

namespace {

std::optional<KeyCode> keyOf(SDL_Keycode key) {
  // Needs A to Z to be consecutive in KeyCode, as they are in SDL: SDLK_c lies 2 past SDLK_a and
  // maps to KeyCode::A + 2.
  if (key >= SDLK_a && key <= SDLK_z)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
  switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return KeyCode::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return KeyCode::Return;
    case SDLK_BACKSPACE:
      return KeyCode::Backspace;
    case SDLK_TAB:
      return KeyCode::Tab;
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_DELETE:
      return KeyCode::Delete;
    case SDLK_LEFT:
      return KeyCode::Left;
    case SDLK_RIGHT:
      return KeyCode::Right;
    case SDLK_UP:
      return KeyCode::Up;
    case SDLK_DOWN:
      return KeyCode::Down;
    default:
      return std::nullopt;
  }
}

}  // namespace

SdlInputBackend::SdlInputBackend(Input& input, std::function<void(bool on)> switchTextInput)
    : input_(input), switchTextInput_(std::move(switchTextInput)) {
  if (!switchTextInput_) {
    switchTextInput_ = [](bool on) { on ? SDL_StartTextInput() : SDL_StopTextInput(); };
  }
}

void SdlInputBackend::followKeyboard() {
  bool wanted = input_.keyboard().visible();
  // An empty optional equals neither true nor false, so the first call always switches.
  if (textInputOn_ == wanted) return;
  switchTextInput_(wanted);
  textInputOn_ = wanted;
}

// Gives a new finger the lowest free index. If 0 and 1 are down and 0 lifts, the next finger gets
// 0 while the other keeps 1. Without create, an unknown id yields -1 and is not stored.
int SdlInputBackend::fingerIndex(SDL_FingerID finger, bool create) {
  auto found = fingers_.find(finger);
  if (found != fingers_.end()) return found->second;
  if (!create) return -1;
  int next = 0;
  for (bool taken = true; taken; ++next) {
    taken = false;
    for (auto& [id, index] : fingers_) taken = taken || index == next;
    // Leaving by break skips the increment, so next still holds the free index.
    if (!taken) break;
  }
  fingers_[finger] = next;
  return next;
}

void SdlInputBackend::handle(std::span<const SDL_Event> events, glm::ivec2 windowSize,
                             glm::ivec2 drawableSize) {
  // A window size of 0 would divide by zero, so the scale falls back to 1.
  glm::vec2 scale = windowSize.x > 0 && windowSize.y > 0
                        ? glm::vec2(drawableSize) / glm::vec2(windowSize)
                        : glm::vec2(1);
  // With a 540x960 window and a 1080x1920 drawable the scale is 2, so (100, 200) becomes (200,
  // 1520).
  auto fromWindow = [&](float x, float y) {
    return glm::vec2(x * scale.x, static_cast<float>(drawableSize.y) - y * scale.y);
  };
  auto fromTouch = [&](float x, float y) {  // normalised to the window, top-left origin
    return glm::vec2(x * static_cast<float>(drawableSize.x),
                     (1 - y) * static_cast<float>(drawableSize.y));
  };
  for (const SDL_Event& e : events) {
    switch (e.type) {
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        if (e.type == SDL_MOUSEBUTTONDOWN) {
          input_.pointerPressed(
              fromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        } else {
          input_.pointerReleased(
              fromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        }
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        input_.pointerMoved(
            fromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        break;
      case SDL_FINGERDOWN:
        input_.touchBegan(fingerIndex(e.tfinger.fingerId, true),
                          fromTouch(e.tfinger.x, e.tfinger.y));
        break;
      case SDL_FINGERMOTION:
        // A finger whose down event was not seen has no index, and its motion is ignored.
        if (int i = fingerIndex(e.tfinger.fingerId, false); i >= 0)
          input_.touchMoved(i, fromTouch(e.tfinger.x, e.tfinger.y));
        break;
      case SDL_FINGERUP:
        if (int i = fingerIndex(e.tfinger.fingerId, false); i >= 0) {
          input_.touchEnded(i, fromTouch(e.tfinger.x, e.tfinger.y));
          fingers_.erase(e.tfinger.fingerId);
        }
        break;
      case SDL_KEYDOWN:
        // A held key counts as one press, so a held Backspace sends a single "\b".
        if (e.key.repeat) break;
        if (auto key = keyOf(e.key.keysym.sym)) {
          input_.keyPressed(*key);
          // Backspace reaches typed text as "\b", as on phones.
          if (*key == KeyCode::Backspace) input_.textTyped("\b");
        }
        break;
      case SDL_TEXTINPUT:
        input_.textTyped(e.text.text);
        break;
      default:
        break;
    }
  }
}

}  // namespace zindelo
