#pragma once
// The nine-sliced mesh: a 4 x 4 vertex grid whose corners keep the borders'
// size while the edges and the middle stretch, centred on the origin.

#include "meshsprite/SliceBorders.h"
#include "meshsprite/SpriteMesh.h"

namespace zindelo {

// Sizes must be finite. A size too small for both borders shrinks them in
// proportion and leaves the middle without size.
SpriteMesh nineSlicedMesh(float width, float height, const SliceBorders& borders);

}  // namespace zindelo
