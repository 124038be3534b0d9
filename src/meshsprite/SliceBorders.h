#pragma once
// A catalogue entry's border strips as fractions of its texture, which is
// also their size in mesh units (one unit spans the whole texture).

#include "meshsprite/MeshSpriteData.h"

namespace zindelo {

struct SliceBorders {
  float left = 0;
  float right = 0;
  float top = 0;     // at v = 0: the mesh's lowest strip
  float bottom = 0;  // at v = 1: the mesh's highest strip
  float middleWidth = 0;
  float middleHeight = 0;

  // Expects a texture size above 0, as sliced modes require.
  static SliceBorders of(const MeshSpriteData& data);
};

}  // namespace zindelo
