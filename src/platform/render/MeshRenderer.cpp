/*
 * Pairs a material with the mesh looked up through MeshFilter on each call, and derives the world
 * box from that mesh's local bounds.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/render/MeshFilter.h"

namespace zindelo {

ZINDELO_REGISTER(MeshRenderer) {
  // Whether the material is this renderer's own copy is left out on purpose:
  // an instantiated copy starts sharing, and makes its own copy when asked.
  r.field("material", &MeshRenderer::material_).field("sortingOrder", &MeshRenderer::sortingOrder);
}

void MeshRenderer::setSharedMaterial(std::shared_ptr<Material> material) {
  material_ = std::move(material);
  // Even a material that came from an earlier clone counts as shared again, so the next material()
  // call copies it.
  ownsMaterial_ = false;
}

std::shared_ptr<Material> MeshRenderer::material() {
  if (material_ && !ownsMaterial_) {
    material_ = material_->clone();
    ownsMaterial_ = true;
  }
  return material_;
}

std::shared_ptr<Mesh> MeshRenderer::mesh() const {
  auto* filter = getComponent<MeshFilter>();
  return filter ? filter->mesh : nullptr;
}

Bounds MeshRenderer::bounds() const {
  auto shown = mesh();
  // Without vertices the box has zero size and sits at the object's position, not at the world
  // origin.
  if (!shown || shown->vertices().empty()) return {transform().position(), transform().position()};
  const Bounds& local = shown->bounds();
  glm::mat4 toWorld = transform().localToWorldMatrix();
  Bounds world{glm::vec3(toWorld * glm::vec4(local.min, 1)),
               glm::vec3(toWorld * glm::vec4(local.min, 1))};
  // Bits 1, 2 and 4 pick max over min for x, y and z, so corner 5 is (max.x, min.y, max.z). Corner
  // 0 seeded the box; rotation can make any corner the extreme.
  for (int corner = 1; corner < 8; ++corner) {
    glm::vec3 p{corner & 1 ? local.max.x : local.min.x, corner & 2 ? local.max.y : local.min.y,
                corner & 4 ? local.max.z : local.min.z};
    world.encapsulate(glm::vec3(toWorld * glm::vec4(p, 1)));
  }
  return world;
}

}  // namespace zindelo
