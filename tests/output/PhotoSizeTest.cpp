/*
 * Checks by table how a photo's size follows from the window, the camera's picture and a size
 * limit: the window's shape, at the larger of the window's size and the visible part of the
 * picture, then scaled down to fit the limit.
 */
#include "output/PhotoSize.h"

#include <gtest/gtest.h>

namespace zindelo {
namespace {

TEST(PhotoSizeTest, TheScreensShapeAtTheCamerasPixelsOverTheView) {
  struct Case {
    const char* what;
    glm::ivec2 screen, picture, largest, photo;
  };
  const glm::ivec2 any{16384, 16384};
  // One scale serves both sides: 1280 x 720 under a limit of 1000 x 4096 shrinks by 1000/1280,
  // which makes 720 into 562.5, expected as 563.
  const Case cases[] = {
      {"a camera twice the window", {640, 360}, {1280, 720}, any, {1280, 720}},
      {"its middle 405 x 720 in a portrait window", {540, 960}, {1280, 720}, any, {540, 960}},
      {"a small camera on a large screen", {1080, 1920}, {480, 640}, any, {1080, 1920}},
      {"the camera's size on a screen of its shape", {1920, 1080}, {1920, 1080}, any, {1920, 1080}},
      {"the middle 360 x 640 of a portrait picture", {270, 480}, {480, 640}, any, {360, 640}},
      {"no camera", {270, 480}, {0, 0}, any, {270, 480}},
      {"capped, the shape kept", {400, 300}, {4000, 3000}, {2048, 2048}, {2048, 1536}},
      {"capped by the narrower limit", {640, 360}, {1280, 720}, {1000, 4096}, {1000, 563}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(photoSizeFor(c.screen, c.picture, c.largest), c.photo) << c.what;
}

}  // namespace
}  // namespace zindelo
