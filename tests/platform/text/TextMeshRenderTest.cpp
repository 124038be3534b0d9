// Drawn on the real renderer: the atlas, the text shader and the quads' texture
// coordinates together put the glyph the right way up where its bounds say.

#include <gtest/gtest.h>

#include <array>

#include "platform/render/RenderTestScene.h"
#include "platform/render/Renderer.h"
#include "platform/text/TextMesh.h"

namespace zindelo {
namespace {

TEST(TextMeshRenderTest, DrawsTheGlyphUprightInItsColourOverTheBackground) {
  auto host = testutil::makeRenderHost({200, 200});
  if (!host->rendering()) GTEST_SKIP() << "no GL context";
  Engine& engine = host->engine();
  // 10 units of height over 200 pixels: 20 pixels a unit, the origin in the middle.
  testutil::addMainCamera(engine.scene(), 5, {0, 0, 1, 1});
  auto* text = engine.scene().createObject("Title").addComponent<TextMesh>();
  text->setText("L");
  text->setFontSize(80);  // an em of 8 units
  text->setAnchor(TextAnchor::MiddleCenter);
  text->setColor({1, 0, 0, 1});
  engine.runFrame();
  const Image screen = engine.renderer()->readScreen();

  const Bounds b = text->bounds();
  auto at = [&](float x, float y) {
    const std::uint8_t* p =
        screen.pixel(static_cast<int>(100 + x * 20), static_cast<int>(100 + y * 20));
    return std::array<int, 3>{p[0], p[1], p[2]};
  };
  const float in = 0.3f;  // units inside the edge, well within the strokes
  const std::array<int, 3> red{255, 0, 0}, blue{0, 0, 255};
  EXPECT_EQ(at(b.min.x + in, b.max.y - in), red);   // top of the stem
  EXPECT_EQ(at(b.min.x + in, b.min.y + in), red);   // the corner
  EXPECT_EQ(at(b.max.x - in, b.min.y + in), red);   // end of the foot
  EXPECT_EQ(at(b.max.x - in, b.max.y - in), blue);  // the open corner shows what is behind
  EXPECT_EQ(at(b.max.x + 1, b.center().y), blue);
}

}  // namespace
}  // namespace zindelo
