#pragma once
// Textured, coloured quads in pixels of the bound surface (origin bottom-left),
// alpha blended over what is there: the UI canvas draws with it. A quad may
// round its corners (antialiased). Quads are recorded without GL (begin, add)
// and drawn by draw(), as often as asked; consecutive quads with the same
// texture and clip rectangle go out in one draw call. GL objects are made on
// the first draw and freed with the batch; GL thread only for draw.

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Color.h"
#include "platform/render/FrameSignature.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"

namespace zindelo {

class SpriteBatch {
 public:
  struct Quad {
    // Bottom-left, bottom-right, top-right, top-left, in pixels; any parallelogram.
    std::array<glm::vec2, 4> corners{};
    glm::vec2 uvMin{0, 0};
    glm::vec2 uvMax{1, 1};
    Color color;
    float cornerRadius = 0;  // pixels
  };

  SpriteBatch();
  ~SpriteBatch();
  SpriteBatch(const SpriteBatch&) = delete;
  SpriteBatch& operator=(const SpriteBatch&) = delete;

  // Starts recording quads for a surface of this size, forgetting the last ones.
  void begin(glm::ivec2 surfaceSize);
  // Quads added from now on draw only inside this rectangle; none: everywhere.
  void setClip(const std::optional<PixelRect>& clip);
  // A null texture draws the plain colour. The texture must live until the last draw().
  void add(const Quad& quad, Texture* texture);
  // What the recorded quads put on the surface: their geometry, textures and clips.
  void sign(FrameSignature& signature) const;
  // Draws the recorded quads onto the bound surface and leaves blending and scissoring off.
  void draw();

  std::size_t quadCount() const { return vertices_.size() / 4; }  // since begin()
  int drawCalls() const { return drawCalls_; }                    // in the last draw()

 private:
  struct Vertex {
    glm::vec2 position;
    glm::vec2 uv;
    Color color;
    glm::vec2 local;  // from the quad's centre along its sides, pixels
    glm::vec3 shape;  // half width, half height, corner radius, pixels
  };
  // Quads in a row with one texture and clip: one draw call.
  struct Run {
    Texture* texture;
    std::optional<PixelRect> clip;
    std::size_t firstQuad;
    std::size_t quads;
  };
  struct Gl;

  std::unique_ptr<Gl> gl_;
  Texture white_;
  glm::ivec2 surface_{0, 0};
  std::vector<Vertex> vertices_;
  std::vector<Run> runs_;
  std::optional<PixelRect> clip_;
  int drawCalls_ = 0;
};

}  // namespace zindelo
