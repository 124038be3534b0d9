#include "platform/render/StillLayer.h"

#include <algorithm>

#include "platform/render/RenderTarget.h"

namespace zindelo {

namespace {

// Copies the whole colour of `from` onto `to`, of the same size, on the GPU; `to` stays bound
// for drawing.
void copyColor(RenderTarget& from, RenderTarget& to) {
  unsigned source = from.framebuffer();  // made on first use, which binds it
  to.colorTexture()->copyFromFramebuffer(source, {0, 0}, {to.width(), to.height()}, {0, 0});
  to.bind();
}

}  // namespace

StillLayer::StillLayer() = default;
StillLayer::~StillLayer() = default;

StillLayer::Plan StillLayer::plan(std::vector<std::uint64_t> signatures, const RenderTarget& target,
                                  std::uint64_t frame) {
  if (frame != frame_) {
    previous_ = std::move(current_);
    frame_ = frame;
  }
  current_ = std::move(signatures);
  if (target_.lock() != target.colorTexture()) {
    drop();
    target_ = target.colorTexture();
  }
  // The pass's own settings lead: when they changed, so did every item's picture.
  auto same = std::mismatch(current_.begin(), current_.end(), previous_.begin(), previous_.end());
  auto stillItems = static_cast<std::size_t>(same.first - current_.begin());
  stillItems = stillItems > 0 ? stillItems - 1 : 0;
  if (stillItems == 0) {
    drop();
    return {};
  }
  Plan plan;
  bool layerShows = layer_ && shown_.size() <= current_.size() &&
                    std::equal(shown_.begin(), shown_.end(), current_.begin());
  if (layerShows) plan.restored = shown_.size() - 1;
  if (stillItems > plan.restored) {
    plan.keepAfter = stillItems;
    pending_.assign(current_.begin(),
                    current_.begin() + static_cast<std::ptrdiff_t>(stillItems + 1));
  }
  return plan;
}

void StillLayer::restore(RenderTarget& target) {
  copyColor(*layer_, target);
}

void StillLayer::keep(RenderTarget& target) {
  if (!layer_ || layer_->width() != target.width() || layer_->height() != target.height())
    layer_ = std::make_unique<RenderTarget>(target.width(), target.height(), 0, "still layer");
  copyColor(target, *layer_);
  target.bind();
  shown_ = std::move(pending_);
}

void StillLayer::drop() {
  layer_.reset();
  shown_.clear();
}

}  // namespace zindelo
