/*
 * Draws immediate-mode GUI content through a probe component and checks the pixels that reach the
 * screen. Drawing code runs inside the scene's GUI pass, once per engine frame, and the image is
 * read back after the last frame run. The skins and pictures use pure channel colours, so a pixel
 * can be told to be text, background or picture from its bytes alone. Image rows count from the
 * bottom while GUI points count from the top, so the pixel checks flip y. Tests that need a
 * renderer skip themselves where no GL context can be made; the first test runs without one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>

#include "platform/core/Log.h"
#include "platform/gui/Gui.h"
#include "platform/gui/GuiTestSupport.h"
#include "platform/input/Input.h"
#include "platform/render/RenderTestScene.h"
#include "platform/render/Renderer.h"
#include "support/TestEngine.h"

namespace zindelo {
namespace {

using testutil::addGuiProbe;

// Text is pure red and the background pure blue, so neither adds to the other's channel and both
// differ from the black of an undrawn screen.
std::shared_ptr<GuiSkin> redSkin() {
  auto skin = std::make_shared<GuiSkin>("red");
  skin->fontSize = 48;
  skin->textColor = {1, 0, 0, 1};
  skin->backgroundColor = {0, 0, 1, 1};
  return skin;
}

// The start-up screen's drawing: a centred column of a centred picture and a centred line.
void centredSplash(glm::ivec2 screen, const std::shared_ptr<GuiSkin>& skin,
                   const std::shared_ptr<Texture>& picture, glm::vec2 pictureSize,
                   const char* line) {
  Gui::setSkin(skin);
  Gui::beginArea({0, 0, static_cast<float>(screen.x), static_cast<float>(screen.y)});
  // Flexible spaces come in pairs around the content and share what is left over, which is what
  // centres it: the outer pair vertically, the next pair horizontally. The begin and end calls
  // must nest exactly, the innermost group closing first.
  Gui::flexibleSpace();
  Gui::beginHorizontal();
  Gui::flexibleSpace();
  Gui::beginVertical();
  // A null picture or a null line leaves out its whole row, spaces included, so the remaining row
  // is centred alone.
  if (picture) {
    Gui::beginHorizontal();
    Gui::flexibleSpace();
    Gui::image(picture, pictureSize);
    Gui::flexibleSpace();
    Gui::endHorizontal();
  }
  if (line) {
    Gui::beginHorizontal();
    Gui::flexibleSpace();
    Gui::label(line);
    Gui::flexibleSpace();
    Gui::endHorizontal();
  }
  Gui::endVertical();
  Gui::flexibleSpace();
  Gui::endHorizontal();
  Gui::flexibleSpace();
  Gui::endArea();
}

TEST(GuiPassTest, ALabelAndAnImageInAFullScreenAreaRunWithoutARenderer) {
  auto engine = testutil::makeEngine();
  ASSERT_EQ(engine->renderer(), nullptr);
  LogCapture log;
  auto picture = testutil::quartersTexture(64, 32);
  bool inPass = false;
  // The lambda holds references to locals of the test, so frames may run only while those locals
  // are alive.
  auto& probe = addGuiProbe(engine->scene(), [&] {
    inPass = Gui::inPass();
    centredSplash(engine->screenSize(), redSkin(), picture, picture->size(),
                  "There is an installation error with this application, Please re-install!");
    EXPECT_EQ(Gui::skin().fontSize, 48);
  });
  for (int i = 0; i < 3; ++i) engine->runFrame();
  // Three frames give exactly three passes: gui() is called once per frame, with no separate
  // layout pass.
  EXPECT_EQ(probe.passes, 3);
  EXPECT_TRUE(inPass);
  EXPECT_EQ(log.count(LogLevel::Warning) + log.count(LogLevel::Error), 0u);
}

class GuiRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host = testutil::makeRenderHost(kScreen);
    // A skip in SetUp keeps the test body from running, so the tests may use renderer() without
    // checking it for null.
    if (!host->rendering()) GTEST_SKIP() << "no GL context";
  }
  Image frames(int count) {
    // The screen is read once after the loop, so the image shows the last frame; earlier frames
    // serve to get things such as fonts ready.
    for (int i = 0; i < count; ++i) host->runFrame();
    return host->engine().renderer()->readScreen();
  }
  // The pixel at a GUI point (origin top-left).
  static std::array<int, 3> guiPixel(const Image& image, int x, int y) {
    // Image row 0 is the bottom one: in an image 300 high, GUI y 0 is row 299 and GUI y 180 is row
    // 119.
    const std::uint8_t* p = image.pixel(x, image.height - 1 - y);
    return {p[0], p[1], p[2]};
  }

  static constexpr glm::ivec2 kScreen{400, 300};
  std::unique_ptr<HeadlessHost> host;
};

TEST_F(GuiRenderTest, ACentredLabelDrawsInTheSkinsTextColourAroundTheScreenCentre) {
  addGuiProbe(host->engine().scene(),
              [] { centredSplash(kScreen, redSkin(), nullptr, {}, "HHHH"); });
  // The first frame bakes the skin's size for the next.
  Image screen = frames(2);

  int red = 0, other = 0;
  // The bounds start inside out, min at the screen size and max at -1, so the first pure red pixel
  // replaces both.
  glm::ivec2 min{kScreen}, max{-1};
  for (int y = 0; y < screen.height; ++y) {
    for (int x = 0; x < screen.width; ++x) {
      const std::uint8_t* p = screen.pixel(x, y);
      if (p[0] == 0 && p[1] == 0 && p[2] == 0) continue;
      bool pure = p[0] == 255 && p[1] == 0 && p[2] == 0;
      // Glyph edges fade red over black; nothing else may show.
      if (p[1] != 0 || p[2] != 0) ++other;
      // Half-covered edge pixels are left out of the count and the bounds, so soft glyph edges do
      // not move the measured box.
      if (!pure) continue;
      ++red;
      min = glm::min(min, glm::ivec2(x, y));
      max = glm::max(max, glm::ivec2(x, y));
    }
  }
  EXPECT_EQ(other, 0);
  // Four 48-pixel capitals: hundreds of fully covered pixels.
  EXPECT_GT(red, 500);
  // The sum is halved as floats to keep a half pixel. No flip is needed for y, because the middle
  // of the screen, 150 of 300, is the same counted from either end.
  glm::vec2 centre = glm::vec2(min + max) / 2.0f;
  EXPECT_NEAR(centre.x, kScreen.x / 2.0f, 4);
  EXPECT_NEAR(centre.y, kScreen.y / 2.0f, 6);
  EXPECT_GT(max.x - min.x, 80);  // the whole line, not a stray glyph
}

TEST_F(GuiRenderTest, ACentredImageShowsItsTextureTheRightWayUp) {
  auto quarters =
      testutil::quartersTexture();  // red bottom-left, green bottom-right, blue top-left
  // The 80 x 80 picture in a 400 x 300 screen leaves (400 - 80) / 2 = 160 on either side and (300
  // - 80) / 2 = 110 above and below. No line is drawn, so the skin can be null.
  addGuiProbe(host->engine().scene(), [&] {
    centredSplash(kScreen, nullptr, quarters, {80, 80}, nullptr);
  });
  Image screen = frames(1);
  // The picture spans GUI x 160..240 and y 110..190.
  EXPECT_EQ(guiPixel(screen, 170, 180), (std::array{255, 0, 0}));
  EXPECT_EQ(guiPixel(screen, 230, 180), (std::array{0, 255, 0}));
  EXPECT_EQ(guiPixel(screen, 170, 120), (std::array{0, 0, 255}));
  // White is the fourth quarter, top-right. The sample points lie 10 pixels inside the picture's
  // edges, and the two checks after this one lie 5 pixels outside them.
  EXPECT_EQ(guiPixel(screen, 230, 120), (std::array{255, 255, 255}));
  EXPECT_EQ(guiPixel(screen, 155, 150), (std::array{0, 0, 0}));
  EXPECT_EQ(guiPixel(screen, 245, 150), (std::array{0, 0, 0}));
}

TEST_F(GuiRenderTest, ATextFieldFillsItsRectAndShowsWhatIsTyped) {
  std::string text;
  addGuiProbe(host->engine().scene(), [&] {
    Gui::setSkin(redSkin());
    // The name belongs to the control drawn next, so it is set before the field; focus is asked
    // for again in each pass.
    Gui::setNextControlName("hiddenTextField");
    Gui::focusControl("hiddenTextField");
    text = Gui::textField({0, 10, 200, 25}, text, 25);
  });
  Image empty = frames(2);
  EXPECT_EQ(guiPixel(empty, 100, 22), (std::array{0, 0, 255}));
  // The last pixel inside the rect: x 0 + 200 - 1 = 199 and y 10 + 25 - 1 = 34.
  EXPECT_EQ(guiPixel(empty, 199, 34), (std::array{0, 0, 255}));
  EXPECT_EQ(guiPixel(empty, 100, 5), (std::array{0, 0, 0}));   // above the field
  EXPECT_EQ(guiPixel(empty, 100, 36), (std::array{0, 0, 0}));  // below it
  EXPECT_EQ(guiPixel(empty, 201, 22), (std::array{0, 0, 0}));

  // Typing is queued before the frame, so that frame's pass already takes it and draws it.
  host->engine().input().textTyped("WWWWWWWW");
  Image typed = frames(1);
  EXPECT_EQ(text, "WWWWWWWW");
  int red = 0;
  for (int y = 10; y < 35; ++y) {
    // The comparison adds 1 for a pixel that is more than half red; the blue field itself adds
    // nothing.
    for (int x = 0; x < 200; ++x) red += guiPixel(typed, x, y)[0] > 128;
  }
  EXPECT_GT(red, 100);
  // The text stays inside the field.
  for (int x = 0; x < kScreen.x; ++x) EXPECT_EQ(guiPixel(typed, x, 40)[0], 0) << x;
}

TEST(GuiRenderManyGlyphsTest, MoreVerticesThan16BitIndicesReachStillDrawEveryLine) {
  auto host = testutil::makeRenderHost({1000, 1000});
  if (!host->rendering()) GTEST_SKIP() << "no GL context";
  // 120 lines of 150 glyphs: 72000 vertices, past what one run of 16-bit indices reaches.
  std::string text;
  // Newlines go between lines and not after the last, so the text has exactly 120 lines.
  for (int line = 0; line < 120; ++line) text += std::string(150, 'x') + (line < 119 ? "\n" : "");
  auto skin = redSkin();
  // Lines are 8 pixels high at this size, so line n covers GUI rows 8n to 8n + 7 and 120 lines
  // take 960 of the 1000 rows.
  skin->fontSize = 8;
  addGuiProbe(host->engine().scene(), [&] {
    Gui::setSkin(skin);
    Gui::label(text);
  });
  for (int i = 0; i < 2; ++i) host->runFrame();
  Image screen = host->engine().renderer()->readScreen();

  // Every line looks the same: the last one drawn as the first one.
  auto row = [&](int guiY) {
    // The row is copied into a vector so that two rows can be compared byte for byte with ==.
    auto bytes = screen.row(screen.height - 1 - guiY);
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
  };
  int redInFirstLine = 0;
  for (int y = 0; y < 8; ++y) {
    for (std::uint8_t value : row(y)) redInFirstLine += value > 128;
    // The last line starts at row 119 * 8 = 952. Glyphs whose indices wrapped around would leave
    // it blank or different from the first.
    EXPECT_EQ(row(y), row(119 * 8 + y)) << "row " << y << " of the last line";
  }
  EXPECT_GT(redInFirstLine, 150);
  // Row 961 lies just below the last line's 952 to 959 and must be entirely zero, so the text does
  // not run on past its end.
  EXPECT_EQ(row(120 * 8 + 1), std::vector<std::uint8_t>(row(0).size(), 0));
}

}  // namespace
}  // namespace zindelo
