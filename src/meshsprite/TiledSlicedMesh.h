#pragma once
// The tiled-sliced mesh: corners keep the borders' size and the edge strips
// repeat the texture's middle at its own size, alternately mirrored, the
// last repeat cut where the edge ends. Only the ring of edge strips gets
// vertices, plus one quad over the middle; centred on the origin.

#include <vector>

#include "meshsprite/SliceBorders.h"
#include "meshsprite/SpriteMesh.h"

namespace zindelo {

// Sizes past which the repeats stretch instead of adding more, so no size
// can ask for an unbounded mesh.
constexpr int kMaxTiledRepeats = 1024;

struct TiledSlicedMesh {
  // One axis: position and texture coordinate of every vertex line,
  // k = 0 ... repeats + 3.
  struct Axis {
    int repeats = 0;
    float fraction = 0;     // how much of the last repeat is shown; 0 when it is whole
    bool mirrored = false;  // the last repeat runs backwards (an even count)
    std::vector<float> position;
    std::vector<float> coord;
  };

  SpriteMesh mesh;
  Axis columns;  // along x
  Axis rows;     // along y
};

// Sizes must be finite.
TiledSlicedMesh tiledSlicedMesh(float width, float height, const SliceBorders& borders);

}  // namespace zindelo
