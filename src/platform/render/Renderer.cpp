#include "platform/render/Renderer.h"

#include <algorithm>
#include <cstring>

#include <glm/gtc/type_ptr.hpp>

#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/GlObjects.h"
#include "platform/render/MeshRenderer.h"

namespace zindelo {

namespace {

struct DrawItem {
  MeshRenderer* renderer;
  Mesh* mesh;
  Material* material;
  glm::mat4 model;
  float depth;  // in front of the camera, for ordering transparent things
};

Image toChannels(Image rgba, int channels) {
  if (channels == 4) return rgba;
  Image rgb = Image::blank(rgba.width, rgba.height, 3);
  std::size_t count = static_cast<std::size_t>(rgba.width) * static_cast<std::size_t>(rgba.height);
  const std::uint8_t* s = rgba.pixels.data();
  std::uint8_t* d = rgb.pixels.data();
  for (std::size_t i = 0; i < count; ++i, s += 4, d += 3) std::memcpy(d, s, 3);
  return rgb;
}

}  // namespace

Renderer::Renderer(glm::ivec2 screenSize)
    : screen_(std::make_unique<RenderTarget>(screenSize.x, screenSize.y, 24, "screen")),
      white_(1, 1, TextureFormat::RGBA32, "white") {
  white_.fill({1, 1, 1, 1});
  white_.apply();
}

Renderer::~Renderer() = default;

glm::ivec2 Renderer::screenSize() const {
  return {screen_->width(), screen_->height()};
}

void Renderer::setScreenSize(glm::ivec2 size) {
  if (size == screenSize()) return;
  screen_ = std::make_unique<RenderTarget>(size.x, size.y, 24, "screen");
}

glm::ivec2 Renderer::maxScreenSize() {
  GLint renderbuffer = 0, texture = 0;
  GLint viewport[2] = {0, 0};
  glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbuffer);
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &texture);
  glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
  int side = std::min(renderbuffer, texture);
  return {std::min(side, viewport[0]), std::min(side, viewport[1])};
}

void Renderer::renderFrame(const Scene& scene, float time) {
  std::vector<Camera*> cameras;
  scene.forEachObject([&](SceneObject& o) {
    if (!o.activeInHierarchy()) return;
    for (auto& c : o.components()) {
      if (auto* camera = dynamic_cast<Camera*>(c.get()); camera && camera->enabled())
        cameras.push_back(camera);
    }
  });
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](Camera* a, Camera* b) { return a->depth < b->depth; });
  // The screen starts black, unless the first camera drawing to it clears it anyway
  // (a full-screen clear costs as much as a plane on a software rasteriser).
  auto firstOnScreen =
      std::find_if(cameras.begin(), cameras.end(), [](Camera* c) { return !c->targetTexture; });
  if (firstOnScreen == cameras.end() || (*firstOnScreen)->clearFlags != ClearFlags::SolidColor) {
    screen_->bind();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  for (auto* camera : cameras) render(*camera, time);

  screen_->bind();
  for (auto& overlay : overlays_) overlay(screenSize());
  screen_->colorTexture()->markGpuWritten();
}

void Renderer::render(const Camera& camera, float time) {
  RenderTarget& target = camera.targetTexture ? *camera.targetTexture : *screen_;
  target.bind();
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Both faces draw: mirrored (negatively scaled) objects must still show.
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_TRUE);
  const Color& bg = camera.backgroundColor;
  glClearColor(bg.r, bg.g, bg.b, bg.a);
  if (camera.clearFlags == ClearFlags::SolidColor)
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (camera.clearFlags == ClearFlags::DepthOnly) glClear(GL_DEPTH_BUFFER_BIT);

  glm::mat4 view = camera.viewMatrix();
  glm::mat4 viewProjection = camera.projectionMatrix() * view;
  std::vector<DrawItem> opaque, transparent;
  if (Scene* scene = camera.scene()) {
    scene->forEachObject([&](SceneObject& o) {
      if (!o.activeInHierarchy()) return;
      auto* renderer = o.getComponent<MeshRenderer>();
      if (!renderer || !renderer->enabled() || !renderer->sharedMaterial()) return;
      auto mesh = renderer->mesh();
      if (!mesh || !mesh->drawable()) return;
      glm::vec3 center = renderer->bounds().center();
      DrawItem item{renderer, mesh.get(), renderer->sharedMaterial().get(),
                    o.transform().localToWorldMatrix(), (view * glm::vec4(center, 1)).z};
      (item.material->transparent() ? transparent : opaque).push_back(item);
    });
  }
  std::stable_sort(opaque.begin(), opaque.end(), [](auto& a, auto& b) {
    return a.renderer->sortingOrder < b.renderer->sortingOrder;
  });
  std::stable_sort(transparent.begin(), transparent.end(), [](auto& a, auto& b) {
    if (a.renderer->sortingOrder != b.renderer->sortingOrder)
      return a.renderer->sortingOrder < b.renderer->sortingOrder;
    return a.depth > b.depth;  // far to near
  });

  auto draw = [&](DrawItem& item) {
    glm::mat4 mvp = viewProjection * item.model;
    if (item.material->bind(glm::value_ptr(mvp), glm::value_ptr(item.model), time, white_))
      item.mesh->draw();
  };
  glDisable(GL_BLEND);
  for (auto& item : opaque) draw(item);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  for (auto& item : transparent) draw(item);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  target.colorTexture()->markGpuWritten();
}

Image Renderer::readFrom(RenderTarget& source, const PixelRect& rect, int channels) {
  int x0 = std::clamp(rect.x, 0, source.width()), y0 = std::clamp(rect.y, 0, source.height());
  int x1 = std::clamp(rect.x + rect.width, x0, source.width());
  int y1 = std::clamp(rect.y + rect.height, y0, source.height());
  Image rgba = Image::blank(x1 - x0, y1 - y0, 4);
  if (rgba.pixels.empty()) return rgba;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, source.framebuffer());
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x0, y0, rgba.width, rgba.height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.pixels.data());
  return toChannels(std::move(rgba), channels);
}

void Renderer::readPixels(const PixelRect& rect, Texture& into, glm::ivec2 at) {
  RenderTarget& source = readTarget_ ? *readTarget_ : *screen_;
  Image block = readFrom(source, rect, into.channels());
  // The part of the rectangle outside the source stays as it was, offset like the rest.
  glm::ivec2 skipped{std::max(0, -rect.x), std::max(0, -rect.y)};
  into.setPixels(block, at + skipped);
}

Image Renderer::readScreen() {
  return readFrom(*screen_, {0, 0, screen_->width(), screen_->height()}, 3);
}

}  // namespace zindelo
