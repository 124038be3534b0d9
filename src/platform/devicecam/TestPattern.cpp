/*
 * Draws a test picture that depends only on the settings and the frame number, so the same input
 * gives the same pixels. The gradient is written first and covers the whole image; marks, labels,
 * disc, counter and bar then go over it through Canvas, which works from the top down and flips
 * rows for the bottom-up image. For a device that does not face the user the finished picture is
 * turned by half a circle, so that step has to stay last.
 */
#include "platform/devicecam/TestPattern.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <numbers>
#include <string>
#include <string_view>

namespace zindelo {

namespace {

struct Rgb {
  std::uint8_t r, g, b;
};

struct Palette {
  Rgb top, bottom, label;
};

constexpr std::array<Palette, 4> kPalettes{{
    {{40, 110, 220}, {10, 30, 90}, {255, 230, 80}},   // blue
    {{235, 130, 40}, {100, 40, 10}, {40, 220, 255}},  // orange
    {{40, 190, 90}, {10, 70, 30}, {255, 120, 220}},   // green
    {{160, 70, 210}, {50, 20, 80}, {150, 255, 120}},  // purple
}};

constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kDisc{255, 210, 0};

// 5 x 7 glyphs, rows from the top.
struct Glyph {
  char c;
  std::array<std::string_view, 7> rows;
};

// Holds just the digits and the letters of the labels drawn below; a new label with other letters
// needs their glyphs added here.
constexpr std::array<Glyph, 22> kGlyphs{{
    {'0', {" ### ", "#   #", "#  ##", "# # #", "##  #", "#   #", " ### "}},
    {'1', {"  #  ", " ##  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
    {'2', {" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"}},
    {'3', {"#####", "   # ", "  #  ", "   # ", "    #", "#   #", " ### "}},
    {'4', {"   # ", "  ## ", " # # ", "#  # ", "#####", "   # ", "   # "}},
    {'5', {"#####", "#    ", "#### ", "    #", "    #", "#   #", " ### "}},
    {'6', {"  ## ", " #   ", "#    ", "#### ", "#   #", "#   #", " ### "}},
    {'7', {"#####", "    #", "   # ", "  #  ", " #   ", " #   ", " #   "}},
    {'8', {" ### ", "#   #", "#   #", " ### ", "#   #", "#   #", " ### "}},
    {'9', {" ### ", "#   #", "#   #", " ####", "    #", "   # ", " ##  "}},
    {'A', {" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {'B', {"#### ", "#   #", "#   #", "#### ", "#   #", "#   #", "#### "}},
    {'C', {" ### ", "#   #", "#    ", "#    ", "#    ", "#   #", " ### "}},
    {'F', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#    "}},
    {'K', {"#   #", "#  # ", "# #  ", "##   ", "# #  ", "#  # ", "#   #"}},
    {'L', {"#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"}},
    {'N', {"#   #", "##  #", "# # #", "#  ##", "#   #", "#   #", "#   #"}},
    {'O', {" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {'P', {"#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "}},
    {'R', {"#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"}},
    {'T', {"#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "}},
    {'U', {"#   #", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
}};

const Glyph* glyphFor(char c) {
  for (const Glyph& g : kGlyphs) {
    if (g.c == c) return &g;
  }
  return nullptr;
}

// Draws in upright coordinates: x from the left, y from the top.
class Canvas {
 public:
  explicit Canvas(Image& image) : image_(image) {}
  int width() const { return image_.width; }
  int height() const { return image_.height; }

  // Pixels outside the image are dropped, so shapes may hang over an edge. Row 0 of the image is
  // the bottom one, hence the flip: y = 0 lands in row height - 1.
  void put(int x, int y, Rgb c) {
    if (x < 0 || y < 0 || x >= image_.width || y >= image_.height) return;
    std::uint8_t* p = image_.pixel(x, image_.height - 1 - y);
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = 255;
  }
  void rect(int x0, int y0, int w, int h, Rgb c) {
    // Clamping the loops keeps a large overhang cheap, and a width or height of zero draws
    // nothing.
    for (int y = std::max(0, y0); y < std::min(image_.height, y0 + h); ++y) {
      for (int x = std::max(0, x0); x < std::min(image_.width, x0 + w); ++x) put(x, y, c);
    }
  }
  static int textWidth(std::string_view text, int scale) {
    // Each character takes five columns and a gap of one, and the last gap is not counted: "UP" at
    // scale 2 is 2 * 6 * 2 - 2 = 22 pixels wide.
    return text.empty() ? 0 : static_cast<int>(text.size()) * 6 * scale - scale;
  }
  void text(std::string_view text, int x, int y, int scale, Rgb c) {
    for (char ch : text) {
      if (const Glyph* g = glyphFor(ch)) {
        for (int row = 0; row < 7; ++row) {
          for (int col = 0; col < 5; ++col) {
            if (g->rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] == '#') {
              rect(x + col * scale, y + row * scale, scale, scale, c);
            }
          }
        }
      }
      // Advances for a character without a glyph too, which leaves a blank and keeps the text in
      // step with textWidth().
      x += 6 * scale;
    }
  }
  void textCentred(std::string_view s, int centreX, int y, int scale, Rgb c) {
    text(s, centreX - textWidth(s, scale) / 2, y, scale, c);
  }

 private:
  Image& image_;
};

}  // namespace

void TestPattern::render(const TestPatternSettings& look, std::uint64_t frameNumber, Image& out) {
  int w = std::max(1, look.size.x), h = std::max(1, look.size.y);
  // A fitting image is reused without clearing, because the background overwrites every pixel; a
  // caller that passes the same image again saves the allocation.
  if (out.width != w || out.height != h || out.channels != 4 || !out.valid())
    out = Image::blank(w, h, 4);
  // The remainder keeps the index within the table: palette 5 uses entry 1.
  const Palette& palette = kPalettes[static_cast<std::size_t>(look.palette) % kPalettes.size()];

  // Background: the palette's gradient from top to bottom.
  for (int y = 0; y < h; ++y) {
    // Runs from 0 in the top row to 256 in the bottom row, so both ends get the exact palette
    // colours. With five rows the middle one has t = 128, and red going from 40 to 10 gives 25. A
    // single row would divide by zero, so it takes the top colour.
    int t = h > 1 ? y * 256 / (h - 1) : 0;
    auto mix = [t](std::uint8_t a, std::uint8_t b) {
      return static_cast<std::uint8_t>((a * (256 - t) + b * t) / 256);
    };
    std::uint8_t px[4] = {mix(palette.top.r, palette.bottom.r),
                          mix(palette.top.g, palette.bottom.g),
                          mix(palette.top.b, palette.bottom.b), 255};
    std::uint8_t* row = out.row(h - 1 - y).data();
    for (int x = 0; x < w; ++x) std::memcpy(row + 4 * x, px, 4);
  }

  Canvas canvas(out);
  // Sizes follow the picture: 720 x 1280 gives a unit of 12, so a big letter is 60 x 84 pixels.
  // The lower bound of 1 keeps letters drawn in tiny pictures, though they may be clipped.
  int unit = std::max(1, std::min(w, h) / 60);  // one glyph cell of the big letters
  int margin = std::max(1, w / 32);

  // Corner mark, top-left.
  canvas.rect(margin, margin, w / 8, w / 8, kWhite);

  // Up arrow and "UP" at the top centre.
  int apexY = margin, arrowH = std::max(2, h / 10), halfBase = std::max(1, w / 10);
  for (int y = 0; y < arrowH; ++y) {
    // Widens from a single pixel at the tip: at 720 x 1280 the head has 128 rows, and its last one
    // reaches 71 pixels to each side.
    int half = halfBase * y / arrowH;
    canvas.rect(w / 2 - half, apexY + y, 2 * half + 1, 1, kWhite);
  }
  canvas.rect(w / 2 - halfBase / 3, apexY + arrowH, 2 * (halfBase / 3) + 1, arrowH / 2, kWhite);
  canvas.textCentred("UP", w / 2, apexY + arrowH + arrowH / 2 + unit, unit, kWhite);

  // Sides.
  int sideY = h / 2 - 7 * unit / 2;
  canvas.text("L", margin, sideY, unit, kWhite);
  // A glyph is five cells wide, so the R ends one margin from the right edge, mirroring the L.
  canvas.text("R", w - margin - 5 * unit, sideY, unit, kWhite);

  // The facing, in the device's own colour.
  canvas.textCentred(look.facesUser ? "FRONT" : "BACK", w / 2, h * 5 / 8, unit, palette.label);

  // Motion: a disc circling clockwise around the centre, one turn every two seconds.
  int fps = std::max(1, look.fps);
  // Taking the remainder first keeps the angle within one turn and exact for large frame numbers.
  // At 30 fps a turn is 60 frames: frame 0 is at the top, and frame 15 is a quarter turn on, at
  // the right.
  double angle = 2.0 * std::numbers::pi *
                 static_cast<double>(frameNumber % (2u * static_cast<unsigned>(fps))) / (2.0 * fps);
  int radius = std::min(w, h) / 4, disc = std::max(2, std::min(w, h) / 14);
  int cx = w / 2 + static_cast<int>(std::lround(radius * std::sin(angle)));
  // Subtracted because y grows downwards; adding it would start the disc at the bottom and run it
  // anticlockwise.
  int cy = h / 2 - static_cast<int>(std::lround(radius * std::cos(angle)));
  for (int y = -disc; y <= disc; ++y) {
    for (int x = -disc; x <= disc; ++x) {
      if (x * x + y * y <= disc * disc) canvas.put(cx + x, cy + y, kDisc);
    }
  }

  // The frame number and a bar that fills once a second.
  int small = std::max(1, unit / 2);
  // Counts up from the bottom edge: the bar's height, the margin and one small cell stay free
  // below the digits.
  canvas.textCentred(std::to_string(frameNumber), w / 2, h - margin - 7 * small - h / 40 - small,
                     small, kWhite);
  // The + 1 makes the last frame of each second fill the whole width: at 30 fps and 720 pixels,
  // frame 0 gives 24, frame 29 gives 720 and frame 30 starts again at 24.
  int barW = w * static_cast<int>(frameNumber % static_cast<unsigned>(fps) + 1) / fps;
  canvas.rect(0, h - h / 40, barW, h / 40, kWhite);

  // A back sensor is mounted turned by half a circle relative to the front one.
  if (!look.facesUser) {
    std::uint8_t* p = out.pixels.data();
    std::size_t count = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    // Swapping pixels from both ends inwards reverses the image in place, which is a half turn: at
    // 720 x 1280 pixel 0 changes places with pixel 921599. Whole pixels move, so the channel order
    // stays, and with an odd count the middle one stays put. The count is at least 1, so count - 1
    // cannot wrap.
    for (std::size_t i = 0, j = count - 1; i < j; ++i, --j) {
      std::uint32_t a, b;
      std::memcpy(&a, p + 4 * i, 4);
      std::memcpy(&b, p + 4 * j, 4);
      std::memcpy(p + 4 * i, &b, 4);
      std::memcpy(p + 4 * j, &a, 4);
    }
  }
}

Image TestPattern::render(const TestPatternSettings& look, std::uint64_t frameNumber) {
  Image image;
  // The empty image matches no size, so this overload allocates on each call; the other one suits
  // a caller that draws frame after frame.
  render(look, frameNumber, image);
  return image;
}

}  // namespace zindelo
