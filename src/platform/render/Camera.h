#pragma once
// A camera component: looks along its object's +z. Orthographic (the size
// is half the visible height) or perspective (vertical field of view).
// Cameras draw by depth, into their render target or the screen.
// Screen points are pixels from the bottom-left; z is the depth in front of
// the camera in scene units.

#include <memory>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Registry.h"
#include "platform/render/RenderTarget.h"

namespace zindelo {

class Scene;

enum class ClearFlags { SolidColor, DepthOnly, Nothing };
const std::vector<std::pair<const char*, ClearFlags>>& enumEntries(ClearFlags);

struct Ray {
  glm::vec3 origin;
  glm::vec3 direction;  // unit length
  glm::vec3 at(float distance) const { return origin + direction * distance; }
};

class Camera : public Component {
  ZINDELO_COMPONENT(Camera);

 public:
  // The active camera on an object tagged "MainCamera", else the first active camera.
  static Camera* main(const Scene& scene);

  bool orthographic = true;
  float orthographicSize = 5;
  float fieldOfView = 60;  // degrees, vertical
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  float depth = 0;
  ClearFlags clearFlags = ClearFlags::SolidColor;
  Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
  // Off: no depth test and no depth clear; opaque things draw far to near (painter's order),
  // which is all a flat, layered scene needs, at less than half the fill cost.
  bool depthBuffer = true;
  std::shared_ptr<RenderTarget> targetTexture;

  // The size of what it draws into: its target, else the screen.
  glm::ivec2 pixelSize() const;
  float aspect() const;

  glm::mat4 viewMatrix() const;
  glm::mat4 projectionMatrix() const;
  glm::vec3 worldToScreenPoint(const glm::vec3& world) const;
  glm::vec3 screenToWorldPoint(const glm::vec3& screen) const;
  Ray screenPointToRay(const glm::vec2& screen) const;
};

}  // namespace zindelo
