#pragma once
// Where a window goes on the desktop, as plain arithmetic in the window
// system's units: a wanted size shrunk, keeping its shape, until the window
// and its frame lie inside a display's usable area (the display less its
// panels and docks), and whether a remembered place still lies inside one.
// No SDL here: the cases are tested without a display.

#include <cstddef>
#include <optional>
#include <span>

#include <glm/vec2.hpp>

namespace zindelo {

struct ScreenRect {
  glm::ivec2 position{0, 0};
  glm::ivec2 size{0, 0};
  bool operator==(const ScreenRect&) const = default;
};

// What the window manager draws around a window: title bar and borders.
struct FrameBorders {
  int top = 0;
  int left = 0;
  int bottom = 0;
  int right = 0;
  bool operator==(const FrameBorders&) const = default;
};

// A window's place: its inside (the rectangle the app draws in) and its frame.
struct WindowPlace {
  ScreenRect inside;
  FrameBorders frame;
  bool operator==(const WindowPlace&) const = default;
};

class WindowFit {
 public:
  // Room for a title bar and borders until the window manager tells what its frame takes.
  static constexpr FrameBorders kSafeFrame{48, 8, 8, 8};

  // The window's inside: `wanted` shrunk (never grown), keeping its shape, so that with `frame`
  // it fits `usable`; at `near` moved as little as it takes to lie inside, else centred. A usable
  // area smaller than the frame itself still gets a window of one pixel at its corner.
  static ScreenRect fit(glm::ivec2 wanted, const ScreenRect& usable, const FrameBorders& frame,
                        std::optional<glm::ivec2> near = std::nullopt);
  // The window, frame included, lies inside `usable`.
  static bool liesInside(const WindowPlace& place, const ScreenRect& usable);
  // The first of `usableAreas` a remembered window lies inside, frame included; none when it lies
  // inside none (its display gone, smaller now, or the place never was on one).
  static std::optional<std::size_t> restorableOn(const WindowPlace& remembered,
                                                 std::span<const ScreenRect> usableAreas);
};

}  // namespace zindelo
