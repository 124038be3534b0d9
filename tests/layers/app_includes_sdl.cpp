// Must not build: the app reaches the window system only through the host.
#include <SDL.h>

unsigned appTicks() {
  return SDL_GetTicks();
}
