#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "platform/gui/GuiLayout.h"
#include "support/CaseNames.h"

namespace zindelo {

void PrintTo(const GuiRect& r, std::ostream* os) {
  *os << "(" << r.x << ", " << r.y << ", " << r.width << " x " << r.height << ")";
}

namespace {

// Shares of the room are fractions of a pixel.
MATCHER_P4(RectNear, x, y, width, height, "") {
  auto near = [](float a, float b) { return std::abs(a - b) < 1e-3f; };
  return near(arg.x, x) && near(arg.y, y) && near(arg.width, width) && near(arg.height, height);
}

TEST(GuiLayoutTest, FlexibleSpaceOnAllSidesCentresAGroupBothWays) {
  // The start-up screen's layout: rows centring a picture and a line, in a centred column.
  GuiLayout layout({0, 0, 1000, 800});
  layout.addFlexibleSpace();
  layout.beginGroup(GuiAxis::Horizontal);
  layout.addFlexibleSpace();
  layout.beginGroup(GuiAxis::Vertical);
  layout.beginGroup(GuiAxis::Horizontal);
  layout.addFlexibleSpace();
  std::size_t picture = layout.addItem({200, 100});
  layout.addFlexibleSpace();
  layout.endGroup();
  layout.beginGroup(GuiAxis::Horizontal);
  layout.addFlexibleSpace();
  std::size_t line = layout.addItem({600, 30});
  layout.addFlexibleSpace();
  layout.endGroup();
  layout.endGroup();
  layout.addFlexibleSpace();
  layout.endGroup();
  layout.addFlexibleSpace();

  auto places = layout.place();
  ASSERT_EQ(places.size(), 2u);
  // 130 high in all, so the column starts (800 - 130) / 2 down; each row centres its item.
  EXPECT_THAT(places[picture], RectNear(400, 335, 200, 100));
  EXPECT_THAT(places[line], RectNear(200, 435, 600, 30));
}

struct ShareCase {
  const char* name;
  int spacesBefore;
  int spacesAfter;
  float expectedY;  // of a 100 high item in a 400 high area
};

void PrintTo(const ShareCase& c, std::ostream* os) {
  *os << c.name;
}

class GuiLayoutShares : public ::testing::TestWithParam<ShareCase> {};

TEST_P(GuiLayoutShares, FlexibleSpacesShareTheRoomLeftEqually) {
  const ShareCase& c = GetParam();
  GuiLayout layout({10, 20, 300, 400});
  for (int i = 0; i < c.spacesBefore; ++i) layout.addFlexibleSpace();
  std::size_t item = layout.addItem({50, 100});
  for (int i = 0; i < c.spacesAfter; ++i) layout.addFlexibleSpace();
  // Across a vertical group an item stays at the start, whatever the spaces do.
  EXPECT_THAT(layout.place()[item], RectNear(10, 20 + c.expectedY, 50, 100));
}

INSTANTIATE_TEST_SUITE_P(Cases, GuiLayoutShares,
                         ::testing::Values(ShareCase{"none", 0, 0, 0}, ShareCase{"after", 0, 1, 0},
                                           ShareCase{"before", 1, 0, 300},
                                           ShareCase{"both", 1, 1, 150},
                                           ShareCase{"twoBefore", 2, 1, 200}),
                         testutil::PrintedName());

TEST(GuiLayoutTest, ItemsLineUpAlongTheirGroupAndGroupsCanGrow) {
  GuiLayout layout({0, 0, 500, 300});
  std::size_t first = layout.addItem({40, 20});
  std::size_t second = layout.addItem({60, 10});
  layout.beginGroup(GuiAxis::Horizontal);
  std::size_t left = layout.addItem({30, 30});
  layout.addFlexibleSpace();
  std::size_t right = layout.addItem({30, 50});
  layout.endGroup();
  // A vertical group holding space grows along the area's axis and takes the rest of the height.
  layout.beginGroup(GuiAxis::Vertical);
  layout.addFlexibleSpace();
  std::size_t bottom = layout.addItem({10, 10});
  layout.endGroup();

  auto places = layout.place();
  EXPECT_THAT(places[first], RectNear(0, 0, 40, 20));
  EXPECT_THAT(places[second], RectNear(0, 20, 60, 10));
  // The row stretches across the area, so its space pushes the right item to the edge.
  EXPECT_THAT(places[left], RectNear(0, 30, 30, 30));
  EXPECT_THAT(places[right], RectNear(470, 30, 30, 50));
  EXPECT_THAT(places[bottom], RectNear(0, 290, 10, 10));
}

TEST(GuiLayoutTest, TooLittleRoomShrinksNothingAndOpenGroupsAreClosed) {
  GuiLayout layout({0, 0, 100, 50});
  layout.addFlexibleSpace();
  std::size_t a = layout.addItem({80, 40});
  layout.beginGroup(GuiAxis::Horizontal);
  std::size_t b = layout.addItem({150, 40});
  EXPECT_TRUE(layout.endGroup());
  EXPECT_FALSE(layout.endGroup());  // the area is not a group to end
  layout.beginGroup(GuiAxis::Vertical);
  std::size_t c = layout.addItem({10, 10});  // its group is never ended

  auto places = layout.place();
  EXPECT_THAT(places[a], RectNear(0, 0, 80, 40));
  EXPECT_THAT(places[b], RectNear(0, 40, 150, 40));
  EXPECT_THAT(places[c], RectNear(0, 80, 10, 10));
}

}  // namespace
}  // namespace zindelo
