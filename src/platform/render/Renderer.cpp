/*
 * Collects a frame, decides from its signature whether it needs drawing, and draws it.
 * renderFrame() sorts the cameras, builds passes_ and lets passes and overlays sign; drawFrame()
 * works from that collected state, so drawTopLayer() can run it again later in the same frame. The
 * shown signatures describe what screen_ holds, and replacing the screen or drawing onto it
 * through render() clears screenValid_ to force a redraw. drawTopLayer() relies on the
 * renderFrame() of the same frame having run first.
 */
#include "platform/render/Renderer.h"

#include <algorithm>
#include <cstring>

#include <glm/gtc/type_ptr.hpp>

#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/FrameSignature.h"
#include "platform/render/GlObjects.h"

namespace zindelo {

namespace {

// The part of `rect` that lies on `source`.
PixelRect clippedTo(const RenderTarget& source, const PixelRect& rect) {
  // The far corner is clamped no lower than the near one, so a size is never negative. On a source
  // 100 wide, x -10 with width 30 gives x 0 and width 20; x 150 gives x 100 and width 0.
  int x0 = std::clamp(rect.x, 0, source.width()), y0 = std::clamp(rect.y, 0, source.height());
  int x1 = std::clamp(rect.x + rect.width, x0, source.width());
  int y1 = std::clamp(rect.y + rect.height, y0, source.height());
  return {x0, y0, x1 - x0, y1 - y0};
}

// Four channels pass through untouched; any other count gives RGB.
Image toChannels(Image rgba, int channels) {
  if (channels == 4) return rgba;
  Image rgb = Image::blank(rgba.width, rgba.height, 3);
  std::size_t count = static_cast<std::size_t>(rgba.width) * static_cast<std::size_t>(rgba.height);
  const std::uint8_t* s = rgba.pixels.data();
  std::uint8_t* d = rgb.pixels.data();
  for (std::size_t i = 0; i < count; ++i, s += 4, d += 3) std::memcpy(d, s, 3);
  return rgb;
}

bool drawsOnScreenWithDepth(const Camera* camera) {
  return camera->depthBuffer && !camera->targetTexture;
}

}  // namespace

Renderer::Renderer(glm::ivec2 screenSize)
    : screen_(std::make_unique<RenderTarget>(screenSize.x, screenSize.y, 0, "screen")),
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
  // The old target is destroyed here, so a reference taken from screen() earlier must be fetched
  // again.
  screen_ = std::make_unique<RenderTarget>(size.x, size.y, screen_->depthBits(), "screen");
  screenValid_ = false;
}

void Renderer::fitScreenDepth(bool needed) {
  int bits = needed ? kScreenDepthBits : 0;
  if (screen_->depthBits() == bits) return;
  screen_ = std::make_unique<RenderTarget>(screen_->width(), screen_->height(), bits, "screen");
  screenValid_ = false;
}

glm::ivec2 Renderer::maxScreenSize() {
  GLint renderbuffer = 0, texture = 0;
  GLint viewport[2] = {0, 0};
  glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbuffer);
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &texture);
  glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
  // Colour is a texture and depth a renderbuffer of the same size, so the smaller limit holds for
  // both.
  int side = std::min(renderbuffer, texture);
  return {std::min(side, viewport[0]), std::min(side, viewport[1])};
}

void Renderer::renderFrame(const Scene& scene, float time) {
  ++frames_;
  screenChanged_ = false;
  // A top layer the screen shows but nobody reported last frame has gone.
  bool topLayerGone = !topLayerReported_ && shownTopLayer_ != kNoTopLayer;
  // Cleared only after the line above has read last frame's report; drawTopLayer() sets it again.
  topLayerReported_ = false;

  std::vector<Camera*> cameras;
  scene.forEachObject([&](SceneObject& o) {
    if (!o.activeInHierarchy()) return;
    for (auto& c : o.components()) {
      if (auto* camera = dynamic_cast<Camera*>(c.get()); camera && camera->enabled())
        cameras.push_back(camera);
    }
  });
  // Stable, so cameras of equal depth keep the order in which the scene visits them.
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](Camera* a, Camera* b) { return a->depth < b->depth; });
  // May replace the screen, so it runs before the passes and the list of outputs take hold of it.
  fitScreenDepth(std::any_of(cameras.begin(), cameras.end(), drawsOnScreenWithDepth));
  fitStillLayers(cameras);
  passes_.clear();
  std::vector<const Texture*> outputs{screen_->colorTexture().get()};
  for (Camera* camera : cameras) {
    const CameraPass& pass = passes_.emplace_back(*camera, *screen_, time, pictures_);
    outputs.push_back(pass.target().colorTexture().get());
  }
  pictures_.endFrame();

  FrameSignature signature;
  signature.setOwnOutputs(std::move(outputs));
  signature.add(screenSize());
  for (const CameraPass& pass : passes_) pass.sign(signature);
  // Built even when the frame turns out unchanged: the signature needs their part, and drawFrame()
  // draws what was built here.
  for (auto& overlay : overlays_) overlay->build(scene, screenSize(), signature);
  frameSignature_ = signature.value();

  // A matching signature is not enough to skip drawing. The screen must still hold that frame,
  // with no vanished top layer left on it, and a pending grab needs a draw because grab_ copies
  // only inside drawFrame().
  frameDrawn_ = alwaysRedraw_ || !screenValid_ || topLayerGone ||
                frameSignature_ != shownSignature_ || grab_.asked();
  if (frameDrawn_) drawFrame();
}

