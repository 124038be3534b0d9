/*
 * Passes a sprite's arrays to a render mesh, with the normals last because they depend on the
 * triangles.
 */
#include "meshsprite/SpriteMesh.h"

#include "platform/render/Mesh.h"

namespace zindelo {

void SpriteMesh::writeTo(Mesh& mesh) const {
  if (!vertices.empty()) mesh.setVertices(vertices);
  if (!uvs.empty()) mesh.setUv(uvs);
  if (!triangles.empty()) mesh.setTriangles({triangles.begin(), triangles.end()});
  mesh.recalculateNormals();
}

}  // namespace zindelo
