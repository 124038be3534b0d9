#include "platform/host/HeadlessHost.h"

#include "platform/core/Log.h"
#include "platform/core/SimulatedClock.h"
#include "platform/host/GlContext.h"
#include "platform/host/Screenshot.h"
#include "platform/host/ScriptRunner.h"
#include "platform/host/steps/ScreenSteps.h"
#include "platform/render/FramePacer.h"
#include "platform/render/Renderer.h"

namespace zindelo {

namespace {

// Nothing is presented offscreen (the renderer draws into its own screen
// surface), so the context's own surface stays tiny.
constexpr glm::ivec2 kSurfaceSize{16, 16};

std::unique_ptr<GlContext> makeContext(bool rendering) {
  if (!rendering) return nullptr;
  auto context = GlContext::create({GlSurfaceKind::Offscreen, kSurfaceSize, "Zindelo", false});
  if (!context) {
    Log::warning("Headless host draws nothing: " + context.error());
    return nullptr;
  }
  return std::move(*context);
}

}  // namespace

HeadlessHost::HeadlessHost(HostSettings settings)
    : framesPerSecond_(settings.framesPerSecond > 0 ? settings.framesPerSecond : 60.0),
      context_(makeContext(settings.rendering)),
      engine_(std::make_unique<Engine>(std::make_unique<SimulatedClock>(framesPerSecond_),
                                       std::move(settings.engine))) {
  if (context_) {
    engine_->attachRenderer(std::make_unique<Renderer>(engine_->screenSize()));
    pacer_ = std::make_unique<FramePacer>();
  }
}

HeadlessHost::~HeadlessHost() {
  if (context_) context_->makeCurrent();
  engine_.reset();
  pacer_.reset();
}

void HeadlessHost::runFrame() {
  // On the simulated clock, work handed to threads takes no time.
  engine_->backgroundWork().waitIdle();
  if (context_) context_->makeCurrent();
  engine_->runFrame();
  // A frame that drew nothing queued nothing to pace.
  if (pacer_ && engine_->renderer()->screenChanged()) pacer_->endFrame();
}

Image HeadlessHost::readScreen() {
  Renderer* renderer = engine_->renderer();
  if (!renderer) return {};
  context_->makeCurrent();
  return renderer->readScreen();
}

void HeadlessHost::addScriptSteps(ScriptRunner& runner) {
  Screenshot::addStep(runner, [this] {
    if (!rendering()) throw ScriptError("this run draws nothing (no GL context; see the log)");
    return readScreen();
  });
  addScreenSteps(runner, [this](glm::ivec2 size) { engine_->setScreenSize(size); });
}

}  // namespace zindelo
