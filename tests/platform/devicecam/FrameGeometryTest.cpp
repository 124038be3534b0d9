/*
 * Checks the arithmetic that takes a sensor frame to the picture a feed shows: turn it upright,
 * cut the crop, then scale down if needed. The tables give sizes and turns and compare the
 * results, with no pixels involved. One test covers requests of a fixed size, which crop to the
 * requested aspect, and another covers requests for the camera's own shape, which keep the whole
 * frame inside a bound. The others cover the rounding of angles and the choice among sensor modes,
 * which is judged by the same upright crop.
 */
#include "platform/devicecam/FrameGeometry.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace zindelo {
namespace {

// The crop is the largest centred area of the requested aspect. For 1280 x 720 and 3 : 4 it is 720
// * 3 / 4 = 540 wide and starts at (1280 - 540) / 2 = 370; being larger than 480 x 640, it is then
// scaled down to that.
TEST(CameraFrameGeometryTest, CropsTheRequestedAspectFromTheCentreAndNeverStretches) {
  struct Case {
    const char* name;
    glm::ivec2 sensor;
    int rotation;
    glm::ivec2 requested;
    // The crop is measured in the upright frame, after the turn: a 1920 x 1080 sensor at 270
    // degrees is 1080 x 1920 upright, so its crop starts at row 240 and not at a column.
    glm::ivec2 upright, cropOrigin, cropSize, output;
  };
  const std::vector<Case> cases{
      {"landscape webcam asked for portrait: smaller crop, unscaled",
       {640, 480},
       0,
       {480, 640},
       {640, 480},
       {140, 0},
       {360, 480},
       {360, 480}},
      {"larger landscape mode: cropped, then scaled down",
       {1280, 720},
       0,
       {480, 640},
       {1280, 720},
       {370, 0},
       {540, 720},
       {480, 640}},
      {"taller portrait: rows cut top and bottom",
       {720, 1280},
       0,
       {480, 640},
       {720, 1280},
       {0, 160},
       {720, 960},
       {480, 640}},
      {"sideways sensor turned upright fits exactly",
       {640, 480},
       90,
       {480, 640},
       {480, 640},
       {0, 0},
       {480, 640},
       {480, 640}},
      {"sideways full HD turned the other way",
       {1920, 1080},
       270,
       {480, 640},
       {1080, 1920},
       {0, 240},
       {1080, 1440},
       {480, 640}},
      {"half a turn keeps the size",
       {480, 640},
       180,
       {480, 640},
       {480, 640},
       {0, 0},
       {480, 640},
       {480, 640}},
      {"small mode is never scaled up",
       {320, 240},
       0,
       {480, 640},
       {320, 240},
       {70, 0},
       {180, 240},
       {180, 240}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FrameGeometry g(c.sensor, c.rotation, c.requested);
    EXPECT_EQ(g.uprightSize(), c.upright);
    EXPECT_EQ(g.cropOrigin(), c.cropOrigin);
    EXPECT_EQ(g.cropSize(), c.cropSize);
    EXPECT_EQ(g.outputSize(), c.output);
    // Never stretched: the crop has the requested aspect to within a pixel.
    EXPECT_NEAR(double(g.cropSize().x) / g.cropSize().y, double(c.requested.x) / c.requested.y,
                1.0 / g.cropSize().y);
  }
}

TEST(CameraFrameGeometryTest, RotationsNormaliseToQuarterTurns) {
  // Angles wrap into 0 to 270, negative ones too, and go to the nearest quarter: 100 is 10 away
  // from 90, while 136 is 46 from 90 but 44 from 180.
  const std::vector<std::pair<int, int>> cases{{0, 0},     {90, 90},   {180, 180}, {270, 270},
                                               {360, 0},   {-90, 270}, {450, 90},  {100, 90},
                                               {136, 180}, {-720, 0}};
  for (auto [in, out] : cases) EXPECT_EQ(FrameGeometry::normalizeRotation(in), out) << in;
}

TEST(CameraFrameGeometryTest, ChoosesTheModeThatCoversTheRequestBest) {
  FeedRequest portrait{480, 640, 15};
  struct Case {
    const char* name;
    // After size and rate come two flags: whether the mode offers the asked rate exactly, and
    // whether its pictures are compressed.
    std::vector<SensorMode> modes;
    int rotation;
    // An index into modes, not a mode; an empty list gives no index.
    std::optional<std::size_t> chosen;
  };
  // The turn can change the winner: at 90 degrees 640 x 480 stands as 480 x 640 and covers the
  // request exactly, so index 0 wins, though unturned its crop of 360 x 480 would be too small.
  const std::vector<Case> cases{
      {"the smallest mode whose crop covers 480 x 640",
       {{{640, 480}, 30, true, false},
        {{1280, 720}, 30, true, false},
        {{1920, 1080}, 30, true, true},
        {{320, 240}, 30, true, false}},
       0,
       1},
      {"a mode too slow for the rate loses to a smaller one",
       {{{1920, 1080}, 5, false, false}, {{640, 480}, 30, true, false}},
       0,
       1},
      {"raw before compressed at the same size",
       {{{1280, 720}, 30, true, true}, {{1280, 720}, 30, true, false}},
       0,
       1},
      {"the exact rate before a faster one",
       {{{1280, 720}, 30, false, false}, {{1280, 720}, 30, true, false}},
       0,
       1},
      {"nothing covers: the largest crop",
       {{{320, 240}, 30, true, false}, {{640, 480}, 30, true, false}},
       0,
       1},
      {"a sideways sensor is judged upright",
       {{{640, 480}, 30, true, false}, {{1280, 720}, 30, true, false}},
       90,
       0},
      {"no modes", {}, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FrameGeometry::chooseMode(c.modes, portrait, c.rotation), c.chosen);
  }
}

// One factor serves both sides, the smaller of the two ratios to the bound, and it is never above
// 1. For 4000 x 100 the width decides: 1920 / 4000 is 0.48, which makes the height 48.
TEST(CameraFrameGeometryTest, TheOwnShapeKeepsTheWholeFrameScaledDownOnlyPastTheBound) {
  const FeedRequest own = FeedRequest::ownShapeWithin({1920, 1080}, 15);
  struct Case {
    const char* name;
    glm::ivec2 sensor;
    int rotation;
    glm::ivec2 output;
  };
  const std::vector<Case> cases{
      {"a landscape mode within the bound", {1280, 720}, 0, {1280, 720}},
      {"a portrait device within the bound turned its way", {1080, 1920}, 0, {1080, 1920}},
      {"a sideways sensor turned upright", {1920, 1080}, 90, {1080, 1920}},
      {"half a turn keeps the size", {640, 480}, 180, {640, 480}},
      {"4K scaled to the bound", {3840, 2160}, 0, {1920, 1080}},
      {"4 : 3 past the bound: its height fits", {8000, 6000}, 0, {1440, 1080}},
      {"a portrait 4 : 3 past the bound", {6000, 8000}, 0, {1080, 1440}},
      {"a thin strip: its width fits", {4000, 100}, 0, {1920, 48}},
      {"a single pixel stays one", {1, 1}, 0, {1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // forRequest picks the rule from the kind of request: this one keeps the frame whole, while
    // the sized request after the loop crops.
    FrameGeometry g = FrameGeometry::forRequest(c.sensor, c.rotation, own);
    EXPECT_EQ(g.cropOrigin(), glm::ivec2(0));
    // Compared with the upright size, not the sensor's, since a quarter turn swaps the sides.
    EXPECT_EQ(g.cropSize(), g.uprightSize());
    EXPECT_EQ(g.outputSize(), c.output);
    // The bound is passed as landscape for portrait outputs too, so fitsWithin has to accept 1080
    // x 1920 by turning it.
    EXPECT_TRUE(FrameGeometry::fitsWithin(g.outputSize(), {1920, 1080}));
  }
  // A request of a size still crops.
  EXPECT_EQ(FrameGeometry::forRequest({1280, 720}, 0, FeedRequest{480, 640, 15}).outputSize(),
            glm::ivec2(480, 640));
}

}  // namespace
}  // namespace zindelo
