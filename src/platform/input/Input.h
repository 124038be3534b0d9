#pragma once
// The input of one frame: the pointer (the mouse or the first finger), the
// touches, the keys that went down and the typed characters. Hosts and the
// script runner feed events between frames; the engine makes them the
// frame's input at the start of the frame. With a mouse, the held primary
// button counts as one touch (began, moved, ended), so touch gestures work
// on a desktop. A press and a release fed for the same frame are spread
// over two frames, so every touch shows its began and its ended phase.
// Positions are screen pixels from the bottom-left.

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/input/KeyCode.h"
#include "platform/input/ScreenKeyboard.h"

namespace zindelo {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
  int fingerId = 0;
  glm::vec2 position{0};
  glm::vec2 deltaPosition{0};
  TouchPhase phase = TouchPhase::Began;
};

class Input {
 public:
  Input();
  ~Input();

  // Read during a frame.
  glm::vec2 pointerPosition() const { return pointer_; }
  bool pointerWentDown() const { return wentDown_; }
  bool pointerWentUp() const { return wentUp_; }
  bool pointerHeld() const { return held_; }
  const std::vector<Touch>& touches() const { return touches_; }
  int touchCount() const { return static_cast<int>(touches_.size()); }
  bool keyWentDown(KeyCode key) const { return keysDown_.count(key) > 0; }
  // Characters typed this frame; a backspace is "\b". For GUI text fields:
  // an open keyboard handle's text already holds these, backspaces applied.
  const std::string& typedText() const { return typed_; }
  // Whether anybody did anything this frame: the pointer or a touch moved, went down, was held
  // or went up, a key went down or text was typed (an idle timer starts over).
  bool anyInput() const { return anyInput_; }

  ScreenKeyboard& keyboard() { return *keyboard_; }
  void setKeyboard(std::unique_ptr<ScreenKeyboard> keyboard);

  // Fed between frames: the mouse's primary button or, without real touch
  // events, any single pointer.
  void pointerPressed(glm::vec2 position);
  void pointerMoved(glm::vec2 position);
  void pointerReleased(glm::vec2 position);
  // A real touch screen; the first finger also drives the pointer.
  void touchBegan(int finger, glm::vec2 position);
  void touchMoved(int finger, glm::vec2 position);
  void touchEnded(int finger, glm::vec2 position);
  void keyPressed(KeyCode key);
  void textTyped(const std::string& text);

  // Engine frame phase 1.
  void beginFrame();

 private:
  enum class Kind { Press, Move, Release };
  struct Event {
    Kind kind;
    int finger;  // the mouse is finger 0
    glm::vec2 position;
  };

  Touch* findTouch(int finger);
  // False when the event belongs to the next frame (it would end a touch begun in this one).
  bool apply(const Event& event);

  std::vector<Event> pending_;
  std::set<KeyCode> pendingKeys_;
  std::string pendingTyped_;

  glm::vec2 pointer_{0};
  bool wentDown_ = false;
  bool wentUp_ = false;
  bool held_ = false;
  std::optional<int> pointerFinger_;  // which touch drives the pointer
  std::vector<Touch> touches_;
  std::set<KeyCode> keysDown_;
  std::string typed_;
  bool anyInput_ = false;
  std::unique_ptr<ScreenKeyboard> keyboard_;
};

}  // namespace zindelo
