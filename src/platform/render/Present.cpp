/*
 * Blits the offscreen screen onto framebuffer 0, and reads that framebuffer back as RGBA before
 * squeezing it to RGB. Both functions change framebuffer bindings, so code that draws afterwards
 * binds its own target again.
 */
#include "platform/render/Present.h"

#include <GLES3/gl3.h>

#include <cstring>

#include "platform/render/RenderTarget.h"

namespace zindelo {

void presentScreen(RenderTarget& screen, glm::ivec2 drawableSize) {
  if (drawableSize.x <= 0 || drawableSize.y <= 0) return;  // minimised
  // On first use framebuffer() binds the target for drawing as well, so the draw binding to 0 has
  // to come after it.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, screen.framebuffer());
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glViewport(0, 0, drawableSize.x, drawableSize.y);
  // A blit obeys the scissor test; the renderer may leave one set.
  GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
  glDisable(GL_SCISSOR_TEST);
  bool sameSize = screen.width() == drawableSize.x && screen.height() == drawableSize.y;
  // At equal sizes nearest copies each pixel exactly; linear only smooths a real change of scale.
  glBlitFramebuffer(0, 0, screen.width(), screen.height(), 0, 0, drawableSize.x, drawableSize.y,
                    GL_COLOR_BUFFER_BIT, sameSize ? GL_NEAREST : GL_LINEAR);
  if (scissor) glEnable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

Image readDefaultFramebuffer(glm::ivec2 drawableSize) {
  Image rgba = Image::blank(drawableSize.x, drawableSize.y, 4);
  if (rgba.pixels.empty()) return {};
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // RGBA with unsigned bytes is the read format every GL ES 3.0 framebuffer supports.
  glReadPixels(0, 0, rgba.width, rgba.height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.pixels.data());
  Image rgb = Image::blank(rgba.width, rgba.height, 3);
  std::size_t count = static_cast<std::size_t>(rgba.width) * static_cast<std::size_t>(rgba.height);
  // Drops alpha: pixel 2 goes from bytes 8-10 to bytes 6-8.
  for (std::size_t i = 0; i < count; ++i) std::memcpy(&rgb.pixels[i * 3], &rgba.pixels[i * 4], 3);
  return rgb;
}

}  // namespace zindelo
