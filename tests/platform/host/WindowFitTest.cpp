// Where a window goes: the wanted size fitted, frame included, to a
// display's usable area, and whether a remembered place may be restored.

#include "platform/host/WindowFit.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace zindelo {
namespace {

// Checks the arithmetic of WindowFit on plain rectangles, with no display involved. fit turns a
// wanted size, a usable area, a frame and an optional place into the rectangle of the window's
// content; liesInside then confirms that content and frame together stay in the area. restorableOn
// gives the index of the area that holds a remembered place, or nothing. Positions and sizes are
// those of the content, so the borders, in the order top, left, bottom, right, come on top of
// them.
constexpr glm::ivec2 kPortrait{540, 960};
// A frame as a window manager draws it: a title bar, thin borders.
constexpr FrameBorders kFrame{22, 1, 5, 1};

TEST(WindowFitTest, TheWantedSizeShrinksKeepingItsShapeIntoTheUsableArea) {
  struct Case {
    const char* what;
    glm::ivec2 wanted;
    ScreenRect usable;
    FrameBorders frame;
    // Without it the window is centred in the room the frame leaves. With it the place is kept, or
    // moved by the least that brings the frame inside: x 1200 becomes 1366 - 1 - 360 = 1005.
    std::optional<glm::ivec2> near;
    ScreenRect expected;
  };
  // With kFrame on 1366x768, 1364x741 is left for the content. 540x960 scales by 741 / 960, so the
  // width is 416 after rounding down, and x is 1 + (1364 - 416) / 2 = 475.
  const Case cases[] = {
      {"a small screen, before the frame is told",
       kPortrait,
       {{0, 0}, {1366, 768}},
       WindowFit::kSafeFrame,
       std::nullopt,
       {{483, 48}, {400, 712}}},
      {"a small screen, the real frame",
       kPortrait,
       {{0, 0}, {1366, 768}},
       kFrame,
       std::nullopt,
       {{475, 22}, {416, 741}}},
      {"a large screen: no shrink, centred",
       kPortrait,
       {{0, 0}, {2560, 1440}},
       kFrame,
       std::nullopt,
       {{1010, 248}, {540, 960}}},
      {"a small screen less a top panel and a bottom dock",
       kPortrait,
       {{0, 27}, {1366, 693}},
       kFrame,
       std::nullopt,
       {{496, 49}, {374, 666}}},
      {"a large screen less a top panel and a left dock",
       kPortrait,
       {{70, 32}, {1850, 1048}},
       kFrame,
       std::nullopt,
       {{725, 84}, {540, 960}}},
      {"a second display, right of the first",
       kPortrait,
       {{1366, 0}, {1920, 1080}},
       kFrame,
       std::nullopt,
       {{2056, 68}, {540, 960}}},
      {"landscape into a portrait area: the width limits",
       {1000, 500},
       {{0, 0}, {600, 1000}},
       {},
       std::nullopt,
       {{0, 350}, {600, 300}}},
      {"an area smaller than the frame: one pixel at its corner",
       kPortrait,
       {{0, 0}, {10, 30}},
       WindowFit::kSafeFrame,
       std::nullopt,
       {{8, 48}, {1, 1}}},
      {"a place asked for that fits stays",
       {360, 500},
       {{0, 0}, {1366, 768}},
       kFrame,
       glm::ivec2(301, 172),
       {{301, 172}, {360, 500}}},
      {"a place asked for past the corner moves in as little as it takes",
       {360, 500},
       {{0, 0}, {1366, 768}},
       kFrame,
       glm::ivec2(1200, 400),
       {{1005, 263}, {360, 500}}},
      {"a place asked for, too large: shrunk and moved in",
       {1000, 2000},
       {{0, 0}, {1366, 768}},
       kFrame,
       glm::ivec2(-50, -50),
       {{1, 22}, {370, 741}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScreenRect fitted = WindowFit::fit(c.wanted, c.usable, c.frame, c.near);
    EXPECT_EQ(fitted.position, c.expected.position);
    EXPECT_EQ(fitted.size, c.expected.size);
    // kSafeFrame takes 16 pixels across and 56 down. The 10x30 area cannot hold even that, so its
    // one-pixel result sticks out and is left out of this check.
    if (c.usable.size.x > 16 && c.usable.size.y > 56) {
      EXPECT_TRUE(WindowFit::liesInside({fitted, c.frame}, c.usable)) << "frame included";
    }
  }
}

TEST(WindowFitTest, ARememberedPlaceIsRestoredOnlyInsideAUsableArea) {
  // A laptop with a top panel, and a larger display to its right.
  const std::vector<ScreenRect> displays{{{0, 27}, {1366, 741}}, {{1366, 0}, {1920, 1080}}};
  struct Case {
    const char* what;
    WindowPlace remembered;
    std::vector<ScreenRect> areas;
    std::optional<std::size_t> restoredOn;
  };
  // Touching edges count as inside: content at y 49 under a 22 pixel title bar starts at 27, and
  // 49 + 714 + 5 ends at 768, exactly the first area's span. At y 30 the title bar would start at
  // 8, above 27, so that place is refused.
  const Case cases[] = {
      {"on the first display", {{{301, 172}, {360, 500}}, kFrame}, displays, 0},
      {"on the second display", {{{2000, 100}, {540, 960}}, kFrame}, displays, 1},
      {"filling the usable area, frame included", {{{1, 49}, {1364, 714}}, kFrame}, displays, 0},
      {"its title bar under the panel", {{{100, 30}, {360, 500}}, kFrame}, displays, std::nullopt},
      {"off every display", {{{3500, 100}, {360, 500}}, kFrame}, displays, std::nullopt},
      {"across two displays", {{{1200, 100}, {360, 500}}, kFrame}, displays, std::nullopt},
      {"larger than the display it was on",
       {{{1, 49}, {1920, 1000}}, kFrame},
       displays,
       std::nullopt},
      {"its display gone", {{{2000, 100}, {540, 960}}, kFrame}, {displays[0]}, std::nullopt},
      {"no display told", {{{301, 172}, {360, 500}}, kFrame}, {}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(WindowFit::restorableOn(c.remembered, c.areas), c.restoredOn);
  }
}

}  // namespace
}  // namespace zindelo
