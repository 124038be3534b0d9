/*
 * Records quads on the CPU and replays them as indexed GL draw calls. Each quad becomes four
 * vertices, and neighbouring quads that share a texture and clip extend one run, so the order of
 * adding is also the order of painting. begin() starts a new recording and removes the clip;
 * setClip() affects only the quads added after it. draw() uploads all vertices at once and issues
 * one call per run without changing the recording, so it can be repeated, and sign() feeds the
 * same recording into a signature.
 */
#include "platform/render/SpriteBatch.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include <glm/geometric.hpp>

#include "platform/core/Log.h"
#include "platform/render/GlObjects.h"

namespace zindelo {

namespace {

// Maps pixels to clip space: on a surface 200 wide, x = 50 gives 50 / 200 * 2 - 1 = -0.5. The
// locations must match the attribute() calls in ready().
constexpr const char* kVertexStage = R"(#version 300 es
precision highp float;
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec2 a_local;
layout(location = 4) in vec3 a_shape;
uniform vec2 u_surface;
out vec2 v_uv;
out vec4 v_color;
out vec2 v_local;
out vec3 v_shape;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  v_local = a_local;
  v_shape = a_shape;
  gl_Position = vec4(a_position / u_surface * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Rounded corners: the signed distance to a rounded box, one pixel of soft edge.
constexpr const char* kFragmentStage = R"(#version 300 es
precision highp float;
in vec2 v_uv;
in vec4 v_color;
in vec2 v_local;
in vec3 v_shape;
uniform sampler2D u_mainTex;
out vec4 fragColor;
void main() {
  vec4 color = texture(u_mainTex, v_uv) * v_color;
  if (v_shape.z > 0.0) {
    vec2 q = abs(v_local) - v_shape.xy + v_shape.z;
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - v_shape.z;
    color.a *= clamp(0.5 - d, 0.0, 1.0);
  }
  fragColor = color;
}
)";

// Returns 0 after logging the driver's message, with the failed shader already deleted, so callers
// have nothing to free.
GLuint compile(GLenum stage, const char* source) {
  GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    Log::error(std::string("The sprite batch shader does not compile: ") + log);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

bool sameClip(const std::optional<PixelRect>& a, const std::optional<PixelRect>& b) {
  // Past this test both clips are set or both are absent, so checking `a` alone is enough before
  // reading the two.
  if (a.has_value() != b.has_value()) return false;
  return !a || (a->x == b->x && a->y == b->y && a->width == b->width && a->height == b->height);
}

}  // namespace

struct SpriteBatch::Gl {
  GlProgram program;
  GlName<gl::deleteVertexArray> vertexArray;
  GlName<gl::deleteBuffer> vertices;
  GlName<gl::deleteBuffer> indices;
  GLint surfaceUniform = -1;
  GLint textureUniform = -1;
  std::size_t indexCapacity = 0;  // quads the index buffer holds
  bool failed = false;

  // Builds the program and buffers on the first call. A failure is remembered in `failed`, so it
  // is logged once and not retried at each draw.
  bool ready() {
    if (failed) return false;
    if (program.get()) return true;
    GLuint vertex = compile(GL_VERTEX_SHADER, kVertexStage);
    // The fragment stage is not tried when the vertex stage failed, so `!fragment` covers both
    // failures.
    GLuint fragment = vertex ? compile(GL_FRAGMENT_SHADER, kFragmentStage) : 0;
    if (!fragment) {
      if (vertex) glDeleteShader(vertex);
      failed = true;
      return false;
    }
    GLuint linked = glCreateProgram();
    glAttachShader(linked, vertex);
    glAttachShader(linked, fragment);
    glLinkProgram(linked);
    // GL only marks an attached shader for deletion; it goes away together with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(linked, GL_LINK_STATUS, &ok);
    if (!ok) {
      Log::error("The sprite batch shader does not link");
      glDeleteProgram(linked);
      failed = true;
      return false;
    }
    program = GlProgram(linked);
    surfaceUniform = glGetUniformLocation(linked, "u_surface");
    textureUniform = glGetUniformLocation(linked, "u_mainTex");

    GLuint names[2] = {};
    glGenVertexArrays(1, names);
    vertexArray = decltype(vertexArray)(names[0]);
    glGenBuffers(2, names);
    vertices = decltype(vertices)(names[0]);
    indices = decltype(indices)(names[1]);
    // The vertex array remembers the index buffer bound while it is bound, and each attribute
    // remembers the current array buffer. Both buffers must therefore be bound before the
    // attribute() calls.
    glBindVertexArray(vertexArray.get());
    glBindBuffer(GL_ARRAY_BUFFER, vertices.get());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices.get());
    auto attribute = [](GLuint location, GLint size, std::size_t offset) {
      glEnableVertexAttribArray(location);
      glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                            reinterpret_cast<const void*>(offset));
    };
    attribute(0, 2, offsetof(Vertex, position));
    attribute(1, 2, offsetof(Vertex, uv));
    attribute(2, 4, offsetof(Vertex, color));
    attribute(3, 2, offsetof(Vertex, local));
    attribute(4, 3, offsetof(Vertex, shape));
    glBindVertexArray(0);
    return true;
  }

