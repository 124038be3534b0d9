#pragma once
// Reads what a texture holds on the GPU, for checking uploads against the
// CPU copy. GL thread only, with a context current (a rendering HeadlessHost).

#include <GLES3/gl3.h>

#include "platform/render/Image.h"
#include "platform/render/Texture.h"

namespace zindelo::testutil {

// The texture's GPU texels as RGBA, bottom row first (bound first, so pending uploads happen).
inline Image readBackTexture(Texture& texture) {
  const GLuint name = texture.bind(0);
  GLuint framebuffer = 0;
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name, 0);
  Image image;
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
    image = Image::blank(texture.width(), texture.height(), 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDeleteFramebuffers(1, &framebuffer);
  return image;
}

// The CPU copy as RGBA, to compare with readBackTexture.
inline Image rgbaOf(const Image& image) {
  if (image.channels == 4) return image;
  Image rgba = Image::blank(image.width, image.height, 4);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const std::uint8_t* s = image.pixel(x, y);
      std::uint8_t* d = rgba.pixel(x, y);
      d[0] = s[0];
      d[1] = s[1];
      d[2] = s[2];
      d[3] = 255;
    }
  }
  return rgba;
}

}  // namespace zindelo::testutil
