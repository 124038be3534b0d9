#pragma once
// One camera's share of a frame: its matrices, target and the items it draws,
// in drawing order. Collected without GL, so the frame can be compared with
// the last one before anything is drawn; drawn from what was collected.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>

#include "platform/core/Color.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace zindelo {

class EffectCache;
class FrameSignature;
class PictureClock;
class RenderTarget;
class StillLayer;
class Texture;

class CameraPass {
 public:
  // Every active renderer `camera` sees, sorted: opaque by sorting order (then far
  // to near without a depth buffer), then transparent by sorting order, far to near.
  // `time` is the frame's; an effect that reads time is drawn at its picture's time.
  CameraPass(const Camera& camera, RenderTarget& screen, float time, PictureClock& pictures);

  RenderTarget& target() const { return *target_; }
  // Leaves no pixel of its target as it was: it clears, or it needs no depth and an opaque
  // item fills the view.
  bool paintsEveryPixel() const {
    return clearFlags_ == ClearFlags::SolidColor || (coveredView_ && !depthBuffer_);
  }
  void sign(FrameSignature& signature) const;
  // Returns the number of meshes drawn. With `still`, this pass's layer kept from earlier
  // frames (of which this is `frame`), the unchanged leading items come from it.
  int draw(EffectCache& effects, Texture& missing, StillLayer* still = nullptr,
           std::uint64_t frame = 0) const;

 private:
  void dropHidden();
  struct Item {
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> material;
    glm::mat4 model;
    float depth;              // in front of the camera, for ordering without depth
    float nearest, farthest;  // the depths its bounds span
    int sortingOrder;
    bool baked;  // drawn from the effect's picture baked at its texture's size
    float time;  // what its shader reads as the time
  };

  // Copying its colour back gives the pixels of its leading items: nothing under it shows
  // through, and no depth test needs what they left in a depth buffer.
  bool keepsStillLayers() const { return paintsEveryPixel() && !depthBuffer_; }
  void signSettings(FrameSignature& signature) const;
  static void signItem(FrameSignature& signature, const Item& item);
  // The settings, then each item with how it blends, in drawing order; textures by their
  // content as drawn so far this frame, also those that earlier passes drew into.
  std::vector<std::uint64_t> layerSignatures() const;
  std::size_t itemCount() const { return opaque_.size() + transparent_.size(); }
  const Item& itemAt(std::size_t index) const {
    return index < opaque_.size() ? opaque_[index] : transparent_[index - opaque_.size()];
  }

  std::shared_ptr<RenderTarget> ownTarget_;  // null when drawing onto the screen
  RenderTarget* target_;
  ClearFlags clearFlags_;
  Color background_;
  bool depthBuffer_;
  bool coveredView_ = false;  // an opaque item fills the view: no colour clear
  glm::mat4 viewProjection_;
  std::vector<Item> opaque_;
  std::vector<Item> transparent_;
};

}  // namespace zindelo
