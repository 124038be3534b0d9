/*
 * Works out in integers which part of a turned device frame becomes the picture, and ranks a
 * device's modes by running the same calculation on each.
 */
#include "platform/devicecam/FrameGeometry.h"

#include <algorithm>
#include <cstdint>
#include <tuple>

#include <glm/common.hpp>

namespace zindelo {

FrameGeometry::FrameGeometry(glm::ivec2 sensorSize, int rotation, glm::ivec2 requested)
    : sensor_(glm::max(sensorSize, glm::ivec2(1))), rotation_(normalizeRotation(rotation)) {
  upright_ = rotation_ == 90 || rotation_ == 270 ? glm::ivec2(sensor_.y, sensor_.x) : sensor_;
  glm::ivec2 want = glm::max(requested, glm::ivec2(1));
  auto uw = static_cast<std::int64_t>(upright_.x), uh = static_cast<std::int64_t>(upright_.y);
  auto rw = static_cast<std::int64_t>(want.x), rh = static_cast<std::int64_t>(want.y);
  // Compares the aspects by cross-multiplying, in 64 bits so the products fit. An upright 1280x720
  // with 480x640 wanted gives 819200 > 345600, so the crop is 540x720 at (370, 0), scaled down to
  // 480x640.
  if (uw * rh > uh * rw) {
    // Wider than asked for: full height, the width cut to the aspect.
    cropSize_ = {static_cast<int>(std::clamp<std::int64_t>((uh * rw + rh / 2) / rh, 1, uw)),
                 upright_.y};
  } else {
    cropSize_ = {upright_.x,
                 static_cast<int>(std::clamp<std::int64_t>((uw * rh + rw / 2) / rw, 1, uh))};
  }
  cropOrigin_ = (upright_ - cropSize_) / 2;
  bool larger = static_cast<std::int64_t>(cropSize_.x) * cropSize_.y > rw * rh;
  output_ = larger ? want : cropSize_;
}

int FrameGeometry::normalizeRotation(int degrees) {
  // Adding 45 before dividing rounds to the nearest quarter, and adding 360 keeps negatives in
  // range: -90 becomes 315 / 90 = 3, so 270.
  int quarter = ((degrees % 360) + 360 + 45) % 360 / 90;
  return quarter * 90;
}

std::optional<std::size_t> FrameGeometry::chooseMode(const std::vector<SensorMode>& modes,
                                                     const FeedRequest& request, int rotation) {
  std::optional<std::size_t> best;
  // Larger tuples are better.
  using Score = std::tuple<bool, bool, std::int64_t, bool, bool>;
  Score bestScore{};
  glm::ivec2 want{request.width, request.height};
  for (std::size_t i = 0; i < modes.size(); ++i) {
    const SensorMode& mode = modes[i];
    if (mode.size.x < 1 || mode.size.y < 1) continue;
    FrameGeometry geometry(mode.size, rotation, want);
    bool covers = geometry.cropSize().x >= want.x && geometry.cropSize().y >= want.y;
    std::int64_t area = static_cast<std::int64_t>(geometry.cropSize().x) * geometry.cropSize().y;
    // The negated area makes the smallest crop win among modes that cover the request, while the
    // largest wins among those that do not.
    Score score{mode.maxFps + 1e-6 >= request.fps, covers, covers ? -area : area, mode.offersFps,
                !mode.compressed};
    // The strict comparison keeps the earlier of two equal modes.
    if (!best || score > bestScore) {
      best = i;
      bestScore = score;
    }
  }
  return best;
}

}  // namespace zindelo
