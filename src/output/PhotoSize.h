#pragma once
// The photo's size in pixels: the screen's shape at the larger of the
// screen's own pixels and the camera picture's pixels over the view. The
// picture covers the view cropped evenly (PictureCover), so the view holds
// min(picture width / screen width, picture height / screen height) of its
// pixels per screen pixel: a 1280 x 720 camera in a 640 x 360 window gives a
// 1280 x 720 photo, in a 540 x 960 window (its middle 405 x 720 on show) the
// window's own 540 x 960. At most `largest` each way, the shape kept.

#include <glm/vec2.hpp>

namespace zindelo {

// `cameraPicture` of zero (no camera) gives the screen's size.
glm::ivec2 photoSizeFor(glm::ivec2 screen, glm::ivec2 cameraPicture, glm::ivec2 largest);

}  // namespace zindelo
