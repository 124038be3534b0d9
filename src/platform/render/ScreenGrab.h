#pragma once
// The screen's camera layer, copied for whoever asks (a clip being recorded):
// the cameras' picture before the overlays (the UI) go over it. The renderer
// grabs it in the frame it draws, after the camera passes: read into a
// pixel-pack buffer (scaled on the GPU first when asked for at another size
// than the screen's; a screen of another shape, resized since a clip began,
// gives its middle, cropped evenly rather than squeezed), which is mapped a
// frame later, so the frame does not
// wait for the read. A picture asked for in one frame tick is taken in the
// next: counted in frames, not in time, so a headless run on the simulated
// clock grabs the same pictures every time. GL thread only.

#include <memory>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/render/Image.h"

namespace zindelo {

class GlBuffer;
class RenderTarget;

class ScreenGrab {
 public:
  struct Picture {
    Image image;  // RGBA at the asked size, bottom row first
    double time;  // as asked
  };

  ScreenGrab();
  ~ScreenGrab();
  ScreenGrab(const ScreenGrab&) = delete;
  ScreenGrab& operator=(const ScreenGrab&) = delete;

  // Grabs the camera layer of the next frame drawn at `size`, known by `time`; replaces an ask
  // not grabbed yet.
  void ask(glm::ivec2 size, double time);
  bool asked() const { return asked_.has_value(); }
  // The renderer's part, with the camera passes drawn onto `screen`: copies the layer when asked.
  // Leaves no framebuffer bound.
  void grab(RenderTarget& screen);
  // The pictures grabbed in the frames drawn so far, in the order asked.
  std::vector<Picture> take();
  // Forgets the ask and the pictures not taken.
  void clear();

 private:
  struct Ask {
    glm::ivec2 size;
    double time;
  };
  struct Readback;  // a pixel-pack buffer being filled, and its fence

  GlBuffer bufferFor(glm::ivec2 size);

  std::optional<Ask> asked_;
  std::unique_ptr<RenderTarget> target_;
  std::vector<Readback> reading_;
  // Buffers read already, kept for the next grabs (all of one size while a clip records).
  std::vector<GlBuffer> spare_;
  glm::ivec2 spareSize_{0, 0};
};

}  // namespace zindelo
