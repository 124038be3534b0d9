#pragma once
// The colour a camera pass leaves on its target after the longest run of its
// draw items, from the clear on, that has stayed the same since the last
// frame. A later frame with that run unchanged copies the layer back and draws
// only the items after it: dragging the top sticker redraws one sticker, not
// the photo, the frame and the other stickers.
//
// A run is kept only once it has been seen unchanged on two frames in a row,
// so a pass whose first item changes every frame (a live camera picture, an
// effect that reads time) never pays for a copy it cannot reuse. Exact only
// for a pass that paints every pixel without a depth buffer: the caller asks
// for nothing otherwise. GL thread only.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace zindelo {

class RenderTarget;
class Texture;

class StillLayer {
 public:
  StillLayer();
  ~StillLayer();
  StillLayer(const StillLayer&) = delete;
  StillLayer& operator=(const StillLayer&) = delete;

  struct Plan {
    std::size_t restored = 0;  // items the copied-back layer already shows (0: clear instead)
    std::size_t keepAfter =
        0;  // the layer takes the target's colour once this many are drawn (0: no)
  };
  // For a pass onto `target` whose signatures are `signatures`: its own settings first, then one
  // per item in drawing order. `frame` tells a second drawing of one frame from the next frame.
  Plan plan(std::vector<std::uint64_t> signatures, const RenderTarget& target, std::uint64_t frame);
  // Copies the layer onto `target` (as the plan's `restored` says).
  void restore(RenderTarget& target);
  // Takes the colour of `target` with the plan's `keepAfter` items drawn.
  void keep(RenderTarget& target);
  // Forgets the layer and frees its pixels.
  void drop();

  bool holdsLayer() const { return layer_ != nullptr; }

 private:
  std::vector<std::uint64_t> previous_;  // the last frame's, which this frame's are compared with
  std::vector<std::uint64_t> current_;   // this frame's
  std::uint64_t frame_ = 0;
  std::weak_ptr<Texture> target_;  // whose colour the layer holds
  std::unique_ptr<RenderTarget> layer_;
  std::vector<std::uint64_t> shown_;    // the signatures behind the layer's pixels
  std::vector<std::uint64_t> pending_;  // what keep() will hold
};

}  // namespace zindelo
