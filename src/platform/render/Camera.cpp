/*
 * Turns a camera's settings and its object's placement into matrices, and converts points between
 * world and screen in both directions. The pixel size gives the aspect, which shapes both the
 * projection and the way back from the screen. Nothing is cached, so each call sees the current
 * fields, transform and target size.
 */
#include "platform/render/Camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/EngineContext.h"
#include "platform/core/Scene.h"

namespace zindelo {

ZINDELO_REGISTER(Camera) {
  r.field("orthographic", &Camera::orthographic)
      .field("orthographicSize", &Camera::orthographicSize)
      .field("fieldOfView", &Camera::fieldOfView)
      .field("nearClipPlane", &Camera::nearClipPlane)
      .field("farClipPlane", &Camera::farClipPlane)
      .field("depth", &Camera::depth)
      .field("clearFlags", &Camera::clearFlags)
      .field("backgroundColor", &Camera::backgroundColor)
      .field("depthBuffer", &Camera::depthBuffer)
      .field("targetTexture", &Camera::targetTexture);
}

// The unnamed argument just selects the overload for this enum. The table is built on the first
// call and kept, so the returned reference stays valid.
const std::vector<std::pair<const char*, ClearFlags>>& enumEntries(ClearFlags) {
  static const std::vector<std::pair<const char*, ClearFlags>> entries = {
      {"SolidColor", ClearFlags::SolidColor},
      {"DepthOnly", ClearFlags::DepthOnly},
      {"Nothing", ClearFlags::Nothing}};
  return entries;
}

Camera* Camera::main(const Scene& scene) {
  Camera* first = nullptr;
  Camera* tagged = nullptr;
  scene.forEachObject([&](SceneObject& o) {
    // The walk cannot be cut short from here, so once a tagged camera is found the remaining
    // objects are passed over.
    if (tagged || !o.activeInHierarchy()) return;
    for (auto& c : o.components()) {
      auto* camera = dynamic_cast<Camera*>(c.get());
      if (!camera || !camera->enabled()) continue;
      if (!first) first = camera;
      if (o.compareTag("MainCamera")) tagged = camera;
    }
  });
  return tagged ? tagged : first;
}

glm::ivec2 Camera::pixelSize() const {
  if (targetTexture) return {targetTexture->width(), targetTexture->height()};
  // Outside a scene the screen is not asked for its size; 1 by 1 gives an aspect of 1.
  return scene() ? context().screenSize() : glm::ivec2(1, 1);
}

float Camera::aspect() const {
  glm::ivec2 size = pixelSize();
  // A target of no height would divide by zero.
  return size.y > 0 ? static_cast<float>(size.x) / static_cast<float>(size.y) : 1.0f;
}

glm::mat4 Camera::viewMatrix() const {
  // The camera's placement without its scale: scaling a camera does not zoom it.
  glm::mat4 placement =
      glm::translate(glm::mat4(1), transform().position()) * glm::mat4_cast(transform().rotation());
  return glm::inverse(placement);
}

glm::mat4 Camera::projectionMatrix() const {
  if (orthographic) {
    // A size of 5 with an aspect of 2 shows 10 units to each side and 5 up and down.
    float h = orthographicSize, w = orthographicSize * aspect();
    // Left-handed, to match a camera that looks along +z; near and far map to -1 and 1.
    return glm::orthoLH_NO(-w, w, -h, h, nearClipPlane, farClipPlane);
  }
  return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

glm::vec3 Camera::worldToScreenPoint(const glm::vec3& world) const {
  glm::vec4 view = viewMatrix() * glm::vec4(world, 1);
  glm::vec4 clip = projectionMatrix() * view;
  // An orthographic projection leaves w at 1, so there is nothing to divide by.
  glm::vec2 ndc = orthographic ? glm::vec2(clip) : glm::vec2(clip) / clip.w;
  glm::vec2 size = pixelSize();
  // Maps -1..1 to pixels: on a target 800 wide, x = 0 lands on 400. The z is the view depth, not
  // the projected one, which is what screenToWorldPoint expects back.
  return {(ndc.x + 1) * 0.5f * size.x, (ndc.y + 1) * 0.5f * size.y, view.z};
}

glm::vec3 Camera::screenToWorldPoint(const glm::vec3& screen) const {
  glm::vec2 size = pixelSize();
  glm::vec2 ndc{screen.x / size.x * 2 - 1, screen.y / size.y * 2 - 1};
  // Half the visible height at that depth. In perspective it grows with distance: 60 degrees at
  // depth 10 gives 10 * tan(30°), about 5.77.
  float halfHeight =
      orthographic ? orthographicSize : screen.z * std::tan(glm::radians(fieldOfView) / 2);
  glm::vec3 view{ndc.x * halfHeight * aspect(), ndc.y * halfHeight, screen.z};
  return glm::vec3(glm::inverse(viewMatrix()) * glm::vec4(view, 1));
}

Ray Camera::screenPointToRay(const glm::vec2& screen) const {
  // The ray starts on the near plane, so hit distances count from there and not from the camera's
  // position. The two clip planes must differ, or the direction has no length to normalize.
  glm::vec3 nearPoint = screenToWorldPoint({screen, nearClipPlane});
  glm::vec3 farPoint = screenToWorldPoint({screen, farClipPlane});
  return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

}  // namespace zindelo
