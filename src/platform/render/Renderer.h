#pragma once
// Draws a scene's cameras into the screen (an offscreen surface the host
// presents) or their render targets, and reads pixels back. One code path
// for window and headless hosts. GL thread only.
//
// A frame is collected before it is drawn: cameras, their draw items, the
// overlays' geometry and the top layer go into a signature. A frame whose
// signature equals the last one's issues no GL call at all; the screen and
// the targets keep their pixels, which are those a redraw would give. A frame
// that is drawn starts each camera pass from the layer its unchanged leading
// items left (StillLayer), where it has one.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Ref.h"
#include "platform/render/CameraPass.h"
#include "platform/render/EffectCache.h"
#include "platform/render/Image.h"
#include "platform/render/PictureClock.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/ScreenGrab.h"
#include "platform/render/ScreenOverlay.h"
#include "platform/render/StillLayer.h"
#include "platform/render/Texture.h"

namespace zindelo {

class Camera;
class Scene;

struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
};

class Renderer {
 public:
  explicit Renderer(glm::ivec2 screenSize);
  ~Renderer();

  glm::ivec2 screenSize() const;
  void setScreenSize(glm::ivec2 size);
  // The largest screen this GL can draw (its render buffer, texture and viewport limits).
  static glm::ivec2 maxScreenSize();

  // Frame phase: every active camera by depth, then the overlays (the UI) on the screen;
  // nothing when the frame is the same as the last, unless a screen grab is asked for.
  void renderFrame(const Scene& scene, float time);
  // Draws one camera now, into its target or the screen.
  void render(const Camera& camera, float time);
  // Drawn over the cameras' picture each frame, in the order added.
  void addOverlay(std::unique_ptr<ScreenOverlay> overlay) {
    overlays_.push_back(std::move(overlay));
  }
  // The layer drawn over the finished screen after the render phase (the immediate-mode
  // GUI), reported once every frame, with nothing to draw too. `signature` stands for its
  // pixels; `draw` draws it onto the screen, only when the screen does not show it already.
  void drawTopLayer(std::uint64_t signature, const std::function<void(RenderTarget&)>& draw);

  // Draws every frame, as if every frame changed (for comparing and measuring).
  void setAlwaysRedraw(bool always) { alwaysRedraw_ = always; }
  // Whether camera passes keep the layer of their unchanged leading items (on by default;
  // off draws every pass whole, for comparing and measuring).
  void setKeepStillLayers(bool keep) {
    keepStillLayers_ = keep;
    if (!keep) stillLayers_.clear();
  }
  // Whether this frame changed the screen's pixels (the host presents only then).
  bool screenChanged() const { return screenChanged_; }
  // Meshes, overlays and top layers drawn since the renderer was made.
  std::uint64_t drawCount() const { return drawCount_; }
  const EffectCache& effects() const { return effects_; }

  // Copies of the screen's camera layer, grabbed between the camera passes and the overlays.
  ScreenGrab& screenGrab() { return grab_; }

  // What readPixels reads: a render target, or the finished screen when null.
  void setActiveReadTarget(std::shared_ptr<RenderTarget> target) {
    readTarget_ = std::move(target);
  }
  const std::shared_ptr<RenderTarget>& activeReadTarget() const { return readTarget_; }
  // Copies a rectangle of the active read source into a texture's CPU copy at `at` (apply() uploads
  // it).
  // As readPixels, but on the GPU: `into` takes the rectangle without its CPU copy being
  // written (it is read back only if someone asks for its pixels). For a whole picture that
  // stays on the GPU, such as a photo, at a fraction of a read-back's cost.
  void copyPixels(const PixelRect& rect, Texture& into, glm::ivec2 at = {0, 0});
  void readPixels(const PixelRect& rect, Texture& into, glm::ivec2 at = {0, 0});
  Image readScreen();

  // The finished screen, for the host to present.
  RenderTarget& screen() { return *screen_; }

 private:
  Image readFrom(RenderTarget& source, const PixelRect& rect, int channels);
  // Draws the collected frame: the cameras' passes, then the overlays.
  void drawFrame();
  // Gives the screen a depth buffer only while a camera drawing onto it tests depth: a bound
  // one costs the software rasteriser on every pixel, tested or not.
  void fitScreenDepth(bool needed);
  // One still layer for each of this frame's cameras, in their order: kept for a camera
  // drawn last frame too, released for one that is gone.
  void fitStillLayers(const std::vector<Camera*>& cameras);

  static constexpr int kScreenDepthBits = 24;
  // The top layer's signature when the screen shows none.
  static constexpr std::uint64_t kNoTopLayer = 0;

  std::unique_ptr<RenderTarget> screen_;
  Texture white_;  // drawn where a material has no texture, so it shows its colour
  std::shared_ptr<RenderTarget> readTarget_;
  std::vector<std::unique_ptr<ScreenOverlay>> overlays_;
  EffectCache effects_;
  PictureClock pictures_;
  ScreenGrab grab_;

  // This frame, as collected.
  std::vector<CameraPass> passes_;
  struct CameraLayer {
    Ref<Camera> camera;
    std::unique_ptr<StillLayer> layer;
  };
  std::vector<CameraLayer> stillLayers_;  // one for each pass
  std::uint64_t frames_ = 0;
  std::uint64_t frameSignature_ = 0;
  bool frameDrawn_ = false;
  bool topLayerReported_ = false;

  // What the screen shows.
  std::uint64_t shownSignature_ = 0;
  std::uint64_t shownTopLayer_ = kNoTopLayer;
  bool screenValid_ = false;  // false after a resize or a draw outside the frame

  bool alwaysRedraw_ = false;
  bool keepStillLayers_ = true;
  bool screenChanged_ = false;
  std::uint64_t drawCount_ = 0;
};

}  // namespace zindelo
