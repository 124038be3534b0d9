/*
 * Pairs a colour texture with an optional depth buffer behind a framebuffer object made on demand.
 * The constructor only makes the texture and records the sizes; the first framebuffer() call,
 * direct or through bind(), creates the rest. Size and depth stay fixed, so a change of either
 * needs a new target.
 */
#include "platform/render/RenderTarget.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/render/GlObjects.h"

namespace zindelo {

namespace {
// Zero or less means no buffer, 1 to 16 give 16, and anything above gives 24.
int supportedDepth(int requested) {
  if (requested <= 0) return 0;
  return requested <= 16 ? 16 : 24;
}
}  // namespace

// The parameter is already moved into Asset when color_ is built, so the texture's name comes from
// this->name().
RenderTarget::RenderTarget(int width, int height, int depthBits, std::string name)
    : Asset(std::move(name)),
      color_(std::make_shared<Texture>(width, height, TextureFormat::RGBA32, this->name())),
      width_(color_->width()),
      height_(color_->height()),
      depthBits_(std::max(depthBits, 0)) {
  color_->dropCpuCopy();
}

RenderTarget::~RenderTarget() = default;

int RenderTarget::allocatedDepthBits() const {
  return supportedDepth(depthBits_);
}

unsigned RenderTarget::framebuffer() {
  // Later calls return the name without binding anything, so callers bind it themselves.
  if (framebuffer_) return framebuffer_->get();
  framebuffer_ = std::make_unique<GlFramebuffer>(GlFramebuffer::create());
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_->get());
  GLuint color = color_->bind(0);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
  if (int allocated = allocatedDepthBits(); allocated > 0) {
    depth_ = std::make_unique<GlRenderbuffer>(GlRenderbuffer::create());
    glBindRenderbuffer(GL_RENDERBUFFER, depth_->get());
    glRenderbufferStorage(GL_RENDERBUFFER,
                          allocated == 16 ? GL_DEPTH_COMPONENT16 : GL_DEPTH_COMPONENT24, width_,
                          height_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_->get());
  }
  // Logged once: framebuffer_ is set by now, so setup does not run again.
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    Log::error("Render target '" + name() + "' is incomplete");
  }
  return framebuffer_->get();
}

void RenderTarget::bind() {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer());
  glViewport(0, 0, width_, height_);
}

nlohmann::ordered_json RenderTarget::describe() const {
  return {{"name", name()}, {"width", width_}, {"height", height_}, {"depth", depthBits_}};
}

}  // namespace zindelo
