// Must not build: the app draws only through the renderer.
#include <GLES3/gl3.h>

void appClear() {
  glClear(GL_COLOR_BUFFER_BIT);
}
