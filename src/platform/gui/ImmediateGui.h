#pragma once
// The immediate-mode GUI of one engine, a thin adapter over Dear ImGui: the
// engine begins a frame before the scene's gui hooks run (frame phase 8) and
// ends it after them, which lays out and draws what the hooks asked for
// (see Gui) on top of the finished screen. Without a renderer everything
// runs and nothing is drawn. Main thread only.
//
// Features:
//  - display size, frame time and the pointer handed to Dear ImGui each frame
//  - fonts by name from the skins, baked into the library's atlas per size
//  - the atlas and images drawn through render/GuiDrawer
// Not used: the library's SDL and GL backends, its windows and widgets.

#include <filesystem>
#include <memory>

#include <glm/vec2.hpp>

#include "platform/core/FrameTime.h"

namespace zindelo {

class Input;
class Renderer;

class ImmediateGui {
 public:
  // Skin fonts are looked up under the assets root first, as the text module does.
  explicit ImmediateGui(std::filesystem::path assetsRoot);
  ~ImmediateGui();
  ImmediateGui(const ImmediateGui&) = delete;
  ImmediateGui& operator=(const ImmediateGui&) = delete;

  // Screen size in pixels; the pointer comes in screen pixels from the bottom-left.
  void beginFrame(const Input& input, glm::ivec2 screenSize, const FrameTime& time);
  void endFrame(Renderer* renderer);
  bool inFrame() const;
  // The font atlas's size in pixels, for diagnostics.
  glm::ivec2 fontAtlasSize() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace zindelo
