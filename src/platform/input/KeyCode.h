#pragma once
// Keys the app reacts to. Escape is also the phone's Back key.

#include <optional>
#include <string_view>

namespace zindelo {

enum class KeyCode {
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Escape,
  Return,
  Backspace,
  Tab,
  Space,
  Delete,
  Left,
  Right,
  Up,
  Down,
};

// "A" (letters in either case), "Escape" or "Back", "Return", "Backspace"...
std::optional<KeyCode> keyCodeFromName(std::string_view name);

}  // namespace zindelo
