#include "flow/PictureCover.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/mat2x2.hpp>
#include <glm/matrix.hpp>

#include "platform/core/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"

namespace zindelo {

ZINDELO_REGISTER(PictureCover) {}

namespace {
constexpr float kSameShape = 1.0f / Texture::kMaxSize;
}  // namespace

glm::vec4 PictureCover::coverTransform(glm::vec2 shown, glm::vec2 picture) {
  glm::vec4 whole{1, 1, 0, 0};
  if (shown.x <= 0 || shown.y <= 0 || picture.x <= 0 || picture.y <= 0) return whole;
  float shownAspect = shown.x / shown.y, pictureAspect = picture.x / picture.y;
  // The same shape but for float rounding (world sizes come through rotations): a crop of less
  // than a texel of the largest picture is none.
  if (std::abs(pictureAspect / shownAspect - 1) < kSameShape) return whole;
  // The side in which the picture is relatively longer is cropped; the other shows whole.
  glm::vec2 scale = pictureAspect > shownAspect ? glm::vec2(shownAspect / pictureAspect, 1)
                                                : glm::vec2(1, pictureAspect / shownAspect);
  return {scale, (glm::vec2(1) - scale) * 0.5f};
}

glm::vec2 PictureCover::shownSize(const Mesh& mesh, const glm::mat4& toWorld) {
  const auto& vertices = mesh.vertices();
  const auto& uv = mesh.uv();
  const auto& triangles = mesh.triangles();
  if (triangles.size() < 3 || uv.size() != vertices.size()) return {0, 0};
  glm::vec3 p0 = vertices[triangles[0]], p1 = vertices[triangles[1]], p2 = vertices[triangles[2]];
  glm::vec2 t0 = uv[triangles[0]], t1 = uv[triangles[1]], t2 = uv[triangles[2]];
  glm::mat2 uvEdges{t1 - t0, t2 - t0};
  if (glm::determinant(uvEdges) == 0) return {0, 0};
  // Positions change by these local vectors per whole unit of u and of v.
  glm::mat2 perUv = glm::inverse(uvEdges);
  glm::vec3 e1 = p1 - p0, e2 = p2 - p0;
  glm::vec3 alongU = e1 * perUv[0][0] + e2 * perUv[0][1];
  glm::vec3 alongV = e1 * perUv[1][0] + e2 * perUv[1][1];
  glm::mat3 linear{toWorld};
  return {glm::length(linear * alongU), glm::length(linear * alongV)};
}

void PictureCover::cover(MeshRenderer& renderer) {
  auto mesh = renderer.mesh();
  if (!mesh || !renderer.sharedMaterial()) return;
  const auto& picture = renderer.sharedMaterial()->mainTexture();
  if (!picture) return;
  glm::vec4 crop = coverTransform(shownSize(*mesh, renderer.transform().localToWorldMatrix()),
                                  glm::vec2(picture->width(), picture->height()));
  // A material shared with other objects is copied only when this one needs another crop.
  if (renderer.sharedMaterial()->mainTextureTransform() != crop)
    renderer.material()->setMainTextureTransform(crop);
}

void PictureCover::tick() {
  if (auto* renderer = getComponent<MeshRenderer>()) cover(*renderer);
}

}  // namespace zindelo
