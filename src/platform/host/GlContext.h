#pragma once
// Owns an SDL window and its GL ES 3.0 context. A real window (resizable,
// HiDPI-aware, vsync when the driver offers it) for the window host, made
// hidden so that it is placed before it shows; a small hidden one on SDL's
// offscreen driver (an EGL pbuffer, no display needed) for the headless host.
// SDL stays inside: users see no SDL type.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Result.h"
#include "platform/host/WindowFit.h"

namespace zindelo {

enum class GlSurfaceKind { Window, Offscreen };

struct GlContextSettings {
  GlSurfaceKind kind = GlSurfaceKind::Window;
  // In the window system's units; the drawable may have more pixels (HiDPI).
  glm::ivec2 size{540, 960};
  std::string title = "Zindelo";
  bool vsync = true;
  // A window only: full screen on its display, at the desktop's size.
  bool fullscreen = false;
};

class GlContext {
 public:
  // Null, with the reason in `error`, when no window or context can be made.
  static Result<std::unique_ptr<GlContext>> create(const GlContextSettings& settings);
  ~GlContext();
  GlContext(const GlContext&) = delete;
  GlContext& operator=(const GlContext&) = delete;

  GlSurfaceKind kind() const { return kind_; }
  // The SDL video driver in use ("x11", "wayland", "offscreen", ...).
  const std::string& videoDriver() const { return videoDriver_; }
  // Swaps wait for the display's refresh.
  bool vsync() const { return vsync_; }
  // The display's refresh rate in Hz, or 0 when unknown.
  int refreshRate() const;

  // Each host makes its context current before it draws, so several may share a process.
  void makeCurrent();
  void swapBuffers();

  glm::ivec2 windowSize() const;
  // Pixels of the window's framebuffer.
  glm::ivec2 drawableSize() const;
  // Asks the window system for a new size; the drawable follows when it agrees.
  void setWindowSize(glm::ivec2 size);

  // Shows the window, then takes the window system's first answers (its frame among them) into
  // SDL's queue, where the host's event pump finds them.
  void show();
  // Where the window's inside is and its size, in the window system's units. Out of full screen
  // a new place takes the frame into account: the inside lands at the given position.
  ScreenRect place() const;
  void setPlace(const ScreenRect& place);
  // The window manager's frame around the window; none where the window system does not tell
  // (Wayland), all zero without a window manager or in full screen.
  std::optional<FrameBorders> frameBorders() const;
  // The usable area (less panels and docks) of each connected display, in SDL's display order,
  // and of the display the window is on.
  std::vector<ScreenRect> usableAreas() const;
  ScreenRect usableArea() const;
  // Full screen at the desktop's size; out of it the window returns to its place before.
  bool fullscreen() const;
  void setFullscreen(bool fullscreen);
  // Matches the window events of this window.
  std::uint32_t windowId() const;

 private:
  GlContext() = default;

  GlSurfaceKind kind_ = GlSurfaceKind::Window;
  std::string videoDriver_;
  bool vsync_ = false;
  bool videoStarted_ = false;  // holds one reference to SDL's video subsystem
  // SDL_Window* and SDL_GLContext, opaque here so no SDL header reaches users.
  void* window_ = nullptr;
  void* context_ = nullptr;
};

}  // namespace zindelo
