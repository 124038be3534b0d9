#include "meshsprite/NineSlicedMesh.h"

#include <array>
#include <cstdint>

namespace zindelo {

namespace {

// Two triangles per cell of the 4 x 4 vertex grid, row by row from the bottom.
constexpr std::array<std::int32_t, 54> kTriangles = {
    0, 4,  5,  0, 5,  1, 1, 5,  6,  1, 6,  2,  2,  6,  7,  2,  7,  3,
    4, 8,  9,  4, 9,  5, 5, 9,  10, 5, 10, 6,  6,  10, 11, 6,  11, 7,
    8, 12, 13, 8, 13, 9, 9, 13, 14, 9, 14, 10, 10, 14, 15, 10, 15, 11};

}  // namespace

SpriteMesh nineSlicedMesh(float width, float height, const SliceBorders& borders) {
  const float w = width, h = height;
  const float vl = borders.left, vr = borders.right, ht = borders.top, hb = borders.bottom;
  // Too small for both borders: they shrink in proportion and the middle
  // vanishes, rather than the columns crossing and the middle folding over.
  float left = vl, right = vr, low = ht, high = hb;
  if (w < vl + vr) {
    float s = w / (vl + vr);
    left = vl * s;
    right = vr * s;
  }
  if (h < ht + hb) {
    float s = h / (ht + hb);
    low = ht * s;
    high = hb * s;
  }
  const float xs[4] = {0, left, w - right, w};
  const float ys[4] = {0, low, h - high, h};
  const float us[4] = {0, vl, 1 - vr, 1};
  const float vs[4] = {0, ht, 1 - hb, 1};
  SpriteMesh mesh;
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      mesh.vertices.push_back({xs[c] - w * 0.5f, ys[r] - h * 0.5f, 0});
      mesh.uvs.push_back({us[c], vs[r]});
    }
  }
  mesh.triangles.assign(kTriangles.begin(), kTriangles.end());
  return mesh;
}

}  // namespace zindelo
