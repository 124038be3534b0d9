#pragma once
// A camera feed's picture (RGBA, bottom row first) as the matcher needs it:
// grey, rows top-down and upright. A device that faces away delivers its
// pictures turned by half a circle (so the filter wall's back turn shows them
// upright); that turn is undone here.

#include "platform/ar/GreyImage.h"
#include "platform/render/Image.h"

namespace zindelo {

// An empty picture for one that is not RGB or RGBA.
GreyImage uprightGrey(const Image& feedPicture, bool turnedHalf);

}  // namespace zindelo
