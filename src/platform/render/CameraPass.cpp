#include "platform/render/CameraPass.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtc/type_ptr.hpp>

#include "platform/core/Scene.h"
#include "platform/render/EffectCache.h"
#include "platform/render/FrameSignature.h"
#include "platform/render/GlObjects.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PictureClock.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/StillLayer.h"

namespace zindelo {

namespace {

bool readsTime(const Material& material) {
  return material.shader() && material.shader()->readsTime();
}

// Screen pixels of the box around `local` drawn with `mvp` onto a target of `size`.
float pixelArea(const Bounds& local, const glm::mat4& mvp, glm::ivec2 size) {
  glm::vec2 low{1}, high{-1};
  for (const glm::vec3& p : local.corners()) {
    glm::vec4 clip = mvp * glm::vec4(p, 1);
    glm::vec2 ndc = clip.w > 0 ? glm::vec2(clip) / clip.w : glm::vec2(clip);
    low = glm::min(low, ndc);
    high = glm::max(high, ndc);
  }
  glm::vec2 extent = glm::clamp(high, -1.0f, 1.0f) - glm::clamp(low, -1.0f, 1.0f);
  return std::max(extent.x, 0.0f) * 0.5f * static_cast<float>(size.x) * std::max(extent.y, 0.0f) *
         0.5f * static_cast<float>(size.y);
}

// Baking costs the effect over the picture's texels plus a plain sample over the drawn
// pixels; on a software rasteriser a sample costs about as much as a cheap effect, so it
// pays from twice as many drawn pixels as texels (a preview, not a quarter of the wall).
// Smaller, the effect drawn directly is also as sharp as the screen allows.
constexpr float kBakeFromPixelsPerTexel = 2;

bool bakes(const Material& material, const Mesh& mesh, const glm::mat4& mvp, glm::ivec2 size) {
  const auto& source = material.mainTexture();
  if (!material.bakeAtTextureSize() || !source) return false;
  float texels = static_cast<float>(source->width()) * static_cast<float>(source->height());
  return pixelArea(mesh.bounds(), mvp, size) >= kBakeFromPixelsPerTexel * texels;
}

struct DepthRange {
  float nearest, farthest;
};

// In front of the camera, over the corners of the box `local` placed by `model`.
DepthRange depthRange(const Bounds& local, const glm::mat4& modelView) {
  DepthRange range{std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest()};
  for (const glm::vec3& p : local.corners()) {
    float z = (modelView * glm::vec4(p, 1)).z;
    range.nearest = std::min(range.nearest, z);
    range.farthest = std::max(range.farthest, z);
  }
  return range;
}

// Whether a mesh that fills its flat bounds, drawn with `mvp`, covers the whole target: its
// corners land on the corners of an upright rectangle around the view.
bool coversTheView(const Mesh& mesh, const glm::mat4& mvp) {
  if (!mesh.fillsFlatBounds()) return false;
  const Bounds& local = mesh.bounds();
  std::vector<glm::vec2> corners;
  for (const glm::vec3& p : local.corners()) {
    glm::vec4 clip = mvp * glm::vec4(p, 1);
    if (clip.w <= 0) return false;
    corners.push_back(glm::vec2(clip) / clip.w);
  }
  glm::vec2 low = corners[0], high = corners[0];
  for (auto& c : corners) {
    low = glm::min(low, c);
    high = glm::max(high, c);
  }
  constexpr float kSlack = 1e-4f;
  auto onEdge = [&](float v, float a, float b) {
    return std::abs(v - a) <= kSlack || std::abs(v - b) <= kSlack;
  };
  for (auto& c : corners)
    if (!onEdge(c.x, low.x, high.x) || !onEdge(c.y, low.y, high.y)) return false;
  return low.x <= -1 + kSlack && low.y <= -1 + kSlack && high.x >= 1 - kSlack &&
         high.y >= 1 - kSlack;
}

}  // namespace

CameraPass::CameraPass(const Camera& camera, RenderTarget& screen, float time,
                       PictureClock& pictures)
    : ownTarget_(camera.targetTexture),
      target_(ownTarget_ ? ownTarget_.get() : &screen),
      clearFlags_(camera.clearFlags),
      background_(camera.backgroundColor),
      depthBuffer_(camera.depthBuffer) {
  glm::mat4 view = camera.viewMatrix();
  viewProjection_ = camera.projectionMatrix() * view;
  glm::ivec2 size{target_->width(), target_->height()};
  if (Scene* scene = camera.scene()) {
    scene->forEachObject([&](SceneObject& o) {
      if (!o.activeInHierarchy()) return;
      auto* renderer = o.getComponent<MeshRenderer>();
      if (!renderer || !renderer->enabled() || !renderer->sharedMaterial()) return;
      auto mesh = renderer->mesh();
      if (!mesh || !mesh->drawable()) return;
      glm::vec3 center = renderer->bounds().center();
      glm::mat4 model = o.transform().localToWorldMatrix();
      const auto& material = renderer->sharedMaterial();
      DepthRange range = depthRange(mesh->bounds(), view * model);
      Item item{mesh,
                material,
                model,
                (view * glm::vec4(center, 1)).z,
                range.nearest,
                range.farthest,
                renderer->sortingOrder,
                bakes(*material, *mesh, viewProjection_ * model, size),
                readsTime(*material) ? pictures.timeOf(material->mainTexture().get(), time) : time};
      (item.material->transparent() ? transparent_ : opaque_).push_back(std::move(item));
    });
  }
  dropHidden();
  auto farToNear = [](const Item& a, const Item& b) {
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    return a.depth > b.depth;
  };
  // With a depth buffer, opaque order only saves overdraw; without one it is the picture.
  if (depthBuffer_) {
    std::stable_sort(opaque_.begin(), opaque_.end(),
                     [](const Item& a, const Item& b) { return a.sortingOrder < b.sortingOrder; });
  } else {
    std::stable_sort(opaque_.begin(), opaque_.end(), farToNear);
  }
  std::stable_sort(transparent_.begin(), transparent_.end(), farToNear);
}

void CameraPass::dropHidden() {
  // The nearest opaque item that covers the whole view hides what lies wholly behind it and
  // is not drawn after it; those are not drawn (nor signed: a time-driven effect behind a
  // frozen photo must not keep the screen changing), and the colour clear is not needed.
  // Asked for depth on a target without any, the scene's order alone decides what shows.
  if (depthBuffer_ && target_->allocatedDepthBits() == 0) return;
  const Item* cover = nullptr;
  for (const Item& item : opaque_) {
    if ((!cover || item.farthest < cover->farthest) &&
        coversTheView(*item.mesh, viewProjection_ * item.model))
      cover = &item;
  }
  if (!cover) return;
  coveredView_ = true;
  const float behind = cover->farthest;
  const int order = cover->sortingOrder;
  auto hidden = [&](const Item& item) {
    return &item != cover && item.nearest > behind && item.sortingOrder <= order;
  };
  std::erase_if(transparent_, hidden);
  std::erase_if(opaque_, hidden);
}

void CameraPass::signSettings(FrameSignature& signature) const {
  signature.add(glm::ivec2(target_->width(), target_->height()));
  signature.add(clearFlags_);
  signature.add(background_);
  signature.add(depthBuffer_);
  signature.add(viewProjection_);
}

void CameraPass::signItem(FrameSignature& signature, const Item& item) {
  signature.add(item.mesh->version());
  signature.add(item.material->version());
  item.material->forEachTexture([&](const Texture* t) { signature.addTexture(t); });
  signature.add(item.model);
  signature.add(item.baked);
  if (readsTime(*item.material)) signature.add(item.time);
}

void CameraPass::sign(FrameSignature& signature) const {
  signature.addTexture(target_->colorTexture().get());
  signSettings(signature);
  for (const auto* items : {&opaque_, &transparent_}) {
    signature.add(items->size());
    for (const Item& item : *items) signItem(signature, item);
  }
}

std::vector<std::uint64_t> CameraPass::layerSignatures() const {
  std::vector<std::uint64_t> signatures;
  FrameSignature settings;
  signSettings(settings);
  signatures.push_back(settings.value());
  for (std::size_t i = 0; i < itemCount(); ++i) {
    FrameSignature item;
    item.add(i < opaque_.size());
    signItem(item, itemAt(i));
    signatures.push_back(item.value());
  }
  return signatures;
}

int CameraPass::draw(EffectCache& effects, Texture& missing, StillLayer* still,
                     std::uint64_t frame) const {
  StillLayer::Plan plan;
  if (still && keepsStillLayers()) {
    plan = still->plan(layerSignatures(), *target_, frame);
  } else if (still) {
    still->drop();
  }
  const std::size_t count = itemCount();
  // Effects bake into their own targets first, so nothing rebinds this one mid-pass.
  std::vector<Material*> shown;
  for (std::size_t i = plan.restored; i < count; ++i) {
    const Item& item = itemAt(i);
    shown.push_back(item.baked ? &effects.bakedFor(item.material, item.time, missing)
                               : item.material.get());
  }

  target_->bind();
  // Both faces draw: mirrored (negatively scaled) objects must still show.
  glDisable(GL_CULL_FACE);
  if (depthBuffer_) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
  } else {
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
  }
  if (plan.restored > 0) {
    still->restore(*target_);
  } else {
    glClearColor(background_.r, background_.g, background_.b, background_.a);
    GLbitfield depthBit = depthBuffer_ ? GL_DEPTH_BUFFER_BIT : 0;
    GLbitfield colorBit = coveredView_ ? 0 : GL_COLOR_BUFFER_BIT;
    if (clearFlags_ == ClearFlags::SolidColor && (colorBit | depthBit))
      glClear(colorBit | depthBit);
    if (clearFlags_ == ClearFlags::DepthOnly && depthBit) glClear(depthBit);
  }

  int drawn = 0;
  auto keepOnceDrawn = [&](std::size_t items) {
    if (plan.keepAfter > 0 && items == plan.keepAfter) still->keep(*target_);
  };
  auto blendFrom = [](bool transparent) {
    if (!transparent) {
      glDisable(GL_BLEND);
      return;
    }
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
  };
  blendFrom(plan.restored >= opaque_.size());
  for (std::size_t i = plan.restored; i < count; ++i) {
    keepOnceDrawn(i);
    if (i == opaque_.size() && i > plan.restored) blendFrom(true);
    const Item& item = itemAt(i);
    glm::mat4 mvp = viewProjection_ * item.model;
    // The object's own UV transform, also over a baked picture of its whole texture.
    if (!shown[i - plan.restored]->bind(glm::value_ptr(mvp), glm::value_ptr(item.model), item.time,
                                        missing, item.material->mainTextureTransform()))
      continue;
    item.mesh->draw();
    ++drawn;
  }
  keepOnceDrawn(count);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  target_->colorTexture()->markGpuWritten();
  return drawn;
}

}  // namespace zindelo
