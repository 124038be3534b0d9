#pragma once
// The frame editor: one mesh sprite, sized on start and at every change of
// screen size to the main camera's whole view, shows the frame chosen in the
// palette over the frozen photo. A frame chosen stays pending (isNeedApply)
// until ClearAll removes it, Apply included.

#include <memory>
#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/core/Registry.h"

namespace zindelo {

class MeshSprite;
class Texture;

class FrameController : public Component {
  ZINDELO_COMPONENT(FrameController);

 public:
  bool isNeedApply() const { return m_isNeedApply; }
  // Shows the frame texture "Frame/" + name with its catalogue entry; nothing without one.
  void updateMeshSprite(std::string name);
  void ClearAll();

 protected:
  void start() override;

 private:
  void init();
  // The main camera's whole view, in world units; none without a main camera.
  std::optional<glm::vec2> viewSize() const;
  // Transparent 4 x 4, point-sampled and never swept away: the sprite's texture before a frame.
  static std::shared_ptr<Texture> createEmptyTex();

  Ref<MeshSprite> e_MeshSprite;
  bool m_isNeedApply = false;
};

}  // namespace zindelo
