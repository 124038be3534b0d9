#pragma once
// Textured, coloured quads in pixels of the bound surface (origin bottom-left),
// alpha blended over what is there: the UI canvas draws with it. A quad may
// round its corners (antialiased). Consecutive quads with the same texture
// and clip rectangle go out in one draw call. GL objects are made on the
// first draw and freed with the batch; GL thread only for begin/end.

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Color.h"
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

  // Starts drawing onto the bound surface of this size.
  void begin(glm::ivec2 surfaceSize);
  // Quads added from now on draw only inside this rectangle; none: everywhere.
  void setClip(const std::optional<PixelRect>& clip);
  // A null texture draws the plain colour. The texture must live until end().
  void add(const Quad& quad, Texture* texture);
  // Draws what is queued and leaves blending and scissoring off again.
  void end();

  std::size_t quadCount() const { return quadCount_; }  // since begin()
  int drawCalls() const { return drawCalls_; }          // since begin()

 private:
  struct Vertex {
    glm::vec2 position;
    glm::vec2 uv;
    Color color;
    glm::vec2 local;  // from the quad's centre along its sides, pixels
    glm::vec3 shape;  // half width, half height, corner radius, pixels
  };
  struct Gl;

  void flush();

  std::unique_ptr<Gl> gl_;
  Texture white_;
  glm::ivec2 surface_{0, 0};
  std::vector<Vertex> vertices_;
  Texture* texture_ = nullptr;
  std::optional<PixelRect> clip_;
  std::size_t quadCount_ = 0;
  int drawCalls_ = 0;
};

}  // namespace zindelo
