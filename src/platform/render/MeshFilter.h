#pragma once
// Holds the mesh its scene object shows.

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Registry.h"
#include "platform/render/Mesh.h"

namespace zindelo {

class MeshFilter : public Component {
  ZINDELO_COMPONENT(MeshFilter);

 public:
  std::shared_ptr<Mesh> mesh;
};

}  // namespace zindelo
