#include "platform/host/GlContext.h"

#include <SDL.h>
#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <string_view>
#include <thread>

namespace zindelo {

namespace {

constexpr int kDisplayAttempts = 4;

// Drivers that show nothing on a screen.
bool drawsNowhere(std::string_view driver) {
  return driver == "offscreen" || driver == "dummy";
}

std::string sdlError() {
  std::string text = SDL_GetError();
  return text.empty() ? "unknown SDL error" : text;
}

// Starts (or takes one more reference to) SDL's video subsystem on a driver
// fit for `kind`. The driver is fixed while the subsystem runs, so a window
// cannot join an offscreen run in the same process, nor the other way round.
Result<void> startVideo(GlSurfaceKind kind) {
  bool offscreen = kind == GlSurfaceKind::Offscreen;
  if (SDL_WasInit(SDL_INIT_VIDEO)) {
    std::string_view running = SDL_GetCurrentVideoDriver();
    if (drawsNowhere(running) != offscreen) {
      return Failure{"SDL video already runs on the '" + std::string(running) +
                     "' driver in this process"};
    }
  } else if (offscreen) {
    // Override: an SDL_VIDEODRIVER in the environment must not open a window.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    // Without an event pump SDL would swallow Ctrl+C into an unread quit event.
    SDL_SetHintWithPriority(SDL_HINT_NO_SIGNAL_HANDLERS, "1", SDL_HINT_OVERRIDE);
  } else {
    // The environment (SDL_VIDEODRIVER) or SDL's own order picks the driver;
    // SDL turns Ctrl+C into a quit event, which the window host honours.
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    SDL_ResetHint(SDL_HINT_NO_SIGNAL_HANDLERS);
  }
  // A busy X server can refuse a connection for a moment (EAGAIN on its
  // socket), and SDL then falls back to its offscreen driver: try again briefly.
  for (int attempt = 1;; ++attempt) {
    std::string error;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      error = "SDL cannot start video: " + sdlError();
    } else if (std::string driver = SDL_GetCurrentVideoDriver();
               offscreen || !drawsNowhere(driver)) {
      return {};
    } else {
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      error = "no display could be reached (SDL fell back to its '" + driver + "' driver)";
    }
    if (offscreen || attempt == kDisplayAttempts) return Failure{error};
    std::this_thread::sleep_for(std::chrono::milliseconds(20 * attempt));
  }
}

std::set<std::string> loadedLibraries() {
  std::set<std::string> names;
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void* found) {
        if (info->dlpi_name && *info->dlpi_name) {
          static_cast<std::set<std::string>*>(found)->insert(info->dlpi_name);
        }
        return 0;
      },
      &names);
  return names;
}

// Keeps the libraries loaded since `before` (the GL driver and what it pulled
// in) for the rest of the process. Mesa leaks what its driver allocated each
// time the driver is unloaded, which the leak checker then cannot even place;
// resident, it is loaded and set up once however many hosts come and go.
void keepResident(const std::set<std::string>& before) {
  for (const std::string& name : loadedLibraries()) {
    if (!before.count(name)) dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
  }
}

void requestGlEs3() {
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  // The renderer draws into its own surface with depth; the window only receives a copy,
  // and no alpha keeps a compositor from showing the desktop through it.
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

}  // namespace

