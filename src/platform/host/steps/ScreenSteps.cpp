/*
 * Registers the step that changes the screen size through a callback supplied by the host. The
 * requested size is checked against the drawable range before the callback is called, and a size
 * out of range costs a warning and one frame. An accepted size is followed by running frames until
 * the engine reports a change or the limit is reached, since the callback's effect may arrive
 * later.
 */
#include "platform/host/steps/ScreenSteps.h"

#include <optional>
#include <string>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/host/ScriptRunner.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"

namespace zindelo {

namespace {

std::string shown(double width, double height) {
  auto side = [](double v) { return std::to_string(static_cast<long long>(v)); };
  return side(width) + " x " + side(height);
}

std::string shown(glm::ivec2 size) {
  return shown(size.x, size.y);
}

// The largest screen this run can draw: the GPU's limit, or the texture limit without a renderer.
glm::ivec2 largestScreen(Engine& engine) {
  if (!engine.renderer()) return glm::ivec2(Texture::kMaxSize);
  // glm::min works per component, so width and height are limited separately.
  return glm::min(Renderer::maxScreenSize(), glm::ivec2(Texture::kMaxSize));
}

// Why the screen cannot take `width` x `height`, or nothing when it can.
std::optional<std::string> refusal(double width, double height, glm::ivec2 largest) {
  // Takes doubles so that huge script numbers are compared before any cast: 4294967312 narrowed to
  // int first could become 16 and pass as the smallest side.
  if (width < ScreenSteps::kMinSide || height < ScreenSteps::kMinSide) {
    return "is too small (at least " + shown(ScreenSteps::kMinSide, ScreenSteps::kMinSide) + ")";
  }
  if (width > largest.x || height > largest.y) {
    return "is larger than the renderer can draw here (at most " + shown(largest) + ")";
  }
  return std::nullopt;
}

}  // namespace

void addScreenSteps(ScriptRunner& runner, ScreenResize resize) {
  runner.addStep("resize", [&runner, resize = std::move(resize)](const Json& step) {
    const Json& value = step["resize"];
    if (!value.is_array() || value.size() != 2 || !value[0].is_number_integer() ||
        !value[1].is_number_integer()) {
      throw ScriptError("expected [width, height] in whole pixels");
    }
    Engine& engine = runner.engine();
    const glm::ivec2 before = engine.screenSize();
    const double width = value[0].get<double>(), height = value[1].get<double>();
    if (std::optional<std::string> why = refusal(width, height, largestScreen(engine))) {
      Log::warning("resize: " + shown(width, height) + " " + *why + "; the screen stays " +
                   shown(before));
      runner.runFrames(1);
      return;
    }
    // refusal has bounded both sides by now, so the casts to int cannot overflow.
    const glm::ivec2 size(static_cast<int>(width), static_cast<int>(height));
    if (size != before) {
      resize(size);
      // Waits for any change from `before`, not for `size` itself, because a window system may
      // grant a different size. An immediate change runs no frame here.
      for (int i = 0; i < ScreenSteps::kFramesToFollow && engine.screenSize() == before; ++i)
        runner.runFrames(1);
      if (engine.screenSize() == before)
        Log::warning("resize: the screen stays " + shown(before) + "; " + shown(size) +
                     " was not given");
    }
    // Also runs when the size was already right or never changed, so the step takes at least one
    // frame.
    runner.runFrames(1);
  });
}

}  // namespace zindelo