  // Every quad uses the same two triangles, so the indices are written once per size.
  void reserveIndices(std::size_t quads) {
    // The caller must have the vertex array bound, because the GL_ELEMENT_ARRAY_BUFFER binding
    // used below belongs to it.
    if (quads <= indexCapacity) return;
    // At least doubling keeps rebuilds rare: with room for 10 quads, asking for 11 makes 20, and
    // asking for 50 makes 50.
    indexCapacity = std::max(quads, indexCapacity * 2);
    std::vector<std::uint32_t> data;
    data.reserve(indexCapacity * 6);
    for (std::uint32_t q = 0; q < indexCapacity; ++q) {
      std::uint32_t base = q * 4;
      // Quad 2 starts at vertex 8 and gets 8, 9, 10 and 8, 10, 11.
      for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) data.push_back(base + i);
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.size() * sizeof(std::uint32_t)), data.data(),
                 GL_STATIC_DRAW);
  }
};

// One white texel leaves the vertex colour unchanged when multiplied, so untextured quads need no
// shader of their own. apply() only marks the upload, which happens when draw() binds the texture.
SpriteBatch::SpriteBatch() : white_(1, 1, TextureFormat::RGBA32, "sprite batch white") {
  white_.fill({1, 1, 1, 1});
  white_.apply();
}

SpriteBatch::~SpriteBatch() = default;

void SpriteBatch::begin(glm::ivec2 surfaceSize) {
  surface_ = surfaceSize;
  vertices_.clear();
  runs_.clear();
  clip_.reset();
}

void SpriteBatch::setClip(const std::optional<PixelRect>& clip) {
  clip_ = clip;
}

void SpriteBatch::add(const Quad& quad, Texture* texture) {
  if (!texture) texture = &white_;
  // Only the last run is compared: textures A, B, A make three runs, since merging the two A runs
  // would change what covers what.
  if (runs_.empty() || runs_.back().texture != texture || !sameClip(runs_.back().clip, clip_))
    runs_.push_back({texture, clip_, vertices_.size() / 4, 0});
  ++runs_.back().quads;
  const auto& c = quad.corners;
  // Measured along the sides, so a rotated quad keeps its true size.
  float halfWidth = glm::length(c[1] - c[0]) * 0.5f;
  float halfHeight = glm::length(c[3] - c[0]) * 0.5f;
  // A radius cannot exceed half the shorter side: a 100 by 40 quad asking for 30 gets 20. At 0 the
  // fragment stage skips the rounding and its soft edge.
  float radius = std::clamp(quad.cornerRadius, 0.0f, std::min(halfWidth, halfHeight));
  glm::vec3 shape{halfWidth, halfHeight, radius};
  const glm::vec2 uv[4] = {
      quad.uvMin, {quad.uvMax.x, quad.uvMin.y}, quad.uvMax, {quad.uvMin.x, quad.uvMax.y}};
  const glm::vec2 local[4] = {{-halfWidth, -halfHeight},
                              {halfWidth, -halfHeight},
                              {halfWidth, halfHeight},
                              {-halfWidth, halfHeight}};
  for (int i = 0; i < 4; ++i) vertices_.push_back({c[i], uv[i], quad.color, local[i], shape});
}

void SpriteBatch::sign(FrameSignature& signature) const {
  signature.add(surface_);
  signature.addAll(vertices_);
  for (const Run& run : runs_) {
    signature.addTexture(run.texture);
    signature.add(run.quads);
    // An absent clip is signed with size -1, which differs from an empty clip of size 0.
    PixelRect clip = run.clip.value_or(PixelRect{0, 0, -1, -1});
    signature.add(clip);
  }
}

void SpriteBatch::draw() {
  // Reset before the early returns, so a draw that does nothing reports 0 calls.
  drawCalls_ = 0;
  if (vertices_.empty()) return;
  if (!gl_) gl_ = std::make_unique<Gl>();
  if (surface_.x <= 0 || surface_.y <= 0 || !gl_->ready()) return;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  // Alpha uses GL_ONE for the source so that an opaque surface stays opaque: drawing alpha 0.5
  // over 1 gives 0.5 + 1 * 0.5 = 1, where GL_SRC_ALPHA would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(gl_->program.get());
  glUniform2f(gl_->surfaceUniform, static_cast<float>(surface_.x), static_cast<float>(surface_.y));
  glUniform1i(gl_->textureUniform, 0);
  glBindVertexArray(gl_->vertexArray.get());
  glBindBuffer(GL_ARRAY_BUFFER, gl_->vertices.get());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
               vertices_.data(), GL_STREAM_DRAW);
  gl_->reserveIndices(vertices_.size() / 4);
  for (const Run& run : runs_) {
    if (run.clip) {
      glEnable(GL_SCISSOR_TEST);
      // glScissor rejects negative sizes and would keep the previous box; 0 makes the clip hide
      // everything.
      glScissor(run.clip->x, run.clip->y, std::max(0, run.clip->width),
                std::max(0, run.clip->height));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    run.texture->bind(0);
    // The last argument is a byte offset into the index buffer: a run starting at quad 3 begins at
    // 3 * 6 * 4 = 72.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.quads * 6), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(run.firstQuad * 6 * sizeof(std::uint32_t)));
    ++drawCalls_;
  }
  // State is set to fixed values, not to what it was before: depth testing and depth writes end up
  // on, and face culling stays off.
  glBindVertexArray(0);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glEnable(GL_DEPTH_TEST);
}

}  // namespace zindelo
