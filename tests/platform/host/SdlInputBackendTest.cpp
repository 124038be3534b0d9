/*
 * Feeds hand-made SDL events through SdlInputBackend and reads the outcome back from Input, the
 * object the two share. The tests fix how window points become screen pixels, how mouse and finger
 * events turn into touches, and when text input is switched. Events go in first and beginFrame()
 * follows, after which the frame's state is read.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/host/SdlInputBackend.h"
#include "platform/input/Input.h"

namespace zindelo {
namespace {

// x and y are window points counted from the top left. SDL marks mouse events it makes from a
// touch with SDL_TOUCH_MOUSEID in which; the default 0 stands for an ordinary mouse.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.which = which;
  e.button.x = x;
  e.button.y = y;
  return e;
}

// SDL gives finger positions as fractions of the window, 0 to 1 from the top left, not as points.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// A 540 x 960 window with a 1080 x 1920 drawable (a HiDPI screen).
void feed(SdlInputBackend& backend, std::vector<SDL_Event> events) {
  backend.handle(events, {540, 960}, {1080, 1920});
}

TEST(SdlInputBackendTest, MouseClickBecomesOnePointerTouchInScreenPixelsFromTheBottomLeft) {
  Input input;
  SdlInputBackend backend(input);
  feed(backend, {mouseButton(SDL_MOUSEBUTTONDOWN, 100, 60)});
  input.beginFrame();
  EXPECT_TRUE(input.pointerWentDown());
  // The drawable has 2 pixels per window point and y is flipped: x = 100 * 2 = 200, y = (960 - 60)
  // * 2 = 1800.
  EXPECT_EQ(input.pointerPosition(), glm::vec2(200, 1800));
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.touches()[0].phase, TouchPhase::Began);
  feed(backend, {mouseButton(SDL_MOUSEBUTTONUP, 100, 60)});
  input.beginFrame();
  EXPECT_TRUE(input.pointerWentUp());
}

TEST(SdlInputBackendTest, RealFingersAreTouchesAndTheirMouseCopiesAreIgnored) {
  Input input;
  SdlInputBackend backend(input);
  feed(backend, {finger(SDL_FINGERDOWN, 77, 0.25f, 0.5f),
                 mouseButton(SDL_MOUSEBUTTONDOWN, 135, 480, SDL_TOUCH_MOUSEID),
                 finger(SDL_FINGERDOWN, 91, 0.75f, 0.25f)});
  input.beginFrame();
  // The mouse copy lies on the first finger's point, so only the count shows that it was dropped:
  // taking it in would give 3.
  ASSERT_EQ(input.touchCount(), 2);
  // SDL's ids 77 and 91 come out as small numbers in the order the fingers landed.
  EXPECT_EQ(input.touches()[0].fingerId, 0);
  EXPECT_EQ(input.touches()[1].fingerId, 1);
  // x = 0.75 * 1080 = 810, y = (1 - 0.25) * 1920 = 1440. The pointer stays with the first finger,
  // at 0.25 * 1080 = 270 and 0.5 * 1920 = 960.
  EXPECT_EQ(input.touches()[1].position, glm::vec2(810, 1440));
  EXPECT_EQ(input.pointerPosition(), glm::vec2(270, 960));
}

TEST(SdlInputBackendTest, KeysAndTypedText) {
  Input input;
  SdlInputBackend backend(input);
  SDL_Event escape{}, backspace{}, text{};
  escape.type = backspace.type = SDL_KEYDOWN;
  escape.key.keysym.sym = SDLK_ESCAPE;
  backspace.key.keysym.sym = SDLK_BACKSPACE;
  text.type = SDL_TEXTINPUT;
  std::strcpy(text.text.text, "Hé");
  feed(backend, {text, escape, backspace});
  input.beginFrame();
  EXPECT_TRUE(input.keyWentDown(KeyCode::Escape));
  // The backspace key is added to the typed text as "\b" after what came before it, while Escape
  // between them leaves no character.
  EXPECT_EQ(input.typedText(), "Hé\b");
}

TEST(SdlInputBackendTest, TextInputIsOnWhileAKeyboardHandleIsOpen) {
  Input input;
  std::vector<bool> switched;
  SdlInputBackend backend(input, [&](bool on) { switched.push_back(on); });
  backend.followKeyboard();  // the window system may start with it on
  auto first = input.keyboard().open("", {});
  backend.followKeyboard();
  backend.followKeyboard();  // switched once per change
  auto second = input.keyboard().open("", {});
  first->close();
  backend.followKeyboard();  // the later handle still holds the keyboard
  second->close();
  backend.followKeyboard();
  // The first call reports off although nothing was open yet, the first open reports on, and off
  // follows only once the second handle is closed too.
  EXPECT_EQ(switched, (std::vector<bool>{false, true, false}));
}

}  // namespace
}  // namespace zindelo
