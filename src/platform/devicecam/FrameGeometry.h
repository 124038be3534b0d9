#pragma once
// Where a feed's picture comes from in a device frame: the frame is turned
// upright, the centre crop of the requested aspect is taken from it, and the
// crop is scaled down to the requested size when it is larger. A request for
// the device's own shape takes the whole upright frame instead, scaled down
// only when it exceeds the bound. Pictures are never stretched and never
// scaled up: a smaller crop is delivered as it is.

#include <cstddef>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

namespace zindelo {

// What the app asks a feed for.
struct FeedRequest {
  int width = 480;
  int height = 640;
  // The rate asked of the device and the fastest the feed delivers; in its own shape, the slowest
  // mode rate that serves.
  int fps = 15;
  // A video file shows the picture of the feed's frame-clock time since it started, however fast
  // the frames run (a run on the simulated clock); otherwise it plays in real time.
  bool followsFrameClock = false;
  // The picture keeps the device's own shape and orientation, uncropped; width x height is then
  // a bound in either orientation (1920 x 1080 also lets a portrait device give 1080 x 1920).
  bool ownShape = false;

  // The largest picture of the device's own shape within `bound` (either orientation), from a
  // mode of at least `fps` frames a second.
  static FeedRequest ownShapeWithin(glm::ivec2 bound, int fps);
};

// One size a device can deliver.
struct SensorMode {
  glm::ivec2 size{0};
  double maxFps = 0;        // the fastest rate offered at this size
  bool offersFps = false;   // the requested rate itself is offered
  bool compressed = false;  // needs decoding (MJPEG)
};

class FrameGeometry {
 public:
  FrameGeometry() = default;
  // `rotation`: clockwise degrees that turn a device frame upright (multiples of 90).
  FrameGeometry(glm::ivec2 sensorSize, int rotation, glm::ivec2 requested);
  // As the request says: the centre crop of its size, or the whole frame in its own shape.
  static FrameGeometry forRequest(glm::ivec2 sensorSize, int rotation, const FeedRequest& request);

  glm::ivec2 sensorSize() const { return sensor_; }
  int rotation() const { return rotation_; }
  glm::ivec2 uprightSize() const { return upright_; }
  // In the upright frame, from its top-left corner.
  glm::ivec2 cropOrigin() const { return cropOrigin_; }
  glm::ivec2 cropSize() const { return cropSize_; }
  glm::ivec2 outputSize() const { return output_; }
  bool scales() const { return cropSize_ != output_; }

  // 0, 90, 180 or 270 for any multiple of 90 (other angles round to the nearest).
  static int normalizeRotation(int degrees);
  // The mode that serves a request best: one offering the rate first, then one whose crop covers
  // the requested size with the least to spare, else the largest crop; raw before compressed.
  // In the device's own shape: a mode within the bound before the smallest beyond it, and a tiny
  // one last; the rate first in each, then the largest within the bound; then the exact rate,
  // raw before compressed.
  static std::optional<std::size_t> chooseMode(const std::vector<SensorMode>& modes,
                                               const FeedRequest& request, int rotation);
  // Whether `size` lies within `bound` in either orientation.
  static bool fitsWithin(glm::ivec2 size, glm::ivec2 bound);
  // Too small to show anything: fewer than kSmallestUsefulSide pixels on its short side.
  static constexpr int kSmallestUsefulSide = 120;
  static bool isTiny(glm::ivec2 size);

 private:
  // Upright, then the crop and its output.
  void takeUpright(glm::ivec2 sensorSize, int rotation);
  void cropTo(glm::ivec2 requested);
  void keepWithin(glm::ivec2 bound);

  glm::ivec2 sensor_{0};
  int rotation_ = 0;
  glm::ivec2 upright_{0};
  glm::ivec2 cropOrigin_{0};
  glm::ivec2 cropSize_{0};
  glm::ivec2 output_{0};
};

}  // namespace zindelo
