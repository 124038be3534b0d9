/*
 * Runs the GUI's frame around Dear ImGui: beginFrame feeds in input and opens a GuiContext, GUI
 * calls then draw through that context, and endFrame closes it, converts the library's draw data
 * to GuiDrawer lists and hands them to the renderer as the top layer. Fonts are rebuilt between
 * frames, before NewFrame, since draw commands refer to the atlas texture by raw pointer. The
 * library's current context is global, so both calls select their own before using it.
 */
#include "platform/gui/ImmediateGui.h"

#include <imgui.h>

#include <algorithm>
#include <cstring>

#include <glm/common.hpp>

#include "platform/gui/GuiContext.h"
#include "platform/gui/GuiFonts.h"
#include "platform/input/Input.h"
#include "platform/render/GuiDrawer.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"

namespace zindelo {

struct ImmediateGui::State {
  explicit State(std::filesystem::path assetsRoot)
      : imgui((IMGUI_CHECKVERSION(), ImGui::CreateContext())) {
    // CreateContext leaves an already current context in place, so this one is selected explicitly
    // before its IO is touched.
    ImGui::SetCurrentContext(imgui);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no imgui.ini next to the app
    io.LogFilename = nullptr;
    io.BackendPlatformName = "zindelo";
    io.BackendRendererName = "zindelo GuiDrawer";
    // Long texts may need more vertices than 16-bit indices reach; drawLists() widens them.
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    fonts = std::make_unique<GuiFonts>(*io.Fonts, std::move(assetsRoot));
    context = std::make_unique<GuiContext>(*fonts);
    refreshAtlas();
  }

  ~State() {
    context.reset();
    // GuiFonts goes after the library's context, with the members: until then the atlas points
    // into the font bytes it holds.
    ImGui::DestroyContext(imgui);
  }

  // The atlas picture becomes a texture the draw commands name; the library's copy is dropped.
  void refreshAtlas() {
    ImFontAtlas& fontAtlas = *ImGui::GetIO().Fonts;
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    fontAtlas.GetTexDataAsRGBA32(&pixels, &width, &height);
    Image image = Image::blank(width, height, 4);
    if (pixels && !image.pixels.empty())
      std::memcpy(image.pixels.data(), pixels, image.pixels.size());
    atlas = std::make_shared<Texture>(std::move(image), "gui font atlas");
    // The library keeps a bare pointer; the atlas member is what owns the texture.
    fontAtlas.SetTexID(atlas.get());
    fontAtlas.ClearTexData();
  }

  std::vector<GuiDrawer::List> drawLists() const {
    std::vector<GuiDrawer::List> lists;
    const ImDrawData* data = ImGui::GetDrawData();
    if (!data || !data->Valid) return lists;
    for (int n = 0; n < data->CmdListsCount; ++n) {
      const ImDrawList& source = *data->CmdLists[n];
      GuiDrawer::List& list = lists.emplace_back();
      list.vertices.reserve(static_cast<std::size_t>(source.VtxBuffer.Size));
      for (const ImDrawVert& v : source.VtxBuffer)
        list.vertices.push_back({{v.pos.x, v.pos.y}, {v.uv.x, v.uv.y}, v.col});
      list.indices.assign(source.IdxBuffer.begin(), source.IdxBuffer.end());
      for (const ImDrawCmd& cmd : source.CmdBuffer) {
        if (cmd.UserCallback) continue;  // none are added
        // GL ES 3.0 has no base vertex: the offset goes into the (32-bit) indices.
        for (unsigned i = cmd.IdxOffset;
             i < cmd.IdxOffset + cmd.ElemCount && i < list.indices.size(); ++i) {
          // An index of 1000 in a command with offset 65000 becomes 66000, beyond what 16 bits
          // hold.
          list.indices[i] += cmd.VtxOffset;
        }
        ImVec4 clip = cmd.ClipRect;
        ImVec2 origin = data->DisplayPos;
        // The cast holds because GuiContext::closeArea() and refreshAtlas() both store a Texture
        // pointer as the id. Image textures stay alive in GuiContext until its next begin().
        list.commands.push_back(
            {static_cast<Texture*>(cmd.TextureId),
             {clip.x - origin.x, clip.y - origin.y, clip.z - origin.x, clip.w - origin.y},
             cmd.IdxOffset,
             cmd.ElemCount});
      }
    }
    return lists;
  }

  ImGuiContext* imgui;
  std::unique_ptr<GuiFonts> fonts;
  std::unique_ptr<GuiContext> context;
  std::shared_ptr<Texture> atlas;
  std::unique_ptr<GuiDrawer> drawer;
  bool inFrame = false;
};

ImmediateGui::ImmediateGui(std::filesystem::path assetsRoot)
    : state_(std::make_unique<State>(std::move(assetsRoot))) {}

ImmediateGui::~ImmediateGui() = default;

bool ImmediateGui::inFrame() const {
  return state_->inFrame;
}

glm::ivec2 ImmediateGui::fontAtlasSize() const {
  return state_->atlas->size();
}

void ImmediateGui::beginFrame(const Input& input, glm::ivec2 screenSize, const FrameTime& time) {
  // A frame left open is closed without a renderer, so its drawing is dropped.
  if (state_->inFrame) endFrame(nullptr);
  ImGui::SetCurrentContext(state_->imgui);
  // Fonts asked for in the last frame are baked now: the atlas is locked during a frame.
  if (state_->fonts->bakePending()) state_->refreshAtlas();

  glm::vec2 size = glm::max(glm::vec2(screenSize), glm::vec2(0));
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = {size.x, size.y};
  // The library refuses a frame that takes no time.
  io.DeltaTime = std::max(static_cast<float>(time.deltaTime), 1e-6f);
  glm::vec2 pointer = input.pointerPosition();
  // Input measures y upward from the bottom: on a screen 720 high, 700 becomes 20.
  io.MousePos = {pointer.x, size.y - pointer.y};
  io.MouseDown[0] = input.pointerHeld();
  ImGui::NewFrame();
  state_->context->begin(*ImGui::GetForegroundDrawList(), input, size, time.time);
  state_->inFrame = true;
}

void ImmediateGui::endFrame(Renderer* renderer) {
  if (!state_->inFrame) return;
  ImGui::SetCurrentContext(state_->imgui);
  // Must come before Render(): closing the open areas is what draws their items.
  state_->context->end();
  ImGui::Render();
  state_->inFrame = false;
  // Without a renderer the library's frame has still been completed, so the next NewFrame() is
  // accepted.
  if (!renderer) return;
  if (!state_->drawer) state_->drawer = std::make_unique<GuiDrawer>();
  std::vector<GuiDrawer::List> lists = state_->drawLists();
  // The callback refers to the local lists, so it has to run before drawTopLayer returns.
  renderer->drawTopLayer(GuiDrawer::sign(lists),
                         [&](RenderTarget& screen) { state_->drawer->draw(screen, lists); });
}

}  // namespace zindelo
