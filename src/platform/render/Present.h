#pragma once
// Puts the renderer's finished screen on the window: the only drawing into
// the default framebuffer. GL thread only, with the window's context current.

#include <glm/vec2.hpp>

#include "platform/render/Image.h"

namespace zindelo {

class RenderTarget;

// Copies `screen` onto the default framebuffer, scaled to fill `drawableSize`
// pixels (the two match except in the frame a resize arrives).
void presentScreen(RenderTarget& screen, glm::ivec2 drawableSize);

// The default framebuffer's back buffer as RGB, bottom row first: what the
// next swap shows. For checking presentation.
Image readDefaultFramebuffer(glm::ivec2 drawableSize);

}  // namespace zindelo
