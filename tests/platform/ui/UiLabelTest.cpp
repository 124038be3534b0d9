/*
 * Checks a label in two ways. The first test compares the label's own layout, quad by quad, with
 * one built directly from the same font, text and settings, which shows that each field reaches
 * the layout. The second draws a label on the real renderer and looks for its caret by colour,
 * next to a short text and then at the edge of the rect for a text that is too wide.
 */
#include "platform/ui/UiLabel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "platform/core/AssetLibrary.h"
#include "platform/core/Scene.h"
#include "platform/core/Utf8.h"
#include "platform/render/RenderTestScene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"
#include "support/TestEngine.h"

namespace zindelo {
namespace {

TEST(UiLabelTest, LaysItsTextOutWithItsFieldsAndTheBuiltInFontUnlessGivenOne) {
  auto engine = testutil::makeEngine();
  auto* label = engine->scene().createObject("Label").addComponent<UiLabel>();
  ASSERT_TRUE(label->font());
  EXPECT_EQ(label->font(), engine->assets().load<Font>(Font::kBuiltInName));
  auto dejaVu = engine->assets().load<Font>("DejaVuSans.ttf");
  ASSERT_TRUE(dejaVu);
  label->setFont(dejaVu);
  EXPECT_EQ(label->font(), dejaVu);

  // Wider than the 200 unit rect and two lines long, so the alignment and the kept end both have
  // an effect on the quads compared below.
  const std::string text = "A label far too wide for its rect\nand a second line";
  label->setText(text);
  label->setFontSize(30);
  label->setAlignment(TextAnchor::LowerRight);
  label->setKeepEndVisible(true);
  const glm::vec2 min{-100, -40}, max{100, 40};
  // The last argument is pixels per canvas unit: 30 units at 1.5 give the 45 pixels set by hand
  // below.
  const UiTextLayout laid = label->layout(min, max, 1.5f);

  UiTextLayout::Settings settings;
  settings.fontSize = 30;
  settings.pixelSize = 45;  // on a canvas of 1.5 pixels a unit
  settings.alignment = TextAnchor::LowerRight;
  settings.keepEndVisible = true;
  const UiTextLayout expected =
      UiTextLayout::build(*dejaVu, Utf8::decode(text), settings, min, max);
  ASSERT_EQ(laid.quads().size(), expected.quads().size());
  for (std::size_t q = 0; q < laid.quads().size(); ++q) {
    EXPECT_EQ(laid.quads()[q].min, expected.quads()[q].min) << q;
    EXPECT_EQ(laid.quads()[q].uvMax, expected.quads()[q].uvMax) << q;
  }
  EXPECT_EQ(laid.caretBottom(), expected.caretBottom());
}

// A 1080 x 1920 screen: a pixel per canvas unit, the canvas centre at (540, 960).
TEST(UiLabelTest, TheCaretFollowsTheTextButStaysInsideTheRect) {
  auto host = testutil::makeRenderHost({1080, 1920});
  if (!host->rendering()) GTEST_SKIP() << "no GL context";
  Scene& scene = host->engine().scene();
  testutil::addMainCamera(scene, 5, {0, 0, 0, 1});
  SceneObject& canvas = scene.createObject("Canvas");
  canvas.addComponent<Canvas>();
  SceneObject& field = scene.createObject("Field", &canvas);
  UiRect::on(field).size = {800, 100};  // 140..940 across, 910..1010 up
  auto* label = field.addComponent<UiLabel>();
  label->setColor({0, 1, 0, 1});
  label->setAlignment(TextAnchor::MiddleLeft);
  label->setKeepEndVisible(true);
  // Green glyphs and a red caret over black, so a red pixel can only come from the caret.
  label->setCaret(true, {1, 0, 0, 1});

  // Reads the screen anew at each call, so a frame must have run since the last change to the
  // label. The thresholds leave room for slightly blended colours.
  auto red = [&](int x, int y) {
    const Image screen = host->readScreen();
    const std::uint8_t* p = screen.pixel(x, y);
    return p[0] > 200 && p[1] < 60 && p[2] < 60;
  };
  label->setText("Hi");
  host->runFrame();
  // The caret is 3 pixels wide from the end of the line; a pixel whose centre is within it.
  const float afterHi = label->layout({-400, -50}, {400, 50}, 1).caretBottom().x;
  // The layout counts from the rect's centre, which is at pixel 540. Were the caret to start at
  // 199.6 it would reach to 202.6; floor gives 199, and pixel 200 with its centre at 200.5 is
  // within it. Six pixels further on is past it.
  const int caretX = static_cast<int>(std::floor(540 + afterHi)) + 1;
  EXPECT_TRUE(red(caretX, 960)) << caretX;
  EXPECT_FALSE(red(caretX + 6, 960));

  label->setText(std::string(60, 'W'));  // ends at the right edge, where the caret would fall out
  host->runFrame();
  // The rect ends at 940, so a caret 3 pixels wide held inside it covers 937..940, pixel 938
  // included.
  EXPECT_TRUE(red(938, 960));
  EXPECT_FALSE(red(941, 960));
}

}  // namespace
}  // namespace zindelo
