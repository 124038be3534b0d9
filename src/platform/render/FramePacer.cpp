#include "platform/render/FramePacer.h"

#include <GLES3/gl3.h>

#include <algorithm>

namespace zindelo {

namespace {

GLsync asSync(void* fence) {
  return static_cast<GLsync>(fence);
}

}  // namespace

FramePacer::FramePacer(FramePacing pacing)
    : pacing_{std::max(pacing.framesPerFence, 1), std::max(pacing.fencesInFlight, 1)} {}

FramePacer::~FramePacer() {
  for (void* fence : fences_) glDeleteSync(asSync(fence));
}

void FramePacer::waitOldest() {
  GLsync fence = asSync(fences_.front());
  fences_.pop_front();
  // The flush bit makes sure the fence itself was sent on (the host never
  // swaps, which would); the wait then lasts as long as those frames' drawing.
  GLbitfield flags = GL_SYNC_FLUSH_COMMANDS_BIT;
  while (glClientWaitSync(fence, flags, GLuint64{1'000'000'000}) == GL_TIMEOUT_EXPIRED) {
    flags = 0;  // a slow frame: keep waiting (GL_WAIT_FAILED, a lost context, ends it)
  }
  glDeleteSync(fence);
}

void FramePacer::endFrame() {
  if (++frames_ % pacing_.framesPerFence != 0) return;
  GLsync fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  if (!fence) {
    // No fence to be had: finishing the frames bounds the queue as well.
    glFinish();
    return;
  }
  fences_.push_back(fence);
  // Start these frames' drawing now rather than when the driver's queue fills.
  glFlush();
  while (fences_.size() > static_cast<std::size_t>(pacing_.fencesInFlight)) waitOldest();
}

void FramePacer::finishAll() {
  while (!fences_.empty()) waitOldest();
}

}  // namespace zindelo
