#pragma once
// The arrays of a flat sprite mesh as its builders return them: positions in
// the local x-y plane, one texture coordinate per vertex, and triangles as
// vertex indices.

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace zindelo {

class Mesh;

struct SpriteMesh {
  std::vector<glm::vec3> vertices;
  std::vector<glm::vec2> uvs;
  std::vector<std::int32_t> triangles;

  // Sets the arrays that are not empty, then the normals from the triangles.
  void writeTo(Mesh& mesh) const;
};

}  // namespace zindelo
