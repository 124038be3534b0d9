#pragma once
// Draws the mesh of the object's MeshFilter with a material. The material
// is shared until material() is asked for: then this renderer gets its own
// copy, so changing it leaves the shared one and other objects untouched.

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Registry.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace zindelo {

class MeshRenderer : public Component {
  ZINDELO_COMPONENT(MeshRenderer);

 public:
  const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
  void setSharedMaterial(std::shared_ptr<Material> material);
  // This object's own material, copied from the shared one on first access.
  std::shared_ptr<Material> material();
  void setMaterial(std::shared_ptr<Material> material) { setSharedMaterial(std::move(material)); }

  // Drawn later among objects of the same kind (opaque or transparent) when higher.
  int sortingOrder = 0;

  // The mesh's bounds in world space (an axis-aligned box); empty without a mesh.
  Bounds bounds() const;
  std::shared_ptr<Mesh> mesh() const;

 private:
  std::shared_ptr<Material> material_;
  bool ownsMaterial_ = false;
};

}  // namespace zindelo
