#pragma once
// An axis-aligned rectangle: its corner at (x, y) and its size. The space is its user's; a screen
// capture takes screen pixels with the origin at the bottom-left, as the screen is read. Nothing
// here forbids a negative size: an operation that takes one decides what that means.

namespace zindelo {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace zindelo
