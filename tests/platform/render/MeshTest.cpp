// The picture plane lays a texture along its own axes, u with x and v with z,
// so a sticker's x and z scales are its picture's width and height. The
// cube and the sphere are solids a unit across, shaded in their vertex
// colours from the upper left front.

#include "platform/render/Mesh.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/AssetLibrary.h"

namespace zindelo {
namespace {

TEST(MeshTest, ThePicturePlaneRunsUAlongXAndVAlongZ) {
  AssetLibrary library("unused-root");
  auto loaded = library.tryLoad<Mesh>("meshes/picture_plane");
  ASSERT_TRUE(loaded) << loaded.error();
  const Mesh& plane = **loaded;
  ASSERT_EQ(plane.uv().size(), plane.vertices().size());
  for (std::size_t i = 0; i < plane.vertices().size(); ++i) {
    const glm::vec3& v = plane.vertices()[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(v.y, 0);
    EXPECT_EQ(plane.uv()[i], glm::vec2((v.x + 5) / 10, (v.z + 5) / 10));
    EXPECT_EQ(plane.normals()[i], glm::vec3(0, 1, 0));
  }
  EXPECT_TRUE(plane.fillsFlatBounds());
}

TEST(MeshTest, TheSolidsAreAUnitAcrossFacingOutAndLitFromTheUpperLeftFront) {
  AssetLibrary library("unused-root");
  for (const char* name : {"meshes/cube", "meshes/sphere"}) {
    SCOPED_TRACE(name);
    auto loaded = library.tryLoad<Mesh>(name);
    ASSERT_TRUE(loaded) << loaded.error();
    const Mesh& solid = **loaded;
    ASSERT_TRUE(solid.drawable());
    EXPECT_FALSE(solid.fillsFlatBounds());
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR(solid.bounds().min[axis], -0.5f, 1e-5f);
      EXPECT_NEAR(solid.bounds().max[axis], 0.5f, 1e-5f);
    }
    ASSERT_EQ(solid.colors().size(), solid.vertices().size());
    float litSide = 0, farSide = 1;
    for (std::size_t i = 0; i < solid.vertices().size(); ++i) {
      const glm::vec3& normal = solid.normals()[i];
      const float shade = solid.colors()[i].x;
      EXPECT_GE(shade, 0.3f);
      EXPECT_LE(shade, 1.0f);
      if (normal.x < -0.5f) litSide = std::max(litSide, shade);
      if (normal.x > 0.5f) farSide = std::min(farSide, shade);
    }
    EXPECT_GT(litSide, farSide + 0.4f);
  }
}

}  // namespace
}  // namespace zindelo
