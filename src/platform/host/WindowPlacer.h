#pragma once
// Puts the host's window on the desktop and keeps it there. It opens at the
// remembered place when that still lies inside a display's usable area,
// else at its wanted size fitted (WindowFit) to the usable area of the
// display it opens on, with room for a frame the window manager has not told
// yet. When the frame is told, or changes, while the window keeps the size
// the placer gave it, the window is fitted again to the real frame; one the
// person resized is left as it is. Full screen toggles at the desktop's
// size, and the place to remember is the one out of full screen.
// Host-internal: works through GlContext.

#include <optional>

#include <glm/vec2.hpp>

#include "platform/host/WindowFit.h"

namespace zindelo {

class GlContext;

class WindowPlacer {
 public:
  struct Request {
    // In the window system's units.
    glm::ivec2 size{0, 0};
    // Asked for on the command line: a shrink is told in the log.
    bool sizeAsked = false;
    std::optional<WindowPlace> remembered;
  };

  // Places the window and shows it.
  WindowPlacer(GlContext& context, const Request& request);

  // Once a frame, after the window system's events.
  void followFrame();
  void toggleFullscreen();
  // Where the window is, or was before it went full screen.
  WindowPlace placeToRemember() const;

 private:
  void fitTo(const FrameBorders& frame);

  GlContext& context_;
  glm::ivec2 wanted_;
  std::optional<glm::ivec2> near_;  // a restored place's position
  ScreenRect given_;
  std::optional<FrameBorders> frame_;  // as last told
  std::optional<WindowPlace> beforeFullscreen_;
};

}  // namespace zindelo
