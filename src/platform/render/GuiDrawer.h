#pragma once
// Draws the immediate-mode GUI's triangles onto a render target: lists of
// indexed, textured, vertex-coloured 2D triangles in pixels with the origin
// at the top-left, each run of indices with its texture and scissor rect.
// Blends over what is there; no depth. GL thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace zindelo {

class RenderTarget;
class Shader;
class Texture;
struct GlMeshBuffers;

class GuiDrawer {
 public:
  struct Vertex {
    glm::vec2 position;   // pixels from the top-left
    glm::vec2 uv;         // into the command's texture
    std::uint32_t color;  // RGBA, 8 bits each, red in the lowest byte
  };
  struct Command {
    Texture* texture = nullptr;  // null draws plain colour
    glm::vec4 clip{0};           // x0, y0, x1, y1 in pixels from the top-left
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
  };
  struct List {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<Command> commands;
  };

  GuiDrawer();
  ~GuiDrawer();
  GuiDrawer(const GuiDrawer&) = delete;
  GuiDrawer& operator=(const GuiDrawer&) = delete;

  void draw(RenderTarget& target, const std::vector<List>& lists);
  // What `lists` put on a target: their geometry, textures, clips.
  static std::uint64_t sign(const std::vector<List>& lists);

 private:
  std::unique_ptr<Shader> shader_;
  std::unique_ptr<GlMeshBuffers> buffers_;
  std::unique_ptr<Texture> white_;
};

}  // namespace zindelo
