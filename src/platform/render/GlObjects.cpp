/*
 * Makes GL names and sync objects and hands each straight to a move-only owner, whose destructor
 * or reset() gives it back to GL. The delete functions have the one-name shape that GlName takes
 * as its template argument.
 */
#include "platform/render/GlObjects.h"

#include <utility>

namespace zindelo {

namespace gl {
void deleteTexture(GLuint name) {
  glDeleteTextures(1, &name);
}
void deleteFramebuffer(GLuint name) {
  glDeleteFramebuffers(1, &name);
}
void deleteRenderbuffer(GLuint name) {
  glDeleteRenderbuffers(1, &name);
}
void deleteBuffer(GLuint name) {
  glDeleteBuffers(1, &name);
}
void deleteVertexArray(GLuint name) {
  glDeleteVertexArrays(1, &name);
}
void deleteProgram(GLuint name) {
  glDeleteProgram(name);
}
}  // namespace gl

GlTexture GlTexture::create() {
  GLuint name = 0;
  glGenTextures(1, &name);
  return GlTexture(name);
}

GlFramebuffer GlFramebuffer::create() {
  GLuint name = 0;
  glGenFramebuffers(1, &name);
  return GlFramebuffer(name);
}

GlBuffer GlBuffer::create() {
  GLuint name = 0;
  glGenBuffers(1, &name);
  return GlBuffer(name);
}

GlFence GlFence::insert() {
  return GlFence(glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0));
}

bool GlFence::wait(GLuint64 nanoseconds) const {
  if (!sync_) return false;
  // The flush bit sends queued commands, the fence among them, to the GPU; otherwise the wait
  // could run out on a fence never submitted. A timeout and a failed wait both give false.
  GLenum state = glClientWaitSync(sync_, GL_SYNC_FLUSH_COMMANDS_BIT, nanoseconds);
  return state == GL_ALREADY_SIGNALED || state == GL_CONDITION_SATISFIED;
}

void GlFence::reset() {
  if (sync_) glDeleteSync(std::exchange(sync_, nullptr));
}

GlRenderbuffer GlRenderbuffer::create() {
  GLuint name = 0;
  glGenRenderbuffers(1, &name);
  return GlRenderbuffer(name);
}

}  // namespace zindelo
