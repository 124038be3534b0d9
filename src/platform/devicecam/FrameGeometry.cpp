/*
 * Works out how a device frame becomes a feed picture: its upright size, the part kept and the
 * output size. takeUpright() has to run first, because cropTo() and keepWithin() both measure
 * against the upright size it sets; the former cuts to the requested aspect, the latter keeps the
 * whole picture and shrinks it into a bound. chooseMode() ranks the modes a device offers, for a
 * fixed shape by the crop each would leave.
 */
#include "platform/devicecam/FrameGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <tuple>

#include <glm/common.hpp>

namespace zindelo {

FeedRequest FeedRequest::ownShapeWithin(glm::ivec2 bound, int fps) {
  FeedRequest request;
  request.width = bound.x;
  request.height = bound.y;
  request.fps = fps;
  request.ownShape = true;
  return request;
}

FrameGeometry::FrameGeometry(glm::ivec2 sensorSize, int rotation, glm::ivec2 requested) {
  takeUpright(sensorSize, rotation);
  cropTo(requested);
}

FrameGeometry FrameGeometry::forRequest(glm::ivec2 sensorSize, int rotation,
                                        const FeedRequest& request) {
  if (!request.ownShape)
    return FrameGeometry(sensorSize, rotation, {request.width, request.height});
  FrameGeometry geometry;
  geometry.takeUpright(sensorSize, rotation);
  geometry.keepWithin({request.width, request.height});
  return geometry;
}

void FrameGeometry::takeUpright(glm::ivec2 sensorSize, int rotation) {
  // Sides below 1 become 1, which keeps the divisions in keepWithin() away from zero.
  sensor_ = glm::max(sensorSize, glm::ivec2(1));
  rotation_ = normalizeRotation(rotation);
  upright_ = rotation_ == 90 || rotation_ == 270 ? glm::ivec2(sensor_.y, sensor_.x) : sensor_;
}

void FrameGeometry::cropTo(glm::ivec2 requested) {
  glm::ivec2 want = glm::max(requested, glm::ivec2(1));
  auto uw = static_cast<std::int64_t>(upright_.x), uh = static_cast<std::int64_t>(upright_.y);
  auto rw = static_cast<std::int64_t>(want.x), rh = static_cast<std::int64_t>(want.y);
  // Compares the aspects by cross-multiplying, in 64 bits so that the products cannot overflow.
  // Upright 1920 x 1080 for 480 x 640 is wider: the width becomes (1080 * 480 + 320) / 640 = 810,
  // starting at column 555.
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
  // A crop with no more pixels than asked for is put out as it is, not enlarged: upright 480 x 640
  // for 640 x 480 gives 480 x 360.
  output_ = larger ? want : cropSize_;
}

void FrameGeometry::keepWithin(glm::ivec2 bound) {
  cropOrigin_ = glm::ivec2(0);
  cropSize_ = upright_;
  // The bound turned like the picture: its long side along the picture's long side.
  glm::ivec2 b = glm::max(bound, glm::ivec2(1));
  int longSide = std::max(b.x, b.y), shortSide = std::min(b.x, b.y);
  glm::ivec2 turned =
      upright_.x >= upright_.y ? glm::ivec2(longSide, shortSide) : glm::ivec2(shortSide, longSide);
  // The tighter side decides, and 1.0 rules out enlarging. For 4000 x 3000 within 1280 x 720 the
  // ratios are 0.32 and 0.24, so the output is 960 x 720.
  double scale = std::min({1.0, static_cast<double>(turned.x) / upright_.x,
                           static_cast<double>(turned.y) / upright_.y});
  // The clamp keeps the short side of a very long, thin picture from rounding to 0.
  output_ = scale >= 1.0 ? upright_
                         : glm::clamp(glm::ivec2(static_cast<int>(std::lround(upright_.x * scale)),
                                                 static_cast<int>(std::lround(upright_.y * scale))),
                                      glm::ivec2(1), turned);
}

int FrameGeometry::normalizeRotation(int degrees) {
  // Rounds to the nearest quarter turn, negative angles included: 350 gives 0, -90 gives 270.
  int quarter = ((degrees % 360) + 360 + 45) % 360 / 90;
  return quarter * 90;
}

bool FrameGeometry::fitsWithin(glm::ivec2 size, glm::ivec2 bound) {
  // Long side against long side, so 720 x 1280 fits a bound of 1280 x 720.
  return std::max(size.x, size.y) <= std::max(bound.x, bound.y) &&
         std::min(size.x, size.y) <= std::min(bound.x, bound.y);
}

bool FrameGeometry::isTiny(glm::ivec2 size) {
  return std::min(size.x, size.y) < kSmallestUsefulSide;
}

std::optional<std::size_t> FrameGeometry::chooseMode(const std::vector<SensorMode>& modes,
                                                     const FeedRequest& request, int rotation) {
  std::optional<std::size_t> best;
  // Larger tuples are better.
  using Score = std::tuple<int, bool, std::int64_t, bool, bool>;
  Score bestScore{};
  glm::ivec2 want{request.width, request.height};
  for (std::size_t i = 0; i < modes.size(); ++i) {
    const SensorMode& mode = modes[i];
    if (mode.size.x < 1 || mode.size.y < 1) continue;
    bool fast = mode.maxFps + 1e-6 >= request.fps;
    Score score;
    if (request.ownShape) {
      std::int64_t area = static_cast<std::int64_t>(mode.size.x) * mode.size.y;
      // Within the bound, beyond it (scaled down), tiny.
      int group = isTiny(mode.size) ? 0 : fitsWithin(mode.size, want) ? 2 : 1;
      // The size group outranks speed, so a slow mode within the bound beats a fast one beyond it.
      // Beyond the bound the area is negated, so the smallest such mode wins.
      score = {group, fast, group == 1 ? -area : area, mode.offersFps, !mode.compressed};
    } else {
      FrameGeometry geometry(mode.size, rotation, want);
      bool covers = geometry.cropSize().x >= want.x && geometry.cropSize().y >= want.y;
      std::int64_t area = static_cast<std::int64_t>(geometry.cropSize().x) * geometry.cropSize().y;
      // Speed comes first here, then covering the request; the smallest covering crop wins, else
      // the largest crop. For 640 x 480 at equal speed, a 640 x 480 mode beats 1280 x 720, whose
      // crop is 960 x 720.
      score = {fast, covers, covers ? -area : area, mode.offersFps, !mode.compressed};
    }
    // Strictly greater, so of equal modes the one listed first stays.
    if (!best || score > bestScore) {
      best = i;
      bestScore = score;
    }
  }
  return best;
}

}  // namespace zindelo
