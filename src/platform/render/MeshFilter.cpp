/*
 * Registers the mesh field and resolves built-in asset names to the shared shapes that Mesh
 * provides.
 */
#include "platform/render/MeshFilter.h"

namespace zindelo {

ZINDELO_REGISTER(MeshFilter) {
  r.field("mesh", &MeshFilter::mesh);
}

namespace {
// Built-in meshes by asset path; they are shared and never change.
const bool registered = [] {
  // Runs as the initialiser of a namespace-scope constant, so nothing has to call it; the returned
  // true only gives that constant a value.
  AssetLibrary::registerLoader<Mesh>(
      [](AssetLibrary&, const std::string& name) -> Result<std::shared_ptr<Mesh>> {
        if (name == "meshes/quad") return Mesh::quad();
        if (name == "meshes/plane") return Mesh::plane();
        if (name == "meshes/picture_plane") return Mesh::picturePlane();
        if (name == "meshes/cube") return Mesh::cube();
        if (name == "meshes/sphere") return Mesh::sphere();
        // Names must match exactly, prefix included; anything else fails with the list.
        return Failure{"no built-in mesh '" + name +
                       "' (there are meshes/quad, meshes/plane, meshes/picture_plane, "
                       "meshes/cube and meshes/sphere)"};
      });
  return true;
}();
}  // namespace

}  // namespace zindelo
