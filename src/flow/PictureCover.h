#pragma once
// Fills its object's mesh with the main texture's picture without squeezing
// it: the picture is scaled to cover the mesh as it is shown in the world and
// its excess is cropped evenly on both sides, so the centre stays in the
// middle (centred warps stay centred). Follows the object's size and the
// picture's every frame; the material changes only when the crop does.

#include <glm/vec4.hpp>

#include "platform/core/Component.h"
#include "platform/core/Registry.h"

namespace zindelo {

class Mesh;
class MeshRenderer;

class PictureCover : public Component {
  ZINDELO_COMPONENT(PictureCover);

 public:
  // The main texture's UV scale (xy) and offset (zw) that covers a surface of `shown`
  // width : height with a picture of `picture` width : height.
  static glm::vec4 coverTransform(glm::vec2 shown, glm::vec2 picture);
  // The world width and height of `mesh`'s texture under `toWorld`: the lengths of its
  // UV axes, read from its first triangle (the meshes it serves are flat, their UVs affine).
  static glm::vec2 shownSize(const Mesh& mesh, const glm::mat4& toWorld);
  // Sets the crop of `renderer`'s main texture for its object as it is shown now.
  static void cover(MeshRenderer& renderer);

 protected:
  void tick() override;
};

}  // namespace zindelo
