#pragma once
// Small scenes for renderer tests and benchmarks, built in code on the
// real assets (shaders, materials).

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/host/HeadlessHost.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace zindelo::testutil {

inline std::unique_ptr<HeadlessHost> makeRenderHost(glm::ivec2 screen) {
  HostSettings settings;
  settings.engine.screenSize = screen;
  return std::make_unique<HeadlessHost>(std::move(settings));
}

// Runs a change in the next frame tick, where components make theirs (with the host's GL
// current: tests that run two hosts switch between their contexts).
class ChangeHook : public Component {
 public:
  std::function<void()> next;

 protected:
  void tick() override {
    if (next) std::exchange(next, nullptr)();
  }
};

// An orthographic main camera at z = -10 showing 2 * size units of height.
inline Camera& addMainCamera(Scene& scene, float size = 5,
                             Color background = {0.1f, 0.1f, 0.1f, 1}) {
  auto& object = scene.createObject("Main Camera");
  object.setTag("MainCamera");
  object.transform().setPosition({0, 0, -10});
  auto* camera = object.addComponent<Camera>();
  camera->orthographicSize = size;
  camera->backgroundColor = background;
  return *camera;
}

inline MeshRenderer& addQuad(Scene& scene, const std::string& name,
                             std::shared_ptr<Material> material, glm::vec3 position,
                             glm::vec3 scale) {
  auto& object = scene.createObject(name);
  object.transform().setPosition(position);
  object.transform().setLocalScale(scale);
  object.addComponent<MeshFilter>()->mesh = Mesh::quad();
  auto* renderer = object.addComponent<MeshRenderer>();
  renderer->setSharedMaterial(std::move(material));
  return *renderer;
}

// Bottom-left quarter red, bottom-right green, top-left blue, top-right white: shows turns and
// mirrors.
inline std::shared_ptr<Texture> quartersTexture(int width = 4, int height = 4) {
  auto texture = std::make_shared<Texture>(width, height, TextureFormat::RGB24, "quarters");
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      bool right = x >= width / 2, top = y >= height / 2;
      Color c = top ? (right ? Color{1, 1, 1, 1} : Color{0, 0, 1, 1})
                    : (right ? Color{0, 1, 0, 1} : Color{1, 0, 0, 1});
      texture->setPixel(x, y, c);
    }
  }
  texture->setFilterMode(FilterMode::Point);
  texture->apply();
  return texture;
}

}  // namespace zindelo::testutil
