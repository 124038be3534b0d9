// Draws the two image targets and everything made from them:
//   docs/targets/ps1.png, pa2.png           printable, 150 x 200 mm at 300 dpi
//   assets/StreamingAssets/ZindeloAR/       the dataset (Ludrin.xml, Ludrin.dat)
//   assets/video/ar_targets_480x640.webm    6 s, 15 fps: the targets come, move and go
//   assets/video/ar_targets_480x640.json    per frame, which target is full, partly or not in view
// Built and run by tools/ar/make_ar_assets.sh. Deterministic: fixed seeds.
//
// The art is made to track: hundreds of overlapping polygons, strokes and rings
// of strongly different lightness at many sizes (corners at every scale, no
// repeats, no symmetry), a thick frame and the target's name. Each target has
// its own seed and palette.

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include <opencv2/calib3d.hpp>
#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "platform/ar/ArDataset.h"

namespace {

namespace fs = std::filesystem;
using zindelo::ArDataset;

constexpr double kWidthMetres = 0.150;
constexpr double kHeightMetres = 0.200;
constexpr int kPrintWidth = 1772;   // 150 mm at 300 dpi
constexpr int kPrintHeight = 2362;  // 200 mm at 300 dpi
constexpr int kDatasetWidth = 360;  // the stored picture the matcher learns from
constexpr int kFrameWidth = 480, kFrameHeight = 640, kFps = 15, kFrames = 90;
// The tracker's camera model: 65 degrees across the long side.
const double kFocal = 0.5 * kFrameHeight / std::tan(65.0 * CV_PI / 360.0);

// Hue is in degrees and the other two run from 0 to 1, as OpenCV takes float HSV; the result is
// BGR scaled to 0..255. Adding 360 before fmod keeps the hue from going negative: base 15 with a
// draw of -70 gives 305.
cv::Scalar paletteColour(cv::RNG& rng, double hueBase, double hueSpread) {
  // Lightness first, spread wide, so the grey picture keeps the contrast.
  const double hue = std::fmod(hueBase + rng.uniform(-hueSpread, hueSpread) + 360.0, 360.0);
  const double value = rng.uniform(0.08, 1.0), saturation = rng.uniform(0.35, 1.0);
  cv::Mat hsv(1, 1, CV_32FC3, cv::Scalar(hue, saturation, value)), bgr;
  cv::cvtColor(hsv, bgr, cv::COLOR_HSV2BGR);
  auto c = bgr.at<cv::Vec3f>(0, 0);
  return {c[0] * 255, c[1] * 255, c[2] * 255};
}

// Paints in layers, each over the last: polygons, strokes, rings, border, name. All shapes draw
// from one generator, so one more or one fewer draw changes everything painted after it, and with
// it the print, the dataset and the video.
cv::Mat drawTarget(const std::string& name, std::uint64_t seed, double hueBase) {
  cv::RNG rng(seed);
  cv::Mat art(kPrintHeight, kPrintWidth, CV_8UC3, cv::Scalar(236, 240, 242));
  const double scale = kPrintWidth / 1000.0;
  auto point = [&] { return cv::Point(rng.uniform(0, kPrintWidth), rng.uniform(0, kPrintHeight)); };
  auto size = [&](double low, double high) {  // log-uniform
    // Equal ratios are equally likely, so for 12 to 260 half the draws fall below sqrt(12 * 260),
    // about 56. Multiplied by scale (1.772), the radii run from about 21 to 461 pixels.
    return std::exp(rng.uniform(std::log(low), std::log(high))) * scale;
  };
  for (int i = 0; i < 420; ++i) {
    const cv::Point centre = point();
    const double radius = size(12, 260);
    // The upper bound is exclusive for integers: three to six corners.
    const int corners = rng.uniform(3, 7);
    std::vector<cv::Point> polygon;
    double angle = rng.uniform(0.0, 2 * CV_PI);
    for (int k = 0; k < corners; ++k) {
      // With four corners a step is between 0.6 and about 2.17 radians, which keeps the corners
      // unevenly spaced.
      angle += rng.uniform(0.6, 2 * CV_PI / corners + 0.6);
      const double r = radius * rng.uniform(0.45, 1.0);
      polygon.emplace_back(centre.x + static_cast<int>(r * std::cos(angle)),
                           centre.y + static_cast<int>(r * std::sin(angle)));
    }
    cv::fillPoly(art, std::vector<std::vector<cv::Point>>{polygon}, paletteColour(rng, hueBase, 70),
                 cv::LINE_AA);
  }
  for (int i = 0; i < 140; ++i) {
    cv::line(art, point(), point() + cv::Point(rng.uniform(-300, 300), rng.uniform(-300, 300)),
             paletteColour(rng, hueBase + 180, 40), static_cast<int>(size(3, 22)), cv::LINE_AA);
  }
  for (int i = 0; i < 70; ++i) {
    cv::circle(art, point(), static_cast<int>(size(10, 120)), paletteColour(rng, hueBase, 120),
               static_cast<int>(size(3, 16)), cv::LINE_AA);
  }
  const int frame = kPrintWidth / 28;
  // The line is centred on the picture's edge, so only its inner half shows: frame is 1772 / 28 =
  // 63, and of the 126 pixels drawn about 63 remain visible.
  cv::rectangle(art, {0, 0}, {kPrintWidth - 1, kPrintHeight - 1}, cv::Scalar(20, 20, 20),
                2 * frame);
  // The name, in a box in one corner only.
  cv::rectangle(art, {frame * 2, frame * 2}, {frame * 2 + 560, frame * 2 + 260},
                cv::Scalar(250, 250, 250), cv::FILLED);
  // The point is the left end of the text's baseline, not its top, hence the 210 pixels down into
  // a box 260 high.
  cv::putText(art, name, {frame * 2 + 30, frame * 2 + 210}, cv::FONT_HERSHEY_DUPLEX, 7.0,
              cv::Scalar(15, 15, 15), 18, cv::LINE_AA);
  return art;
}

cv::Mat drawBackground(cv::Size size) {
  cv::RNG rng(4242);
  cv::Mat back(size, CV_8UC3);
  // One random colour per 40 pixels, enlarged with cubic interpolation, makes smooth patches; 560
  // x 720 starts from 14 x 18.
  cv::Mat small(size.height / 40, size.width / 40, CV_8UC3);
  rng.fill(small, cv::RNG::UNIFORM, 60, 200);
  cv::resize(small, back, size, 0, 0, cv::INTER_CUBIC);
  // A room's clutter: soft shapes and stripes of modest contrast.
  for (int i = 0; i < 260; ++i) {
    const cv::Point c(rng.uniform(0, size.width), rng.uniform(0, size.height));
    const cv::Scalar colour(rng.uniform(30, 230), rng.uniform(30, 230), rng.uniform(30, 230));
    if (i % 3 == 0) {
      cv::ellipse(back, c, {rng.uniform(5, 60), rng.uniform(5, 60)}, rng.uniform(0, 180), 0, 360,
                  colour, cv::FILLED, cv::LINE_AA);
    } else {
      cv::line(back, c, c + cv::Point(rng.uniform(-120, 120), rng.uniform(-120, 120)), colour,
               rng.uniform(1, 9), cv::LINE_AA);
    }
  }
  // A kernel size of zero lets OpenCV work it out from the sigma of 1.6.
  cv::GaussianBlur(back, back, {0, 0}, 1.6);
  return back;
}

struct Pose {
  double x, y, z, yaw, pitch, roll;  // metres and degrees, the solver's camera (y down)
};

// Linear between keys, and held at the first and last values outside them. Keys must be non-empty
// and in rising frame order. With keys (4, -0.48) and (20, -0.02), frame 12 is halfway, t = 8 /
// 16, and gives -0.25.
double keyframed(const std::vector<std::pair<int, double>>& keys, int frame) {
  if (frame <= keys.front().first) return keys.front().second;
  for (std::size_t i = 1; i < keys.size(); ++i) {
    if (frame <= keys[i].first) {
      const double t = double(frame - keys[i - 1].first) / (keys[i].first - keys[i - 1].first);
      return keys[i - 1].second + t * (keys[i].second - keys[i - 1].second);
    }
  }
  return keys.back().second;
}

// Gives the target's corners in frame pixels, in the order top left, top right, bottom right,
// bottom left, which warpInto relies on. The corners lie around the origin, so the pose places the
// target's centre.
std::vector<cv::Point2f> project(const Pose& pose) {
  const double rad = CV_PI / 180;
  // projectPoints reads this as one rotation vector, its direction the axis and its length the
  // angle, not as three turns made one after another.
  cv::Vec3d rotation(pose.pitch * rad, pose.yaw * rad, pose.roll * rad);
  std::vector<cv::Point3f> corners{{float(-kWidthMetres / 2), float(-kHeightMetres / 2), 0},
                                   {float(kWidthMetres / 2), float(-kHeightMetres / 2), 0},
                                   {float(kWidthMetres / 2), float(kHeightMetres / 2), 0},
                                   {float(-kWidthMetres / 2), float(kHeightMetres / 2), 0}};
  // The focal length is about 502 pixels, so an untilted target 0.45 m away is about 502 * 0.15 /
  // 0.45 = 167 pixels wide.
  const cv::Matx33d camera(kFocal, 0, kFrameWidth / 2.0, 0, kFocal, kFrameHeight / 2.0, 0, 0, 1);
  std::vector<cv::Point2f> quad;
  cv::projectPoints(corners, rotation, cv::Vec3d(pose.x, pose.y, pose.z), camera, cv::noArray(),
                    quad);
  return quad;
}

// "full" needs all four corners at least one pixel inside the frame, x from 1 to 478 and y from 1
// to 638. Otherwise the overlapping area decides, and half a square pixel or less counts as
// "absent".
std::string visibility(const std::vector<cv::Point2f>& quad) {
  bool inside = true;
  for (const auto& p : quad) {
    inside = inside && p.x >= 1 && p.y >= 1 && p.x <= kFrameWidth - 2 && p.y <= kFrameHeight - 2;
  }
  if (inside) return "full";
  std::vector<cv::Point2f> frame{
      {0, 0}, {kFrameWidth, 0}, {kFrameWidth, kFrameHeight}, {0, kFrameHeight}};
  std::vector<cv::Point2f> hull, overlap;
  cv::convexHull(quad, hull);
  return cv::intersectConvexConvex(hull, frame, overlap) > 0.5f ? "partial" : "absent";
}

void warpInto(cv::Mat& frame, const cv::Mat& art, const std::vector<cv::Point2f>& quad) {
  const float w = float(art.cols), h = float(art.rows);
  std::vector<cv::Point2f> source{{0, 0}, {w, 0}, {w, h}, {0, h}};
  // BORDER_TRANSPARENT leaves pixels outside the quad as they were, which keeps the background and
  // any target painted earlier.
  cv::warpPerspective(art, frame, cv::getPerspectiveTransform(source, quad), frame.size(),
                      cv::INTER_AREA, cv::BORDER_TRANSPARENT);
}

zindelo::ImageTarget datasetEntry(const std::string& name, const cv::Mat& print) {
  cv::Mat grey, small;
  cv::cvtColor(print, grey, cv::COLOR_BGR2GRAY);
  // Integer division rounds down: 360 * 2362 / 1772 gives 479.
  const int height = kDatasetWidth * print.rows / print.cols;
  cv::resize(grey, small, {kDatasetWidth, height}, 0, 0, cv::INTER_AREA);
  zindelo::GreyImage image = zindelo::GreyImage::blank(small.cols, small.rows);
  // A picture fresh from resize has no gaps between rows, so this range is exactly its pixels in
  // row order; a view into a larger Mat would bring in bytes from outside it.
  std::copy(small.datastart, small.dataend, image.pixels.begin());
  return {name, kWidthMetres, std::move(image)};
}

}  // namespace

