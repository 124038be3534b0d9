#pragma once
// Move-only owners of GL objects; the only place GL names are made and freed.
// GL thread only.

#include <GLES3/gl3.h>

#include <utility>

namespace zindelo {

template <void (*Delete)(GLuint)>
class GlName {
 public:
  GlName() = default;
  explicit GlName(GLuint name) : name_(name) {}
  GlName(GlName&& other) noexcept : name_(std::exchange(other.name_, 0)) {}
  GlName& operator=(GlName&& other) noexcept {
    if (this != &other) {
      reset();
      name_ = std::exchange(other.name_, 0);
    }
    return *this;
  }
  ~GlName() { reset(); }
  GLuint get() const { return name_; }
  void reset() {
    if (name_) Delete(std::exchange(name_, 0));
  }

 private:
  GLuint name_ = 0;
};

namespace gl {
void deleteTexture(GLuint name);
void deleteFramebuffer(GLuint name);
void deleteRenderbuffer(GLuint name);
void deleteBuffer(GLuint name);
void deleteVertexArray(GLuint name);
void deleteProgram(GLuint name);
}  // namespace gl

class GlTexture : public GlName<gl::deleteTexture> {
 public:
  static GlTexture create();
  using GlName::GlName;
};
class GlFramebuffer : public GlName<gl::deleteFramebuffer> {
 public:
  static GlFramebuffer create();
  using GlName::GlName;
};
class GlRenderbuffer : public GlName<gl::deleteRenderbuffer> {
 public:
  static GlRenderbuffer create();
  using GlName::GlName;
};
class GlBuffer : public GlName<gl::deleteBuffer> {
 public:
  static GlBuffer create();
  using GlName::GlName;
};
class GlProgram : public GlName<gl::deleteProgram> {
 public:
  using GlName::GlName;
};

// A fence after the GL commands issued so far, signalled once the GPU has done them.
class GlFence {
 public:
  GlFence() = default;
  static GlFence insert();
  GlFence(GlFence&& other) noexcept : sync_(std::exchange(other.sync_, nullptr)) {}
  GlFence& operator=(GlFence&& other) noexcept {
    if (this != &other) {
      reset();
      sync_ = std::exchange(other.sync_, nullptr);
    }
    return *this;
  }
  ~GlFence() { reset(); }
  // Waits at most `nanoseconds` for it; true once signalled.
  bool wait(GLuint64 nanoseconds) const;
  void reset();

 private:
  explicit GlFence(GLsync sync) : sync_(sync) {}
  GLsync sync_ = nullptr;
};

// The vertex array and buffers of one mesh.
struct GlMeshBuffers {
  GlName<gl::deleteVertexArray> vertexArray;
  GlName<gl::deleteBuffer> vertices;
  GlName<gl::deleteBuffer> indices;
  GLsizei indexCount = 0;
};

}  // namespace zindelo
