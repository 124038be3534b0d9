/*
 * Turns lists of GUI triangles into GL draws with one shader, one vertex array and a pair of
 * buffers refilled for each list. The vertex array and buffers are made at the first draw that has
 * a command and kept for later ones. draw() sets the blend, depth, cull and scissor state it
 * needs, then clips, textures and draws each command in order, so later ones land on top. sign()
 * hashes the same lists without touching GL, so a caller can compare two frames before drawing.
 */
#include "platform/render/GuiDrawer.h"

#include <algorithm>
#include <cstddef>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/render/FrameSignature.h"
#include "platform/render/GlObjects.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"

namespace zindelo {

namespace {

// The GUI's vertex colours are straight (not premultiplied) alpha; the texture's alpha fades them.
constexpr const char* kSource = R"(
#ifdef VERTEX
in vec2 a_position;
in vec2 a_uv;
in vec4 a_color;
uniform mat4 u_mvp;
out vec2 v_uv;
out vec4 v_color;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  gl_Position = u_mvp * vec4(a_position, 0.0, 1.0);
}
#endif
#ifdef FRAGMENT
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_mainTex;
out vec4 fragColor;
void main() {
  fragColor = v_color * texture(u_mainTex, v_uv);
}
#endif
)";

}  // namespace

GuiDrawer::GuiDrawer()
    : shader_(std::make_unique<Shader>("gui", kSource)),
      white_(std::make_unique<Texture>(1, 1, TextureFormat::RGBA32, "gui white")) {
  // Opaque white leaves the vertex colour unchanged when multiplied in, so commands without a
  // texture need no second shader.
  white_->fill({1, 1, 1, 1});
  white_->apply();
}

GuiDrawer::~GuiDrawer() = default;

std::uint64_t GuiDrawer::sign(const std::vector<List>& lists) {
  // No own outputs are set here, so a texture counts by its version as well as its address.
  FrameSignature signature;
  for (const List& list : lists) {
    signature.addAll(list.vertices);
    signature.addAll(list.indices);
    // The count marks where one list's commands end, so moving a command to the next list changes
    // the hash.
    signature.add(list.commands.size());
    for (const Command& command : list.commands) {
      signature.addTexture(command.texture);
      signature.add(command.clip);
      signature.add(command.firstIndex);
      signature.add(command.indexCount);
    }
  }
  return signature.value();
}

void GuiDrawer::draw(RenderTarget& target, const std::vector<List>& lists) {
  bool any =
      std::any_of(lists.begin(), lists.end(), [](const List& l) { return !l.commands.empty(); });
  // With no commands or no usable shader the target is left as it was, neither bound nor marked as
  // written.
  if (!any || !shader_->use()) return;

  if (!buffers_) {
    buffers_ = std::make_unique<GlMeshBuffers>();
    GLuint names[2];
    glGenVertexArrays(1, names);
    buffers_->vertexArray = decltype(buffers_->vertexArray)(names[0]);
    glGenBuffers(2, names);
    buffers_->vertices = decltype(buffers_->vertices)(names[0]);
    buffers_->indices = decltype(buffers_->indices)(names[1]);
    glBindVertexArray(buffers_->vertexArray.get());
    glBindBuffer(GL_ARRAY_BUFFER, buffers_->vertices.get());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers_->indices.get());
    auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, uv)));
    // Colour sits at location 3, as in Mesh's layout, where 2 is the normal. GL_TRUE scales each
    // byte to 0..1, so 255 reaches the shader as 1.0.
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
  }

  target.bind();
  int width = target.width(), height = target.height();
  // Bottom and top are swapped to put y = 0 at the top: in a target 600 high, y = 0 maps to +1 and
  // y = 600 to -1.
  glm::mat4 projection =
      glm::ortho(0.0f, static_cast<float>(width), static_cast<float>(height), 0.0f);
  glUniformMatrix4fv(shader_->uniformLocation("u_mvp"), 1, GL_FALSE, glm::value_ptr(projection));
  glUniform1i(shader_->uniformLocation("u_mainTex"), 0);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  // Alpha has its own source factor of one. Half-opaque over an opaque target then gives 0.5 + 1 *
  // 0.5 = 1; weighting by source alpha again would give 0.75 and make the target see-through.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_SCISSOR_TEST);
  glBindVertexArray(buffers_->vertexArray.get());

  for (const List& list : lists) {
    if (list.commands.empty()) continue;
    // Only the vertex buffer is bound again: the index buffer's binding belongs to the vertex
    // array, the array buffer's does not.
    glBindBuffer(GL_ARRAY_BUFFER, buffers_->vertices.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(Vertex)),
                 list.vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(list.indices.size() * sizeof(std::uint32_t)),
                 list.indices.data(), GL_STREAM_DRAW);
    for (const Command& command : list.commands) {
      // Scissor rects count from the bottom-left in GL.
      int x0 = std::clamp(static_cast<int>(command.clip.x), 0, width);
      int y0 = std::clamp(static_cast<int>(command.clip.y), 0, height);
      // x0 and y0 are the lower bounds here, so an inverted clip collapses to an empty one and is
      // skipped below.
      int x1 = std::clamp(static_cast<int>(command.clip.z), x0, width);
      int y1 = std::clamp(static_cast<int>(command.clip.w), y0, height);
      if (x1 <= x0 || y1 <= y0 || command.indexCount == 0) continue;
      if (command.firstIndex + command.indexCount > list.indices.size()) continue;
      // In a target 600 high, a clip from y = 100 to 150 becomes a scissor box starting at 450, 50
      // high.
      glScissor(x0, height - y1, x1 - x0, y1 - y0);
      (command.texture ? command.texture : white_.get())->bind(0);
      // The last argument is a byte offset into the bound index buffer: first index 6 starts at
      // byte 24.
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(command.indexCount), GL_UNSIGNED_INT,
                     reinterpret_cast<const void*>(command.firstIndex * sizeof(std::uint32_t)));
    }
  }

  glBindVertexArray(0);
  // Left on, the scissor box would also limit later clears, and a depth mask left off would block
  // depth clears.
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  target.colorTexture()->markGpuWritten();
}

}  // namespace zindelo