// Takes the repository root as an optional argument, the current folder by default. The prints
// come first because both the dataset and the video are made from them. Returns 1 if the dataset
// cannot be written, the pipe cannot be opened or the encoder ends with an error.
int main(int argc, char** argv) {
  const fs::path root = argc > 1 ? argv[1] : ".";
  struct Target {
    std::string name;
    std::uint64_t seed;
    double hue;
  };
  // The order matters: the index of a target here also picks its picture in sources and its path
  // in poses.
  const std::vector<Target> targets{{"ps1", 1101, 15}, {"pa2", 2202, 205}};

  fs::create_directories(root / "docs/targets");
  std::vector<cv::Mat> prints;
  std::vector<zindelo::ImageTarget> dataset;
  for (const auto& t : targets) {
    prints.push_back(drawTarget(t.name, t.seed, t.hue));
    cv::imwrite((root / "docs/targets" / (t.name + ".png")).string(), prints.back(),
                {cv::IMWRITE_PNG_COMPRESSION, 9});
    dataset.push_back(datasetEntry(t.name, prints.back()));
  }
  const fs::path datasetFolder = root / "assets/StreamingAssets" / ArDataset::kFolderName;
  fs::create_directories(datasetFolder);
  if (auto written = ArDataset::write(datasetFolder, dataset); !written) {
    std::cerr << written.error() << '\n';
    return 1;
  }

  // The video: ps1 comes in from the left in the upper half and leaves right; pa2 comes in from
  // the right in the lower half and leaves left; both are in view together for a while.
  std::vector<cv::Mat> sources;
  for (const auto& print : prints) {
    cv::Mat source;
    // At 720 wide the source still has several times the pixels the target covers in a frame. It
    // becomes RGB because the pipeline is told format=rgb.
    cv::resize(print, source, {720, 720 * print.rows / print.cols}, 0, 0, cv::INTER_AREA);
    cv::cvtColor(source, source, cv::COLOR_BGR2RGB);
    sources.push_back(source);
  }
  // The extra 80 pixels leave room for the camera drift: the offsets stay within 40 ± 18 and 40 ±
  // 14, so the cut-out never leaves the picture. A larger drift needs a larger margin.
  const cv::Mat background = drawBackground({kFrameWidth + 80, kFrameHeight + 80});
  cv::Mat backgroundRgb;
  cv::cvtColor(background, backgroundRgb, cv::COLOR_BGR2RGB);

  const fs::path video = root / "assets/video/ar_targets_480x640.webm";
  // The encoder reads bare pixels from its standard input with no header, so the width, height and
  // format given here must match what the loop writes.
  const std::string pipeline =
      "gst-launch-1.0 -q fdsrc fd=0 ! rawvideoparse width=" + std::to_string(kFrameWidth) +
      " height=" + std::to_string(kFrameHeight) + " format=rgb framerate=" + std::to_string(kFps) +
      "/1 ! videoconvert ! vp8enc target-bitrate=1600000 keyframe-max-dist=30 deadline=1"
      " ! webmmux ! filesink location=\"" +
      video.string() + "\"";
  FILE* encoder = popen(pipeline.c_str(), "w");
  if (!encoder) {
    std::cerr << "cannot start gst-launch-1.0\n";
    return 1;
  }
  std::ofstream json(root / "assets/video/ar_targets_480x640.json");
  json << "{\n  \"width\": " << kFrameWidth << ", \"height\": " << kFrameHeight
       << ", \"fps\": " << kFps << ",\n  \"frames\": [\n";
  cv::RNG noise(77);
  for (int f = 0; f < kFrames; ++f) {
    const double t = f;
    // y points down, so -0.115 is the upper half. At x = -0.48 and z = 0.45 the centre lands near
    // pixel 240 - 536 = -296, well out of view to the left.
    std::vector<Pose> poses{
        {keyframed({{4, -0.48}, {20, -0.02}, {52, 0.03}, {68, 0.48}}, f), -0.115, 0.45,
         22 * std::sin(t / 8), 14 * std::sin(t / 6 + 1), 9 * std::sin(t / 11)},
        {keyframed({{24, 0.48}, {40, 0.02}, {70, -0.02}, {86, -0.48}}, f), 0.12, 0.47,
         -20 * std::sin(t / 7), 12 * std::sin(t / 9), -8 * std::sin(t / 10 + 2)}};
    // A hand-held camera drifts a little.
    const int dx = 40 + int(std::lround(18 * std::sin(t / 13))),
              dy = 40 + int(std::lround(14 * std::sin(t / 17 + 1)));
    // The clone is needed because a cut-out shares its pixels with backgroundRgb; painting on it
    // directly would leave targets behind for later frames.
    cv::Mat frame = backgroundRgb(cv::Rect(dx, dy, kFrameWidth, kFrameHeight)).clone();
    json << "    {";
    for (std::size_t i = 0; i < targets.size(); ++i) {
      // The same quad is painted and judged, so the JSON describes the position actually drawn.
      const auto quad = project(poses[i]);
      warpInto(frame, sources[i], quad);
      json << (i ? ", " : "") << '"' << targets[i].name << "\": \"" << visibility(quad) << '"';
    }
    json << (f + 1 < kFrames ? "},\n" : "}\n");
    // Grain has negative values, so the sum is made in signed 16 bits; converting back clamps it,
    // for example 254 + 5 to 255.
    cv::Mat grain(frame.size(), CV_16SC3);
    noise.fill(grain, cv::RNG::NORMAL, 0, 3);
    cv::Mat noisy;
    frame.convertTo(noisy, CV_16SC3);
    noisy += grain;
    noisy.convertTo(frame, CV_8UC3);
    cv::GaussianBlur(frame, frame, {3, 3}, 0.6);
    // The clone made the rows contiguous, so one write sends the whole frame: 480 * 640 * 3 =
    // 921600 bytes.
    fwrite(frame.data, 1, frame.total() * frame.elemSize(), encoder);
  }
  json << "  ]\n}\n";
  // pclose ends the encoder's input and waits for it to finish the file, so its exit status is
  // known only here.
  return pclose(encoder) == 0 ? 0 : 1;
}
