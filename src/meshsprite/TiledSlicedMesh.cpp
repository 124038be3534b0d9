/*
 * Builds the tiled-sliced sprite in two stages. Each axis is first laid out by itself as a row of
 * lines with a position and a texture coordinate; a vertex then takes x and u from a column line,
 * y and v from a row line. Only grid points on the ring become vertices, so the triangle indices
 * depend on the exact order in which the ring is visited, and a change to one needs the matching
 * change in the other.
 */
#include "meshsprite/TiledSlicedMesh.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace zindelo {

namespace {

using Axis = TiledSlicedMesh::Axis;

// Example: extent 1.75, both borders 0.25 and repeat length 0.5 leave room for 2.5 repeats, so n =
// 3 and f = 0.5. The positions are 0, 0.25, 0.75, 1.25, 1.5, 1.5, 1.75 and the coordinates 0,
// 0.25, 0.75, 0.25, 0.5, 0.75, 1.
Axis layoutAxis(float extent, float nearBorder, float farBorder, float repeatLength) {
  Axis axis;
  float d = extent, b1 = nearBorder, b2 = farBorder, c = repeatLength;
  float nearAt = b1, farAt = b2, step = c;
  int n = 1;
  float f = 0;
  float room = (d - b1) - b2;
  if (c > 0 && room > 0) {
    float q = room / c;
    // Checked before the conversion to int, so a huge quotient never reaches it. Past the cap the
    // step widens to fill the room: 4096 units at length 0.5 would be 8192 repeats and become 1024
    // of length 4.
    if (q > static_cast<float>(kMaxTiledRepeats)) {
      n = kMaxTiledRepeats;
      step = room / static_cast<float>(n);
    } else {
      // Rounding up counts the cut repeat as one more; a whole quotient leaves f at 0.
      n = static_cast<int>(std::ceil(q));
      f = q - std::floor(q);
    }
  } else if (room < 0) {
    // No room for both borders: they shrink in proportion around one empty repeat.
    float s = d / (b1 + b2);
    nearAt = b1 * s;
    farAt = b2 * s;
  }
  // Otherwise (exactly the borders, or no middle strip in the texture to
  // repeat) one repeat spans the middle, stretched like a nine-sliced edge.
  axis.repeats = n;
  axis.fraction = f;
  axis.mirrored = n % 2 == 0;
  // The n repeats have n + 1 ends; the far border's own start and the two outer edges add three
  // lines.
  auto lines = static_cast<std::size_t>(n + 4);
  axis.position.resize(lines);
  axis.coord.resize(lines);
  // Neighbouring repeats share a line, so its coordinate must suit both. Switching between the two
  // ends of the middle strip does that and turns each second repeat around.
  auto repeatEnd = [&](int k) { return k % 2 == 1 ? b1 : 1 - b2; };
  axis.position[0] = 0;
  axis.coord[0] = 0;
  axis.position[1] = nearAt;
  axis.coord[1] = b1;
  for (int k = 2; k <= n; ++k) {
    axis.position[static_cast<std::size_t>(k)] = nearAt + step * static_cast<float>(k - 1);
    axis.coord[static_cast<std::size_t>(k)] = repeatEnd(k);
  }
  auto last = static_cast<std::size_t>(n + 1);
  axis.position[last] = d - farAt;
  // With borders of 0.25 and f = 0.25 a forward repeat stops at 0.25 + 0.5 * 0.25 = 0.375, a
  // mirrored one at 0.25 + 0.5 * 0.75 = 0.625.
  axis.coord[last] = f > 0 ? b1 + (1 - b1 - b2) * (axis.mirrored ? 1 - f : f) : repeatEnd(n + 1);
  // Same position as the line before but another coordinate: the cut repeat ends mid-strip, while
  // the far border has to start at its own edge.
  axis.position[last + 1] = d - farAt;
  axis.coord[last + 1] = 1 - b2;
  axis.position[last + 2] = d;
  axis.coord[last + 2] = 1;
  return axis;
}

// The edge ring in block order: rows 0 and 1 whole, the middle rows' two
// outer columns on each side, the top two rows whole.
template <class Visit>
void eachRingVertex(int wn, int hn, Visit&& visit) {
  for (int ry = 0; ry < 2; ++ry) {
    for (int cx = 0; cx < wn; ++cx) visit(cx, ry);
  }
  for (int ry = 2; ry <= hn - 3; ++ry) {
    for (int cx : {0, 1, wn - 2, wn - 1}) visit(cx, ry);
  }
  for (int ry = hn - 2; ry < hn; ++ry) {
    for (int cx = 0; cx < wn; ++cx) visit(cx, ry);
  }
}

std::vector<std::int32_t> ringTriangles(std::int32_t wn, std::int32_t hn) {
  // The first vertex of row hn - 2, after two whole rows and hn - 4 rows of four; 14 when wn and
  // hn are 5.
  const std::int32_t base = 2 * wn + 4 * (hn - 4);
  std::vector<std::int32_t> triangles;
  triangles.reserve(static_cast<std::size_t>(3 * (4 * (wn + hn) - 18)));
  // Corners run bottom left, top left, top right, bottom right, so the quads all face the same
  // way.
  auto cell = [&triangles](std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) {
    triangles.insert(triangles.end(), {a, b, c, a, c, d});
  };
  for (std::int32_t cx = 0; cx <= wn - 2; ++cx) cell(cx, wn + cx, wn + cx + 1, cx + 1);
  for (std::int32_t cx = 0; cx <= wn - 2; ++cx) {
    cell(base + cx, base + cx + wn, base + cx + wn + 1, base + cx + 1);
  }
  // Row 1 is whole and row 2 has four vertices, so this step cannot use the fixed stride of the
  // loops below.
  cell(wn, 2 * wn, 2 * wn + 1, wn + 1);
  cell(2 * wn - 2, 2 * wn + 2, 2 * wn + 3, 2 * wn - 1);
  // Ends at row hn - 3, because row hn - 2 lies at the same height and leaves no gap to fill.
  for (std::int32_t j = 0; j <= hn - 6; ++j) {
    std::int32_t d = 2 * wn + 4 * j;
    cell(d, d + 4, d + 5, d + 1);
  }
  for (std::int32_t j = 0; j <= hn - 6; ++j) {
    std::int32_t d = 2 * wn + 4 * j;
    cell(d + 2, d + 6, d + 7, d + 3);
  }
  // The centre quad.
  const std::int32_t p = wn + 1, q = 2 * wn + 4 * (hn - 5) + 1, s = base + wn - 3, t = 2 * wn - 2;
  triangles.insert(triangles.end(), {p, q, s, p, s, t});
  return triangles;
}

}  // namespace

TiledSlicedMesh tiledSlicedMesh(float width, float height, const SliceBorders& borders) {
  TiledSlicedMesh built;
  built.columns = layoutAxis(width, borders.left, borders.right, borders.middleWidth);
  built.rows = layoutAxis(height, borders.top, borders.bottom, borders.middleHeight);
  const Axis& columns = built.columns;
  const Axis& rows = built.rows;
  const int wn = columns.repeats + 4, hn = rows.repeats + 4;
  const float halfW = columns.position.back() * 0.5f, halfH = rows.position.back() * 0.5f;
  SpriteMesh& mesh = built.mesh;
  const auto ringSize = static_cast<std::size_t>(4 * (wn + hn) - 16);
  mesh.vertices.reserve(ringSize);
  mesh.uvs.reserve(ringSize);
  eachRingVertex(wn, hn, [&](int cx, int ry) {
    auto c = static_cast<std::size_t>(cx), r = static_cast<std::size_t>(ry);
    mesh.vertices.push_back({columns.position[c] - halfW, rows.position[r] - halfH, 0});
    mesh.uvs.push_back({columns.coord[c], rows.coord[r]});
  });
  mesh.triangles = ringTriangles(wn, hn);
  return built;
}

}  // namespace zindelo
