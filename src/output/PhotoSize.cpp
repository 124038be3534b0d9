/*
 * Works in doubles with one factor for both sides, first enlarging the screen's size, then
 * shrinking it if either side passes the limit.
 */
#include "output/PhotoSize.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

namespace zindelo {

glm::ivec2 photoSizeFor(glm::ivec2 screen, glm::ivec2 cameraPicture, glm::ivec2 largest) {
  // Returned before the divisions by the screen's sides below.
  if (screen.x <= 0 || screen.y <= 0) return screen;
  const glm::dvec2 shown(screen);
  double scale = 1;
  if (cameraPicture.x > 0 && cameraPicture.y > 0) {
    const glm::dvec2 perScreenPixel = glm::dvec2(cameraPicture) / shown;
    scale = std::max(1.0, std::min(perScreenPixel.x, perScreenPixel.y));
  }
  glm::ivec2 size(static_cast<int>(std::lround(shown.x * scale)),
                  static_cast<int>(std::lround(shown.y * scale)));
  // A limit of zero or less on either side means no limit.
  if (largest.x <= 0 || largest.y <= 0) return size;
  if (size.x <= largest.x && size.y <= largest.y) return size;
  // Scaled down to the limit as a whole, so the photo keeps the screen's shape.
  const double fit = std::min(largest.x / shown.x, largest.y / shown.y);
  size = {static_cast<int>(std::lround(shown.x * fit)),
          static_cast<int>(std::lround(shown.y * fit))};
  // A thin side can round to 0: 4000 x 1 limited to 1000 x 1000 gives 1000 x 0, raised here to
  // 1000 x 1.
  return glm::clamp(size, glm::ivec2(1), largest);
}

}  // namespace zindelo
