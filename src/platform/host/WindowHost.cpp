#include "platform/host/WindowHost.h"

#include <SDL_mouse.h>

#include "platform/core/RealClock.h"
#include "platform/host/GlContext.h"
#include "platform/host/Screenshot.h"
#include "platform/host/ScriptRunner.h"
#include "platform/host/SdlEventPump.h"
#include "platform/host/SdlInputBackend.h"
#include "platform/host/WindowControlRules.h"
#include "platform/host/WindowPlacer.h"
#include "platform/render/Present.h"
#include "platform/render/Renderer.h"

namespace zindelo {

Result<std::unique_ptr<WindowHost>> WindowHost::create(WindowHostSettings settings) {
  auto context =
      GlContext::create({GlSurfaceKind::Window, settings.windowSize.value_or(kPortraitSize),
                         settings.title, settings.vsync, settings.fullscreen || settings.kiosk()});
  if (!context) return Failure{context.error()};
  return std::unique_ptr<WindowHost>(new WindowHost(std::move(*context), std::move(settings)));
}

WindowHost::WindowHost(std::unique_ptr<GlContext> context, WindowHostSettings settings)
    : context_(std::move(context)),
      events_(std::make_unique<SdlEventPump>()),
      controls_(std::make_unique<WindowControlRules>(settings.kiosk())) {
  // Placed and shown before the engine is made, so its screen starts at the final size.
  placer_ = std::make_unique<WindowPlacer>(
      *context_, WindowPlacer::Request{settings.windowSize.value_or(kPortraitSize),
                                       settings.windowSize.has_value(),
                                       settings.windowSize ? std::nullopt : settings.remembered});
  settings.engine.screenSize = context_->drawableSize();
  engine_ = std::make_unique<Engine>(std::make_unique<RealClock>(), std::move(settings.engine));
  // Frames never wait for work on threads here: those threads yield the cores to the frames.
  engine_->backgroundWork().setAwaited(false);
  engine_->attachRenderer(std::make_unique<Renderer>(engine_->screenSize()));
  // The mouse, touches, keys and typed text of each frame become the engine's input.
  input_ = std::make_unique<SdlInputBackend>(engine_->input());
  events_->addHandler([this](std::span<const SDL_Event> events) {
    input_->handle(events, context_->windowSize(), context_->drawableSize());
  });
  input_->followKeyboard();
  int refresh = context_->refreshRate();
  framesPerSecond_ = context_->vsync() && refresh > 0 ? refresh : kPacedFramesPerSecond;
}

WindowHost::~WindowHost() {
  context_->makeCurrent();
  engine_.reset();
}

Renderer& WindowHost::renderer() {
  return *engine_->renderer();
}

void WindowHost::runFrame() {
  context_->makeCurrent();
  // The frame's input: the window system's events, then the screen size they leave.
  events_->pump();
  bool windowDamaged = handleWindowEvents();
  events_->dispatch();
  windowDamaged = followDrawableSize() || windowDamaged;
  engine_->runFrame();
  input_->followKeyboard();  // a keyboard opened or closed this frame
  // A window that shows the last frame already needs neither a copy nor a swap.
  if (renderer().screenChanged() || windowDamaged || !presented_) {
    presentScreen(renderer().screen(), context_->drawableSize());
    context_->swapBuffers();
    presented_ = true;
    pace(!context_->vsync());
  } else {
    pace(true);
  }
}

bool WindowHost::handleWindowEvents() {
  WindowControlRules::Outcome controls =
      controls_->read(events_->frameEvents(), context_->windowId());
  if (controls.quit) engine_->quit();
  if (controls.pointerShown) SDL_ShowCursor(*controls.pointerShown ? SDL_ENABLE : SDL_DISABLE);
  if (controls.toggleFullscreen) placer_->toggleFullscreen();
  placer_->followFrame();
  bool damaged = false;
  for (const SDL_Event& event : events_->frameEvents()) {
    bool ours = event.type == SDL_WINDOWEVENT && event.window.windowID == context_->windowId();
    if (ours && (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                 event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                 event.window.event == SDL_WINDOWEVENT_RESTORED))
      damaged = true;
  }
  return damaged;
}

bool WindowHost::followDrawableSize() {
  // Polled rather than taken from resize events: a HiDPI scale change moves
  // the drawable without the window's size changing.
  glm::ivec2 size = context_->drawableSize();
  if (size.x <= 0 || size.y <= 0) return false;  // minimised: keep the last size
  if (size == engine_->screenSize()) return false;
  engine_->setScreenSize(size);
  return true;
}

void WindowHost::pace(bool needed) {
  using SteadyClock = std::chrono::steady_clock;
  auto period = std::chrono::duration_cast<SteadyClock::duration>(
      std::chrono::duration<double>(1.0 / framesPerSecond_));
  auto now = SteadyClock::now();
  // After a stall, start afresh rather than rush to catch up.
  nextFrameDue_ = now - nextFrameDue_ > period ? now + period : nextFrameDue_ + period;
  // A swap with vsync has waited already.
  if (!needed) return;
  // Sleeps until the frame is due, waking early for input, which then runs the next frame.
  while (true) {
    auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(nextFrameDue_ - SteadyClock::now());
    if (left.count() <= 0) return;
    if (events_->waitForEvent(static_cast<int>(left.count()))) return;
  }
}

glm::ivec2 WindowHost::windowSize() const {
  return context_->windowSize();
}

glm::ivec2 WindowHost::drawableSize() const {
  return context_->drawableSize();
}

void WindowHost::setWindowSize(glm::ivec2 size) {
  context_->setWindowSize(size);
}

WindowPlace WindowHost::placeToRemember() const {
  return placer_->placeToRemember();
}

Image WindowHost::readScreen() {
  context_->makeCurrent();
  return renderer().readScreen();
}

Image WindowHost::readWindow() {
  context_->makeCurrent();
  glm::ivec2 size = context_->drawableSize();
  presentScreen(renderer().screen(), size);
  return readDefaultFramebuffer(size);
}

void WindowHost::addScriptSteps(ScriptRunner& runner) {
  Screenshot::addStep(runner, [this] { return readScreen(); });
}

}  // namespace zindelo