void Renderer::drawFrame() {
  // The screen starts black, unless the first camera drawing to it paints it all anyway
  // (a full-screen clear costs as much as a plane on a software rasteriser).
  auto firstOnScreen = std::find_if(passes_.begin(), passes_.end(), [this](const CameraPass& p) {
    return &p.target() == screen_.get();
  });
  if (firstOnScreen == passes_.end() || !firstOnScreen->paintsEveryPixel()) {
    screen_->bind();
    glClearColor(0, 0, 0, 1);
    // glClear obeys the depth mask, so with writes left off the depth buffer would keep its old
    // values.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  for (std::size_t i = 0; i < passes_.size(); ++i) {
    // Entry i belongs to pass i, as both lists follow the same sorted cameras. The flag is tested
    // before indexing because setKeepStillLayers(false) empties the list.
    StillLayer* still = keepStillLayers_ ? stillLayers_[i].layer.get() : nullptr;
    drawCount_ += static_cast<std::uint64_t>(passes_[i].draw(effects_, white_, still, frames_));
  }
  grab_.grab(*screen_);

  // Bound again because a pass may have drawn into its own target, and a grab leaves no
  // framebuffer bound.
  screen_->bind();
  for (auto& overlay : overlays_) {
    overlay->draw(screenSize());
    ++drawCount_;
  }
  screen_->colorTexture()->markGpuWritten();
  effects_.dropUnused();
  shownSignature_ = frameSignature_;
  // The redraw has covered any top layer; drawTopLayer() records the new one once it is drawn.
  shownTopLayer_ = kNoTopLayer;
  screenValid_ = true;
  screenChanged_ = true;
}

void Renderer::fitStillLayers(const std::vector<Camera*>& cameras) {
  std::vector<CameraLayer> fitted;
  for (Camera* camera : cameras) {
    auto kept = std::find_if(stillLayers_.begin(), stillLayers_.end(),
                             [camera](const CameraLayer& l) { return l.camera.get() == camera; });
    fitted.push_back(kept != stillLayers_.end()
                         ? std::move(*kept)
                         : CameraLayer{camera, std::make_unique<StillLayer>()});
  }
  // Layers not moved into the new list are destroyed here. Going from cameras 1 and 2 to 2 and 3
  // moves the layer of 2, makes one for 3 and frees that of 1.
  stillLayers_ = std::move(fitted);
}

void Renderer::drawTopLayer(std::uint64_t signature,
                            const std::function<void(RenderTarget&)>& draw) {
  topLayerReported_ = true;
  // With layer 5 shown and the frame skipped, signature 5 ends here, while 7 redraws the frame and
  // then goes on top. After a frame drawn by renderFrame() no layer is shown yet, so the first one
  // goes straight on.
  if (!frameDrawn_ && signature == shownTopLayer_) return;
  // The screen shows another top layer: the frame is drawn again beneath the new one.
  if (!frameDrawn_ || shownTopLayer_ != kNoTopLayer) drawFrame();
  frameDrawn_ = true;
  draw(*screen_);
  ++drawCount_;
  screen_->colorTexture()->markGpuWritten();
  shownTopLayer_ = signature;
}

void Renderer::render(const Camera& camera, float time) {
  // Only adds depth; dropping it is left to renderFrame(), which sees all the cameras.
  if (drawsOnScreenWithDepth(&camera)) fitScreenDepth(true);
  CameraPass pass(camera, *screen_, time, pictures_);
  drawCount_ += static_cast<std::uint64_t>(pass.draw(effects_, white_));
  // A camera with its own target leaves the screen's pixels alone, so the shown signature still
  // holds.
  if (&pass.target() != screen_.get()) return;
  // The screen no longer shows the last frame: the next one is drawn whatever its signature.
  screenValid_ = false;
  screenChanged_ = true;
}

Image Renderer::readFrom(RenderTarget& source, const PixelRect& rect, int channels) {
  PixelRect on = clippedTo(source, rect);
  Image rgba = Image::blank(on.width, on.height, 4);
  if (rgba.pixels.empty()) return rgba;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, source.framebuffer());
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(on.x, on.y, rgba.width, rgba.height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.pixels.data());
  return toChannels(std::move(rgba), channels);
}

void Renderer::readPixels(const PixelRect& rect, Texture& into, glm::ivec2 at) {
  RenderTarget& source = readTarget_ ? *readTarget_ : *screen_;
  Image block = readFrom(source, rect, into.channels());
  // The part of the rectangle outside the source stays as it was, offset like the rest.
  glm::ivec2 skipped{std::max(0, -rect.x), std::max(0, -rect.y)};
  // With rect.x -3 and at.x 10, source column 0 lands in texture column 13.
  into.setPixels(block, at + skipped);
}

void Renderer::copyPixels(const PixelRect& rect, Texture& into, glm::ivec2 at) {
  RenderTarget& source = readTarget_ ? *readTarget_ : *screen_;
  PixelRect on = clippedTo(source, rect);
  glm::ivec2 to = at + glm::ivec2(on.x - rect.x, on.y - rect.y);
  // Clipped to the texture as well: GL refuses a copy that leaves it.
  glm::ivec2 size = glm::min(glm::ivec2(on.width, on.height), into.size() - to);
  // Overhang at the far edges was trimmed above, but a destination that starts before the
  // texture's origin drops the whole copy.
  if (size.x <= 0 || size.y <= 0 || to.x < 0 || to.y < 0) return;
  into.copyFromFramebuffer(source.framebuffer(), {on.x, on.y}, size, to);
}

Image Renderer::readScreen() {
  return readFrom(*screen_, {0, 0, screen_->width(), screen_->height()}, 3);
}

}  // namespace zindelo
