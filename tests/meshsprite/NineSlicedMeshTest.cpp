// The nine-sliced builder: vertex grid, texture coordinates and triangles,
// and what it builds when the size leaves no room for the borders.

#include "meshsprite/NineSlicedMesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "meshsprite/MeshSpriteTestSupport.h"
#include "support/CaseNames.h"

namespace zindelo {
namespace {

using testutil::borders;
using testutil::meshOf;

// Each case runs nineSlicedMesh on a size and a set of pixel borders, then compares the sixteen
// results with four column values crossed with four row values. Rows run upwards from the lowest,
// and the strip at the bottom of the mesh takes its height from the top border. The separate tests
// below pin the index list, the fixed corner sizes and the behaviour at extreme sizes.
struct GridCase {
  const char* label;
  int texWidth, texHeight, left, right, top, bottom;
  float width, height;
  std::array<float, 4> xs;  // column positions, centred
  std::array<float, 4> ys;  // row positions, centred
  std::array<float, 4> us;
  std::array<float, 4> vs;
  bool exact;  // every value is a binary fraction, so equality is exact
};

// GoogleTest finds this overload through the namespace of GridCase, so it has to stay beside the
// struct; without it a case prints as raw bytes.
void PrintTo(const GridCase& c, std::ostream* os) {
  *os << c.label;
}

// One whole texture counts as one unit, so a border's length in the mesh equals its fraction of
// the texture. With 20 of 200 pixels across and 20 of 100 up, the columns start at -1 and -0.9 and
// the rows at -0.5 and -0.3. When borders are too large only positions shrink: 0.25 and 0.75 in a
// height of 0.5 become 0.125 and 0.375, while the texture coordinates stay put.
const GridCase kGridCases[] = {
    {"Borders20Of100_2x1_5",
     100,
     100,
     20,
     20,
     20,
     20,
     2.0f,
     1.5f,
     {-1, -0.8f, 0.8f, 1},
     {-0.75f, -0.55f, 0.55f, 0.75f},
     {0, 0.2f, 0.8f, 1},
     {0, 0.2f, 0.8f, 1},
     false},
    {"Borders20Of200x100_2x1",
     200,
     100,
     20,
     20,
     20,
     20,
     2.0f,
     1.0f,
     {-1, -0.9f, 0.9f, 1},
     {-0.5f, -0.3f, 0.3f, 0.5f},
     {0, 0.1f, 0.9f, 1},
     {0, 0.2f, 0.8f, 1},
     false},
    {"UnequalBorders_MiddleRowOfNoHeight",
     64,
     32,
     8,
     16,
     4,
     12,
     3.0f,
     0.5f,
     {-1.5f, -1.375f, 1.25f, 1.5f},
     {-0.25f, -0.125f, -0.125f, 0.25f},
     {0, 0.125f, 0.75f, 1},
     {0, 0.125f, 0.625f, 1},
     true},
    {"UnitSizeShowsTheTextureAsThePlainQuad",
     64,
     64,
     16,
     16,
     16,
     16,
     1.0f,
     1.0f,
     {-0.5f, -0.25f, 0.25f, 0.5f},
     {-0.5f, -0.25f, 0.25f, 0.5f},
     {0, 0.25f, 0.75f, 1},
     {0, 0.25f, 0.75f, 1},
     true},
    // Too small for both borders: they shrink in proportion and the middle has no size.
    {"NarrowerThanTheBorders",
     64,
     64,
     16,
     16,
     16,
     16,
     0.25f,
     1.0f,
     {-0.125f, 0, 0, 0.125f},
     {-0.5f, -0.25f, 0.25f, 0.5f},
     {0, 0.25f, 0.75f, 1},
     {0, 0.25f, 0.75f, 1},
     true},
    {"LowerThanUnequalBorders",
     64,
     64,
     16,
     16,
     16,
     48,
     2.0f,
     0.5f,
     {-1, -0.75f, 0.75f, 1},
     {-0.25f, -0.125f, -0.125f, 0.25f},
     {0, 0.25f, 0.75f, 1},
     {0, 0.25f, 0.25f, 1},
     true},
    {"NoSizeAtAll",
     64,
     64,
     16,
     16,
     16,
     16,
     0.0f,
     0.0f,
     {0, 0, 0, 0},
     {0, 0, 0, 0},
     {0, 0.25f, 0.75f, 1},
     {0, 0.25f, 0.75f, 1},
     true},
};

class NineSlicedGrid : public ::testing::TestWithParam<GridCase> {};

TEST_P(NineSlicedGrid, VerticesAndTextureCoordinatesFollowTheBorders) {
  const GridCase& c = GetParam();
  SpriteMesh mesh = nineSlicedMesh(
      c.width, c.height, borders(c.texWidth, c.texHeight, c.left, c.right, c.top, c.bottom));
  // Fatal checks, because the loop below indexes both arrays without testing their length.
  ASSERT_EQ(mesh.vertices.size(), 16u);
  ASSERT_EQ(mesh.uvs.size(), 16u);
  for (int r = 0; r < 4; ++r) {
    for (int col = 0; col < 4; ++col) {
      SCOPED_TRACE(::testing::Message() << c.label << ": row " << r << ", column " << col);
      // Vertices are stored row by row from the lower left, so row 2, column 1 is vertex 9.
      auto i = static_cast<std::size_t>(4 * r + col);
      glm::vec3 v = mesh.vertices[i];
      glm::vec2 uv = mesh.uvs[i];
      if (c.exact) {
        EXPECT_EQ(v, glm::vec3(c.xs[col], c.ys[r], 0));
        EXPECT_EQ(uv, glm::vec2(c.us[col], c.vs[r]));
      } else {
        // Fractions such as 0.2 have no exact binary form, so these cases allow a few units of
        // rounding.
        EXPECT_FLOAT_EQ(v.x, c.xs[col]);
        EXPECT_FLOAT_EQ(v.y, c.ys[r]);
        EXPECT_EQ(v.z, 0.0f);
        EXPECT_FLOAT_EQ(uv.x, c.us[col]);
        EXPECT_FLOAT_EQ(uv.y, c.vs[r]);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, NineSlicedGrid, ::testing::ValuesIn(kGridCases),
                         testutil::PrintedName());

// A cell whose lower left vertex is i gives the triangles i, i+4, i+5 and i, i+5, i+1. Nine cells
// make 54 indices; 3 and 7 never start a cell because they end their rows. This winding is
// clockwise seen from negative z, which agrees with the normals checked at the end.
TEST(NineSlicedMeshTest, TrianglesAreTheFixedTableWoundLikeThePlainQuad) {
  SpriteMesh built = nineSlicedMesh(2, 1, borders());
  const std::vector<std::int32_t> expected = {0,  4,  5,  0,  5,  1,  1,  5,  6,  1,  6,  2, 2,  6,
                                              7,  2,  7,  3,  4,  8,  9,  4,  9,  5,  5,  9, 10, 5,
                                              10, 6,  6,  10, 11, 6,  11, 7,  8,  12, 13, 8, 13, 9,
                                              9,  13, 14, 9,  14, 10, 10, 14, 15, 10, 15, 11};
  EXPECT_EQ(built.triangles, expected);
  auto mesh = meshOf(built);
  EXPECT_EQ(mesh->triangles(), std::vector<std::uint32_t>(expected.begin(), expected.end()));
  for (auto& n : mesh->normals()) EXPECT_EQ(n, glm::vec3(0, 0, -1));
}

// Even the smallest size, 0.4 by 0.5, exceeds the border sums of 0.3 and 0.4, so no border has to
// shrink here.
TEST(NineSlicedMeshTest, CornersKeepTheirSizeWhateverTheMeshSize) {
  const SliceBorders frame = borders(200, 100, 20, 40, 10, 30);
  for (float w : {0.4f, 1.0f, 3.5f, 40.0f}) {
    for (float h : {0.5f, 1.0f, 7.25f}) {
      // Binding to a member of the returned temporary keeps the whole mesh alive for the scope of
      // the reference.
      const auto& v = nineSlicedMesh(w, h, frame).vertices;
      SCOPED_TRACE(::testing::Message() << w << " x " << h);
      // Differences of centred positions carry the rounding of the size.
      float dx = 1e-6f * std::max(1.0f, w), dy = 1e-6f * std::max(1.0f, h);
      EXPECT_NEAR(v[1].x - v[0].x, 0.1f, dx);   // LeftBorder 20 of 200
      EXPECT_NEAR(v[3].x - v[2].x, 0.2f, dx);   // RightBorder 40 of 200
      EXPECT_NEAR(v[4].y - v[0].y, 0.1f, dy);   // TopBorder 10 of 100, the lowest strip
      EXPECT_NEAR(v[12].y - v[8].y, 0.3f, dy);  // BottomBorder 30 of 100, the highest
      EXPECT_EQ(v[0], glm::vec3(-w / 2, -h / 2, 0));
      EXPECT_EQ(v[15], glm::vec3(w / 2, h / 2, 0));
    }
  }
}

// Non-finite sizes never reach the builder: the sprite builds them as 0 (MeshSpriteTest).
TEST(NineSlicedMeshTest, NegativeTinyAndHugeSizesGiveFiniteVertices) {
  // 3e38 lies just below the largest float, so an intermediate step that doubled it would become
  // infinite.
  for (float size : {-2.0f, 1e-30f, 3e38f}) {
    auto mesh = meshOf(nineSlicedMesh(size, size, borders()));
    SCOPED_TRACE(size);
    ASSERT_EQ(mesh->vertices().size(), 16u);
    for (auto& v : mesh->vertices()) {
      EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y)) << v.x << ", " << v.y;
    }
    EXPECT_TRUE(mesh->drawable());
  }
}

}  // namespace
}  // namespace zindelo