Result<std::unique_ptr<GlContext>> GlContext::create(const GlContextSettings& settings) {
  std::unique_ptr<GlContext> gl(new GlContext());
  gl->kind_ = settings.kind;
  std::set<std::string> librariesBefore = loadedLibraries();
  if (auto started = startVideo(settings.kind); !started) return Failure{started.error()};
  gl->videoStarted_ = true;
  gl->videoDriver_ = SDL_GetCurrentVideoDriver();

  requestGlEs3();
  bool window = settings.kind == GlSurfaceKind::Window;
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN |
                 (window ? SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI : 0) |
                 (window && settings.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  int position = window ? static_cast<int>(SDL_WINDOWPOS_CENTERED) : 0;
  SDL_Window* sdlWindow =
      SDL_CreateWindow(settings.title.c_str(), position, position, std::max(settings.size.x, 1),
                       std::max(settings.size.y, 1), flags);
  if (!sdlWindow) {
    return Failure{"SDL cannot open a window on '" + gl->videoDriver_ + "': " + sdlError()};
  }
  gl->window_ = sdlWindow;
  gl->context_ = SDL_GL_CreateContext(sdlWindow);
  if (!gl->context_) {
    return Failure{"no OpenGL ES 3.0 context on '" + gl->videoDriver_ + "': " + sdlError()};
  }
  keepResident(librariesBefore);
  gl->vsync_ = window && settings.vsync && SDL_GL_SetSwapInterval(1) == 0;
  if (!gl->vsync_) SDL_GL_SetSwapInterval(0);
  return gl;
}

GlContext::~GlContext() {
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int GlContext::refreshRate() const {
  SDL_DisplayMode mode;
  if (SDL_GetWindowDisplayMode(static_cast<SDL_Window*>(window_), &mode) != 0) return 0;
  return std::max(mode.refresh_rate, 0);
}

void GlContext::makeCurrent() {
  SDL_GL_MakeCurrent(static_cast<SDL_Window*>(window_), static_cast<SDL_GLContext>(context_));
}

void GlContext::swapBuffers() {
  SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_));
}

glm::ivec2 GlContext::windowSize() const {
  glm::ivec2 size{0, 0};
  SDL_GetWindowSize(static_cast<SDL_Window*>(window_), &size.x, &size.y);
  return size;
}

glm::ivec2 GlContext::drawableSize() const {
  glm::ivec2 size{0, 0};
  SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window_), &size.x, &size.y);
  return size;
}

void GlContext::setWindowSize(glm::ivec2 size) {
  SDL_SetWindowSize(static_cast<SDL_Window*>(window_), std::max(size.x, 1), std::max(size.y, 1));
}

std::uint32_t GlContext::windowId() const {
  return SDL_GetWindowID(static_cast<SDL_Window*>(window_));
}

void GlContext::show() {
  SDL_ShowWindow(static_cast<SDL_Window*>(window_));
  SDL_PumpEvents();
}

ScreenRect GlContext::place() const {
  ScreenRect place;
  SDL_GetWindowPosition(static_cast<SDL_Window*>(window_), &place.position.x, &place.position.y);
  place.size = windowSize();
  return place;
}

void GlContext::setPlace(const ScreenRect& place) {
  setWindowSize(place.size);
  SDL_SetWindowPosition(static_cast<SDL_Window*>(window_), place.position.x, place.position.y);
}

std::optional<FrameBorders> GlContext::frameBorders() const {
  FrameBorders frame;
  if (SDL_GetWindowBordersSize(static_cast<SDL_Window*>(window_), &frame.top, &frame.left,
                               &frame.bottom, &frame.right) != 0) {
    return std::nullopt;
  }
  return frame;
}

std::vector<ScreenRect> GlContext::usableAreas() const {
  std::vector<ScreenRect> areas;
  for (int display = 0; display < SDL_GetNumVideoDisplays(); ++display) {
    SDL_Rect area;
    if (SDL_GetDisplayUsableBounds(display, &area) == 0) {
      areas.push_back({{area.x, area.y}, {area.w, area.h}});
    }
  }
  return areas;
}

ScreenRect GlContext::usableArea() const {
  SDL_Rect area{0, 0, 0, 0};
  int display = std::max(SDL_GetWindowDisplayIndex(static_cast<SDL_Window*>(window_)), 0);
  // A display that tells no usable area is taken whole.
  if (SDL_GetDisplayUsableBounds(display, &area) != 0) SDL_GetDisplayBounds(display, &area);
  return {{area.x, area.y}, {area.w, area.h}};
}

bool GlContext::fullscreen() const {
  return (SDL_GetWindowFlags(static_cast<SDL_Window*>(window_)) & SDL_WINDOW_FULLSCREEN) != 0;
}

void GlContext::setFullscreen(bool fullscreen) {
  SDL_SetWindowFullscreen(static_cast<SDL_Window*>(window_),
                          fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

}  // namespace zindelo
