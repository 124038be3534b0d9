#include "platform/render/ScreenGrab.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include <glm/vec4.hpp>

#include "platform/core/Log.h"
#include "platform/render/GlObjects.h"
#include "platform/render/RenderTarget.h"

namespace zindelo {

namespace {

constexpr int kChannels = 4;
// A frame after the grab the GPU has long done the copy; a GPU further behind is waited for up
// to this long, so the pictures stay in order and each run grabs the same ones.
constexpr GLuint64 kWaitLimitNs = 2'000'000'000;

std::size_t byteSize(glm::ivec2 size) {
  return static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * kChannels;
}

// A clip's sides are rounded down to even numbers of pixels: shapes within that of each other
// are the same shape.
constexpr double kShapeSlackPixels = 2;

// The largest centred part of `screen` of the shape of `size`, as (x0, y0, x1, y1).
glm::ivec4 middleOfShape(glm::ivec2 screen, glm::ivec2 size) {
  const double wanted = static_cast<double>(size.x) / size.y;
  glm::ivec2 part = screen;
  if (static_cast<double>(screen.x) / screen.y > wanted)
    part.x = std::min(screen.x, static_cast<int>(std::lround(screen.y * wanted)));
  else
    part.y = std::min(screen.y, static_cast<int>(std::lround(screen.x / wanted)));
  const glm::dvec2 cropped = glm::dvec2(screen - part) * glm::dvec2(size) / glm::dvec2(screen);
  if (cropped.x < kShapeSlackPixels && cropped.y < kShapeSlackPixels) part = screen;
  const glm::ivec2 from = (screen - part) / 2;
  return {from, from + part};
}

}  // namespace

struct ScreenGrab::Readback {
  GlBuffer buffer;
  GlFence done;
  glm::ivec2 size;
  double time;
};

ScreenGrab::ScreenGrab() = default;
ScreenGrab::~ScreenGrab() = default;

void ScreenGrab::ask(glm::ivec2 size, double time) {
  if (size.x <= 0 || size.y <= 0) return;
  asked_ = Ask{size, time};
}

GlBuffer ScreenGrab::bufferFor(glm::ivec2 size) {
  if (size != spareSize_) {
    spare_.clear();
    spareSize_ = size;
  }
  if (!spare_.empty()) {
    GlBuffer buffer = std::move(spare_.back());
    spare_.pop_back();
    return buffer;
  }
  GlBuffer buffer = GlBuffer::create();
  glBindBuffer(GL_PIXEL_PACK_BUFFER, buffer.get());
  glBufferData(GL_PIXEL_PACK_BUFFER, static_cast<GLsizeiptr>(byteSize(size)), nullptr,
               GL_STREAM_READ);
  return buffer;
}

void ScreenGrab::grab(RenderTarget& screen) {
  if (!asked_) return;
  const Ask ask = *std::exchange(asked_, std::nullopt);
  GLuint source = screen.framebuffer();
  // At the screen's size the read is the copy; another size is scaled into a target first.
  if (screen.width() != ask.size.x || screen.height() != ask.size.y) {
    if (!target_ || target_->width() != ask.size.x || target_->height() != ask.size.y)
      target_ = std::make_unique<RenderTarget>(ask.size.x, ask.size.y, 0, "screen grab");
    const GLuint scaled = target_->framebuffer();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, scaled);
    // A blit obeys the scissor test; a camera pass may leave one set.
    GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    glDisable(GL_SCISSOR_TEST);
    const glm::ivec4 part = middleOfShape({screen.width(), screen.height()}, ask.size);
    glBlitFramebuffer(part.x, part.y, part.z, part.w, 0, 0, ask.size.x, ask.size.y,
                      GL_COLOR_BUFFER_BIT, GL_LINEAR);
    if (scissor) glEnable(GL_SCISSOR_TEST);
    source = scaled;
  }

  GlBuffer buffer = bufferFor(ask.size);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
  glBindBuffer(GL_PIXEL_PACK_BUFFER, buffer.get());
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // Into the buffer: the call returns at once, the GPU fills it after the frame's work.
  glReadPixels(0, 0, ask.size.x, ask.size.y, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  reading_.push_back({std::move(buffer), GlFence::insert(), ask.size, ask.time});
}

std::vector<ScreenGrab::Picture> ScreenGrab::take() {
  std::vector<Picture> pictures;
  for (Readback& r : reading_) {
    if (!r.done.wait(kWaitLimitNs)) Log::warning("ScreenGrab: the GPU is far behind");
    const std::size_t bytes = byteSize(r.size);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, r.buffer.get());
    const auto* mapped = static_cast<const std::uint8_t*>(
        glMapBufferRange(GL_PIXEL_PACK_BUFFER, 0, static_cast<GLsizeiptr>(bytes), GL_MAP_READ_BIT));
    if (mapped) {
      Image image{r.size.x, r.size.y, kChannels, {mapped, mapped + bytes}};
      glUnmapBuffer(GL_PIXEL_PACK_BUFFER);
      pictures.push_back({std::move(image), r.time});
    } else {
      Log::error("ScreenGrab: the grabbed picture cannot be read");
    }
    if (r.size == spareSize_) spare_.push_back(std::move(r.buffer));
  }
  glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
  reading_.clear();
  return pictures;
}

void ScreenGrab::clear() {
  asked_.reset();
  reading_.clear();
}

}  // namespace zindelo
