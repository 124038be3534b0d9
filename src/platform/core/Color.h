#pragma once
// RGBA colour, components in [0, 1].

namespace zindelo {

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace zindelo
