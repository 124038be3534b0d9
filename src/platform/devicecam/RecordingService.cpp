/*
 * Shrinks a picture size to fit the largest clip, never enlarging it.
 */
#include "platform/devicecam/RecordingService.h"

#include <algorithm>

namespace zindelo {

glm::ivec2 RecordingService::clipSize(glm::ivec2 size) {
  if (size.x <= 0 || size.y <= 0) return {0, 0};
  glm::ivec2 largest = size.x > size.y ? glm::ivec2(kLargestClip.y, kLargestClip.x) : kLargestClip;
  double scale = std::min(
      {1.0, static_cast<double>(largest.x) / size.x, static_cast<double>(largest.y) / size.y});
  // Rounds down to even, but not below 2: 1440 x 2560 becomes 720 x 1280, and 101 x 51 becomes 100
  // x 50.
  auto even = [scale](int side) { return std::max(2, static_cast<int>(side * scale) / 2 * 2); };
  return {even(size.x), even(size.y)};
}

}  // namespace zindelo
