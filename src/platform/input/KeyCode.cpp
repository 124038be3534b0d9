/*
 * Maps the key names used in scripts to key codes: a single letter by arithmetic, the other keys
 * through a table matched with exact case.
 */
#include "platform/input/KeyCode.h"

#include <array>
#include <cctype>
#include <utility>

namespace zindelo {

std::optional<KeyCode> keyCodeFromName(std::string_view name) {
  if (name.size() == 1 && std::isalpha(static_cast<unsigned char>(name[0]))) {
    // Relies on A to Z standing first to last without gaps in KeyCode: "c" gives 2, and A + 2 is
    // C. The casts matter because the character functions are undefined for negative values.
    int letter = std::toupper(static_cast<unsigned char>(name[0])) - 'A';
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + letter);
  }
  static constexpr std::array<std::pair<std::string_view, KeyCode>, 11> named = {{
      {"Escape", KeyCode::Escape},
      {"Back", KeyCode::Escape},
      {"Return", KeyCode::Return},
      {"Backspace", KeyCode::Backspace},
      {"Tab", KeyCode::Tab},
      {"Space", KeyCode::Space},
      {"Delete", KeyCode::Delete},
      {"Left", KeyCode::Left},
      {"Right", KeyCode::Right},
      {"Up", KeyCode::Up},
      {"Down", KeyCode::Down},
  }};
  for (auto& [text, key] : named) {
    if (text == name) return key;
  }
  return std::nullopt;
}

}  // namespace zindelo
