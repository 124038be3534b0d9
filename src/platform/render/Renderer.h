#pragma once
// Draws a scene's cameras into the screen (an offscreen surface the host
// presents) or their render targets, and reads pixels back. One code path
// for window and headless hosts. GL thread only.

#include <functional>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/render/Image.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Texture.h"

namespace zindelo {

class Camera;
class Scene;

struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
};

class Renderer {
 public:
  using Overlay = std::function<void(glm::ivec2 screenSize)>;

  explicit Renderer(glm::ivec2 screenSize);
  ~Renderer();

  glm::ivec2 screenSize() const;
  void setScreenSize(glm::ivec2 size);
  // The largest screen this GL can draw (its render buffer, texture and viewport limits).
  static glm::ivec2 maxScreenSize();

  // Frame phase: every active camera by depth, then the overlays (the UI) on the screen.
  void renderFrame(const Scene& scene, float time);
  // Draws one camera now, into its target or the screen.
  void render(const Camera& camera, float time);
  // Drawn over the cameras' picture each frame, in the order added.
  void addOverlay(Overlay overlay) { overlays_.push_back(std::move(overlay)); }

  // What readPixels reads: a render target, or the finished screen when null.
  void setActiveReadTarget(std::shared_ptr<RenderTarget> target) {
    readTarget_ = std::move(target);
  }
  const std::shared_ptr<RenderTarget>& activeReadTarget() const { return readTarget_; }
  // Copies a rectangle of the active read source into a texture's CPU copy at `at` (apply() uploads
  // it).
  void readPixels(const PixelRect& rect, Texture& into, glm::ivec2 at = {0, 0});
  Image readScreen();

  // The finished screen, for the host to present.
  RenderTarget& screen() { return *screen_; }

 private:
  Image readFrom(RenderTarget& source, const PixelRect& rect, int channels);

  std::unique_ptr<RenderTarget> screen_;
  Texture white_;  // drawn where a material has no texture, so it shows its colour
  std::shared_ptr<RenderTarget> readTarget_;
  std::vector<Overlay> overlays_;
};

}  // namespace zindelo
