#pragma once
// Runs the engine in a window on the real clock. The window opens fitted to
// the desktop, or at its remembered place (WindowPlacer). Each frame: the
// window system's events (quit and close end the run, in kiosk mode only the
// key chord does; F11 toggles full screen outside kiosk mode:
// WindowControlRules; a resize changes the screen size), the engine's phases, then the
// finished screen is copied to the window and swapped, when it changed or the window was exposed or
// resized. Otherwise the host waits for the next event or frame time, so a still window keeps
// almost no CPU busy while frames still run at the display rate for time, tweens and the camera.
// The screen is the window's drawable, in pixels.

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "platform/core/Result.h"
#include "platform/engine/Engine.h"
#include "platform/host/WindowFit.h"
#include "platform/render/Image.h"

namespace zindelo {

class GlContext;
class Renderer;
class ScriptRunner;
class SdlEventPump;
class SdlInputBackend;
class WindowControlRules;
class WindowPlacer;

struct WindowHostSettings {
  // Its screen size is replaced by the window's drawable size.
  EngineSettings engine;
  // In the window system's units; unset, the portrait default. Either is shrunk, keeping its
  // shape, to fit the usable area of the display it opens on, frame included.
  std::optional<glm::ivec2> windowSize;
  // The last session's place (WindowMemory), taken when it still lies inside a display's usable
  // area; `windowSize` wins over it.
  std::optional<WindowPlace> remembered;
  std::string title = "Zindelo";
  bool vsync = true;
  // Full screen on its display at the desktop's size; kiosk mode implies it.
  bool fullscreen = false;
  // Taken from `engine.kiosk`.
  bool kiosk() const { return engine.kiosk.kiosk; }
};

class WindowHost {
 public:
  // Without vsync, frames are paced to this rate so the loop does not spin.
  static constexpr double kPacedFramesPerSecond = 60.0;
  // The one way out of kiosk mode (WindowControlRules), as `--help` and the README say.
  static constexpr const char* kKioskQuitChord = "Ctrl+Alt+Q";
  static constexpr glm::ivec2 kPortraitSize{540, 960};

  // Null, with the reason in `error`, when no window or GL context can be made.
  static Result<std::unique_ptr<WindowHost>> create(WindowHostSettings settings);
  ~WindowHost();

  Engine& engine() { return *engine_; }
  Renderer& renderer();
  // The expected length of a frame (the display's refresh), for scripts counting seconds.
  double frameStep() const { return 1.0 / framesPerSecond_; }
  // One whole frame: events, the engine's phases, present.
  void runFrame();

  glm::ivec2 windowSize() const;
  glm::ivec2 drawableSize() const;
  // Asks the window system for a new size; the screen follows in the frame the resize arrives.
  void setWindowSize(glm::ivec2 size);
  // Where the window is, frame included, or was before it went full screen: for WindowMemory.
  WindowPlace placeToRemember() const;

  // The finished screen of the last frame, bottom row first.
  Image readScreen();
  // What the window shows: the last frame presented again and read back from the window.
  Image readWindow();
  // The host's own steps: screenshot.
  void addScriptSteps(ScriptRunner& runner);
  // Host-internal: an input backend takes each frame's SDL events from here.
  SdlEventPump& events() { return *events_; }

 private:
  WindowHost(std::unique_ptr<GlContext> context, WindowHostSettings settings);
  // Each true when the window needs the screen presented again.
  bool handleWindowEvents();
  bool followDrawableSize();
  // Until the next frame is due; `needed` false when a vsync'd swap has waited already.
  void pace(bool needed);

  // Before the engine: the renderer and every GL object die while the context lives.
  std::unique_ptr<GlContext> context_;
  std::unique_ptr<SdlEventPump> events_;
  std::unique_ptr<SdlInputBackend> input_;
  std::unique_ptr<WindowControlRules> controls_;
  std::unique_ptr<WindowPlacer> placer_;
  std::unique_ptr<Engine> engine_;
  double framesPerSecond_;
  std::chrono::steady_clock::time_point nextFrameDue_{};
  bool presented_ = false;
};

}  // namespace zindelo
