/*
 * Collects events between frames and turns them into one frame's state when beginFrame runs.
 * Pointer and touch events share one ordered queue, which apply works through until an event has
 * to wait for a later frame; that event and those behind it stay queued. Keys and text have their
 * own stores and are taken whole each frame. The typed text and the state of Return then go on to
 * the screen keyboard.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <utility>

#include "platform/input/TypedScreenKeyboard.h"

namespace zindelo {

Input::Input() : keyboard_(std::make_unique<TypedScreenKeyboard>()) {}
Input::~Input() = default;

// Must not be null, since beginFrame uses the keyboard without a check. The previous keyboard is
// destroyed here.
void Input::setKeyboard(std::unique_ptr<ScreenKeyboard> keyboard) {
  keyboard_ = std::move(keyboard);
}

void Input::pointerPressed(glm::vec2 position) {
  pending_.push_back({Kind::Press, 0, position});
}
void Input::pointerMoved(glm::vec2 position) {
  pending_.push_back({Kind::Move, 0, position});
}
void Input::pointerReleased(glm::vec2 position) {
  pending_.push_back({Kind::Release, 0, position});
}
void Input::touchBegan(int finger, glm::vec2 position) {
  pending_.push_back({Kind::Press, finger, position});
}
void Input::touchMoved(int finger, glm::vec2 position) {
  pending_.push_back({Kind::Move, finger, position});
}
void Input::touchEnded(int finger, glm::vec2 position) {
  pending_.push_back({Kind::Release, finger, position});
}
void Input::keyPressed(KeyCode key) {
  // A set, so the same key fed twice before a frame counts once.
  pendingKeys_.insert(key);
}
void Input::textTyped(const std::string& text) {
  pendingTyped_ += text;
}

Touch* Input::findTouch(int finger) {
  auto it = std::find_if(touches_.begin(), touches_.end(),
                         [finger](auto& t) { return t.fingerId == finger; });
  return it == touches_.end() ? nullptr : &*it;
}

bool Input::apply(const Event& event) {
  Touch* touch = findTouch(event.finger);
  switch (event.kind) {
    case Kind::Press:
      if (touch) return touch->phase != TouchPhase::Ended;  // a press after a release waits a frame
      touches_.push_back({event.finger, event.position, {0, 0}, TouchPhase::Began});
      // Only the first finger down takes the pointer; others are plain touches until it is free
      // and a new press claims it.
      if (!pointerFinger_) {
        pointerFinger_ = event.finger;
        pointer_ = event.position;
        wentDown_ = held_ = true;
      }
      return true;
    case Kind::Move:
      if (touch) {
        if (touch->phase == TouchPhase::Ended) return false;
        touch->deltaPosition += event.position - touch->position;
        touch->position = event.position;
        // A touch that moves in its first frame stays Began, so readers don't miss its start; the
        // movement still adds up in deltaPosition.
        if (touch->phase != TouchPhase::Began) touch->phase = TouchPhase::Moved;
      }
      // A mouse without its button down still moves the pointer.
      if (pointerFinger_ == event.finger || (!pointerFinger_ && event.finger == 0))
        pointer_ = event.position;
      return true;
    case Kind::Release:
      // A release without a touch is used up, as keeping it would block the queue for good.
      if (!touch) return true;
      if (touch->phase == TouchPhase::Began || touch->phase == TouchPhase::Ended) return false;
      touch->position = event.position;
      touch->phase = TouchPhase::Ended;
      if (pointerFinger_ == event.finger) {
        pointer_ = event.position;
        wentUp_ = true;
        held_ = false;
        pointerFinger_.reset();
      }
      return true;
  }
  return true;
}

void Input::beginFrame() {
  wentDown_ = wentUp_ = false;
  keysDown_ = std::exchange(pendingKeys_, {});
  typed_ = std::exchange(pendingTyped_, {});
  // Ended touches go before the phases are reset, or they would come back as Stationary. A press
  // and a release queued together thus give Began in frame 1, Ended in frame 2 and no touch in
  // frame 3.
  std::erase_if(touches_, [](auto& t) { return t.phase == TouchPhase::Ended; });
  for (auto& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {0, 0};
  }
  std::size_t applied = 0;
  while (applied < pending_.size() && apply(pending_[applied])) ++applied;
  // A held pointer or a resting touch counts as input even in a frame without events.
  anyInput_ = applied > 0 || held_ || !touches_.empty() || !keysDown_.empty() || !typed_.empty();
  pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(applied));
  keyboard_->takeFrameInput(typed_, keysDown_.count(KeyCode::Return) > 0);
}

}  // namespace zindelo
