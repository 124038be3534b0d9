// The picture plane lays a texture along its own axes, u with x and v with z,
// so a sticker's x and z scales are its picture's width and height.

#include "platform/render/Mesh.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace zindelo
