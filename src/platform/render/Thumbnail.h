#pragma once
// A small copy of a picture for a grid of choices: shrunk to fit `maxSide`
// on its longer side, keeping its shape, each pixel the mean of the source
// pixels it covers (a box filter, so fine detail averages out instead of
// flickering). A picture already that small is returned as it is.

#include "platform/render/Image.h"

namespace zindelo {

Image thumbnail(const Image& picture, int maxSide);

}  // namespace zindelo
