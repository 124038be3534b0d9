// The tiled-sliced builder: repeat counts, the edge ring of vertices, cut and
// mirrored repeats, the triangle list, and the sizes that leave no room.

#include "meshsprite/TiledSlicedMesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "meshsprite/MeshSpriteTestSupport.h"
#include "support/VectorMatchers.h"

namespace zindelo {
namespace {

using testutil::borders;
using testutil::meshOf;
using testutil::VecNear;

// Lines along one axis, centred positions and texture coordinates.
struct Lines {
  std::vector<float> at;
  std::vector<float> coord;
};

// Vertex lines along one axis: repeats + 4.
std::size_t lineCount(const TiledSlicedMesh::Axis& axis) {
  return axis.position.size();
}

// The ring in block order: rows 0 and 1 whole, middle rows at columns 0, 1,
// wn - 2 and wn - 1, the top two rows whole.
std::vector<std::pair<int, int>> ringOrder(int wn, int hn) {
  std::vector<std::pair<int, int>> order;
  for (int ry = 0; ry < hn; ++ry) {
    bool edgeRow = ry < 2 || ry >= hn - 2;
    for (int cx = 0; cx < wn; ++cx) {
      if (edgeRow || cx < 2 || cx >= wn - 2) order.push_back({cx, ry});
    }
  }
  return order;
}

void expectRing(const SpriteMesh& mesh, const Lines& x, const Lines& y, bool exact) {
  auto order = ringOrder(static_cast<int>(x.at.size()), static_cast<int>(y.at.size()));
  ASSERT_EQ(mesh.vertices.size(), order.size());
  ASSERT_EQ(mesh.uvs.size(), order.size());
  for (std::size_t i = 0; i < order.size(); ++i) {
    auto [cx, ry] = order[i];
    SCOPED_TRACE(::testing::Message()
                 << "vertex " << i << " (column " << cx << ", row " << ry << ")");
    glm::vec3 v = mesh.vertices[i];
    glm::vec2 uv = mesh.uvs[i];
    auto c = static_cast<std::size_t>(cx), r = static_cast<std::size_t>(ry);
    if (exact) {
      EXPECT_EQ(v, glm::vec3(x.at[c], y.at[r], 0));
      EXPECT_EQ(uv, glm::vec2(x.coord[c], y.coord[r]));
    } else {
      EXPECT_THAT(glm::vec2(v), VecNear(glm::vec2(x.at[c], y.at[r]), 1e-6f));
      EXPECT_THAT(uv, VecNear(glm::vec2(x.coord[c], y.coord[r]), 1e-6f));
    }
  }
}

TEST(TiledSlicedMeshTest, WorkedExample) {
  TiledSlicedMesh built = tiledSlicedMesh(2.0f, 1.5f, borders());
  EXPECT_EQ(lineCount(built.columns), 7u);
  EXPECT_EQ(lineCount(built.rows), 6u);
  EXPECT_EQ(built.mesh.vertices.size(), 36u);
  EXPECT_EQ(built.columns.mirrored, false);
  EXPECT_EQ(built.rows.mirrored, true);
  EXPECT_NEAR(built.columns.fraction, 0.6667, 1e-4);
  EXPECT_NEAR(built.rows.fraction, 0.8333, 1e-4);

  Lines x{{-1, -0.8f, -0.2f, 0.4f, 0.8f, 0.8f, 1}, {0, 0.2f, 0.8f, 0.2f, 0.6f, 0.8f, 1}};
  Lines y{{-0.75f, -0.55f, 0.05f, 0.55f, 0.55f, 0.75f}, {0, 0.2f, 0.8f, 0.3f, 0.8f, 1}};
  expectRing(built.mesh, x, y, false);

  // clang-format off
  const std::vector<std::int32_t> expected = {
      // lower strip, a cell per line
      0, 7, 8, 0, 8, 1,   1, 8, 9, 1, 9, 2,   2, 9, 10, 2, 10, 3,
      3, 10, 11, 3, 11, 4,   4, 11, 12, 4, 12, 5,   5, 12, 13, 5, 13, 6,
      // upper strip
      22, 29, 30, 22, 30, 23,   23, 30, 31, 23, 31, 24,   24, 31, 32, 24, 32, 25,
      25, 32, 33, 25, 33, 26,   26, 33, 34, 26, 34, 27,   27, 34, 35, 27, 35, 28,
      // side strips: the first cells, then the further ones
      7, 14, 15, 7, 15, 8,   12, 16, 17, 12, 17, 13,
      14, 18, 19, 14, 19, 15,   16, 20, 21, 16, 21, 17,
      // centre quad
      8, 19, 26, 8, 26, 12};
  // clang-format on
  EXPECT_EQ(built.mesh.triangles, expected);
  auto mesh = meshOf(built.mesh);
  EXPECT_EQ(mesh->triangles(), std::vector<std::uint32_t>(expected.begin(), expected.end()));
  for (auto& n : mesh->normals()) EXPECT_EQ(n, glm::vec3(0, 0, -1));
}

TEST(TiledSlicedMeshTest, WholeRepeatsAdjustNothingAndTheLastMirroredEndsAtTheNearBorder) {
  TiledSlicedMesh built = tiledSlicedMesh(1.5f, 1.0f, borders(64, 16));
  EXPECT_EQ(lineCount(built.columns), 6u);
  EXPECT_EQ(lineCount(built.rows), 5u);
  EXPECT_EQ(built.columns.fraction, 0.0f);
  EXPECT_EQ(built.columns.mirrored, true);
  EXPECT_EQ(built.rows.mirrored, false);
  Lines x{{-0.75f, -0.5f, 0, 0.5f, 0.5f, 0.75f}, {0, 0.25f, 0.75f, 0.25f, 0.75f, 1}};
  Lines y{{-0.5f, -0.25f, 0.25f, 0.25f, 0.5f}, {0, 0.25f, 0.75f, 0.75f, 1}};
  expectRing(built.mesh, x, y, true);
  // One middle row: the left and right strips have one cell each.
  EXPECT_EQ(built.mesh.vertices.size(), 28u);
  EXPECT_EQ(built.mesh.triangles.size(), 3u * 26u);
}

TEST(TiledSlicedMeshTest, ASingleRepeatIsCutWhereTheEdgeEnds) {
  TiledSlicedMesh built = tiledSlicedMesh(0.9f, 1.5f, borders());
  EXPECT_EQ(lineCount(built.columns), 5u);
  EXPECT_EQ(built.columns.mirrored, false);
  const SpriteMesh& mesh = built.mesh;
  // Column wn - 3 = 2, row 0: the end of the cut repeat.
  EXPECT_NEAR(mesh.uvs[2].x, 0.7f, 1e-6);
  EXPECT_NEAR(mesh.vertices[2].x, 0.25f, 1e-6);
  EXPECT_NEAR(mesh.uvs[3].x, 0.8f, 1e-6);
}

TEST(TiledSlicedMeshTest, SinglePrecisionPutsOneAndSixTenthsJustShortOfTwoRepeats) {
  TiledSlicedMesh built = tiledSlicedMesh(1.6f, 1.5f, borders());
  EXPECT_EQ(lineCount(built.columns), 6u);
  EXPECT_EQ(built.columns.mirrored, true);
  float f = built.columns.fraction;
  EXPECT_GT(f, 0.999f);
  EXPECT_LT(f, 1.0f);
  // The mirrored last repeat runs all but the whole way back.
  float u = built.mesh.uvs[3].x;
  EXPECT_GT(u, 0.2f);
  EXPECT_NEAR(u, 0.2f, 1e-5);
}

TEST(TiledSlicedMeshTest, VerticalRepeatsAreTheMiddleOfTheTextureHeightLong) {
  const SliceBorders frame = borders(100, 50, 20, 20, 5, 15);
  EXPECT_FLOAT_EQ(frame.middleHeight, 0.6f);
  TiledSlicedMesh built = tiledSlicedMesh(2.0f, 1.3f, frame);
  EXPECT_EQ(lineCount(built.rows), 6u);
  const SpriteMesh& mesh = built.mesh;
  int wn = static_cast<int>(lineCount(built.columns));
  // Column 0 of rows 1 and 2: the first vertical repeat.
  auto row1 = static_cast<std::size_t>(wn), row2 = static_cast<std::size_t>(2 * wn);
  EXPECT_NEAR(mesh.vertices[row2].y - mesh.vertices[row1].y, 0.6f, 1e-6);
  std::vector<float> v;
  for (int ry = 0; ry < 6; ++ry) {
    int at = ry < 2 ? ry * wn : ry < 4 ? 2 * wn + 4 * (ry - 2) : 2 * wn + 8 + (ry - 4) * wn;
    v.push_back(mesh.uvs[static_cast<std::size_t>(at)].y);
  }
  // Rows: border 0.1, repeat to 0.7, the second (mirrored) cut at half, far border.
  const float expected[] = {0, 0.1f, 0.7f, 0.4f, 0.7f, 1};
  for (int i = 0; i < 6; ++i)
    EXPECT_NEAR(v[static_cast<std::size_t>(i)], expected[i], 1e-6) << "row " << i;
}

TEST(TiledSlicedMeshTest, TheCellAfterTheCutRepeatHasNoWidthAndStaysInTheList) {
  const SpriteMesh mesh = tiledSlicedMesh(2.0f, 1.5f, borders()).mesh;
  // Lower strip, cell between columns 4 and 5: triangles 8 and 9.
  const auto& t = mesh.triangles;
  EXPECT_EQ(std::vector<std::int32_t>(t.begin() + 24, t.begin() + 30),
            (std::vector<std::int32_t>{4, 11, 12, 4, 12, 5}));
  EXPECT_EQ(mesh.vertices[4].x, mesh.vertices[5].x);
  EXPECT_EQ(mesh.vertices[11].x, mesh.vertices[12].x);
}

struct CountCase {
  float width, height;
  std::size_t wn, hn;
};

TEST(TiledSlicedMeshTest, CountsGrowOnlyWithTheEdgeLength) {
  const CountCase cases[] = {{2.0f, 1.5f, 7, 6},
                             {1.0f, 1.0f, 5, 5},
                             {3.0f, 0.9f, 9, 5},
                             {5.625f, 10.1f, 13, 21},
                             {0.41f, 0.41f, 5, 5}};
  for (auto& c : cases) {
    TiledSlicedMesh built = tiledSlicedMesh(c.width, c.height, borders());
    SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
    EXPECT_EQ(lineCount(built.columns), c.wn);
    EXPECT_EQ(lineCount(built.rows), c.hn);
    EXPECT_EQ(built.mesh.vertices.size(), 4 * (c.wn + c.hn) - 16);
    EXPECT_EQ(built.mesh.triangles.size(), 3 * (4 * (c.wn + c.hn) - 18));
  }
}

// When the size leaves no room for one repeat, one repeat of no length
// remains; when it leaves no room for the borders, they shrink in proportion.
TEST(TiledSlicedMeshTest, NoRoomForARepeatKeepsOneOfNoLength) {
  TiledSlicedMesh built = tiledSlicedMesh(0.5f, 1.0f, borders(64, 16));
  EXPECT_EQ(lineCount(built.columns), 5u);
  EXPECT_EQ(built.columns.fraction, 0.0f);
  Lines x{{-0.25f, 0, 0, 0, 0.25f}, {0, 0.25f, 0.75f, 0.75f, 1}};
  Lines y{{-0.5f, -0.25f, 0.25f, 0.25f, 0.5f}, {0, 0.25f, 0.75f, 0.75f, 1}};
  expectRing(built.mesh, x, y, true);
}

TEST(TiledSlicedMeshTest, NoRoomForTheBordersShrinksThemInProportion) {
  TiledSlicedMesh built = tiledSlicedMesh(0.5f, 0.25f, borders(64, 64, 16, 48, 16, 16));
  // Borders 0.25 and 0.75 across, 0.25 and 0.25 up: halved and quartered.
  Lines x{{-0.25f, -0.125f, -0.125f, -0.125f, 0.25f}, {0, 0.25f, 0.25f, 0.25f, 1}};
  Lines y{{-0.125f, 0, 0, 0, 0.125f}, {0, 0.25f, 0.75f, 0.75f, 1}};
  expectRing(built.mesh, x, y, true);
}

TEST(TiledSlicedMeshTest, ATextureWithNoMiddleStretchesOneRepeatOverTheMiddle) {
  TiledSlicedMesh built = tiledSlicedMesh(2.0f, 1.0f, borders(64, 64, 32, 32, 16, 16));
  EXPECT_EQ(lineCount(built.columns), 5u);
  Lines x{{-1, -0.5f, 0.5f, 0.5f, 1}, {0, 0.5f, 0.5f, 0.5f, 1}};
  Lines y{{-0.5f, -0.25f, 0.25f, 0.25f, 0.5f}, {0, 0.25f, 0.75f, 0.75f, 1}};
  expectRing(built.mesh, x, y, true);
}

TEST(TiledSlicedMeshTest, HugeSizesStretchTheRepeatsInsteadOfGrowingWithoutBound) {
  TiledSlicedMesh built = tiledSlicedMesh(1e6f, 1.0f, borders(64, 16));
  const auto wn = static_cast<std::size_t>(kMaxTiledRepeats + 4);
  EXPECT_EQ(lineCount(built.columns), wn);
  const auto& v = built.mesh.vertices;
  for (std::size_t cx = 1; cx < wn; ++cx) ASSERT_LE(v[cx - 1].x, v[cx].x) << cx;
  auto mesh = meshOf(built.mesh);
  EXPECT_EQ(mesh->bounds().min.x, -5e5f);
  EXPECT_EQ(mesh->bounds().max.x, 5e5f);
}

// Non-finite sizes never reach the builder: the sprite builds them as 0 (MeshSpriteTest).
TEST(TiledSlicedMeshTest, EveryFiniteSizeBuildsAValidCentredMesh) {
  const std::pair<const char*, SliceBorders> frames[] = {
      {"film", borders()},
      {"odd", borders(100, 50, 20, 7, 5, 15)},
      {"flat", borders(64, 64, 32, 32, 40, 40)}};  // no middle, overlapping borders
  const float sizes[] = {0, 1e-7f, 0.1f, 0.4f, 0.40001f, 0.9f, 1.0f, 1.6f, 2.2f, 17.3f, -1.0f};
  for (auto& [name, frame] : frames) {
    for (float w : sizes) {
      for (float h : sizes) {
        SCOPED_TRACE(::testing::Message() << name << " " << w << " x " << h);
        auto mesh = meshOf(tiledSlicedMesh(w, h, frame).mesh);
        ASSERT_TRUE(mesh->drawable());
        for (auto& v : mesh->vertices()) ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
        for (auto& uv : mesh->uv()) ASSERT_TRUE(std::isfinite(uv.x) && std::isfinite(uv.y));
        float bw = std::abs(w), bh = std::abs(h);
        EXPECT_NEAR(mesh->bounds().size().x, bw, 1e-5f * std::max(1.0f, bw));
        EXPECT_NEAR(mesh->bounds().size().y, bh, 1e-5f * std::max(1.0f, bh));
        EXPECT_NEAR(mesh->bounds().center().x, 0, 1e-5f);
      }
    }
  }
}

}  // namespace
}  // namespace zindelo
