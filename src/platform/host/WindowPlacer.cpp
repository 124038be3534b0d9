/*
 * Places the window in two passes, because the real frame borders may not be known until it is on
 * the desktop. The constructor sets a restored or fitted rectangle and shows the window;
 * followFrame, called again each frame, refits once borders are told. given_ holds the rectangle
 * last asked for, and comparing the window's size with it shows whether something else has resized
 * the window since.
 */
#include "platform/host/WindowPlacer.h"

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/host/GlContext.h"

namespace zindelo {

namespace {

std::string sizeText(glm::ivec2 size) {
  return std::to_string(size.x) + "x" + std::to_string(size.y);
}

}  // namespace

WindowPlacer::WindowPlacer(GlContext& context, const Request& request)
    : context_(context), wanted_(request.size) {
  if (request.remembered) {
    const std::vector<ScreenRect> areas = context_.usableAreas();
    if (WindowFit::restorableOn(*request.remembered, areas)) {
      wanted_ = request.remembered->inside.size;
      near_ = request.remembered->inside.position;
      given_ = request.remembered->inside;
    } else {
      Log::info(
          "The remembered window place lies outside every display's usable area: the "
          "window is fitted anew");
    }
  }
  // An unset near_ means no remembered place was taken, so given_ is still to be worked out.
  if (!near_) given_ = WindowFit::fit(wanted_, context_.usableArea(), WindowFit::kSafeFrame);
  context_.setPlace(given_);
  context_.show();
  followFrame();
  if (request.sizeAsked && given_.size != request.size) {
    Log::info("The window size " + sizeText(request.size) +
              " does not fit the display's usable area: the window opens at " +
              sizeText(given_.size));
  }
}

void WindowPlacer::followFrame() {
  // Full screen has no frame, and SDL puts the window back when it leaves.
  if (context_.fullscreen()) return;
  std::optional<FrameBorders> frame = context_.frameBorders();
  if (!frame || frame == frame_) return;
  frame_ = frame;
  // Size alone is compared, so a window that was moved but not resized is still refitted.
  if (context_.place().size == given_.size) fitTo(*frame);
}

void WindowPlacer::fitTo(const FrameBorders& frame) {
  // Fits from wanted_ rather than given_, so an earlier shrink does not carry over into this one.
  given_ = WindowFit::fit(wanted_, context_.usableArea(), frame, near_);
  if (context_.place() != given_) context_.setPlace(given_);
}

void WindowPlacer::toggleFullscreen() {
  if (context_.fullscreen()) {
    context_.setFullscreen(false);
    return;
  }
  // Taken before the switch, while the context still reports the windowed place.
  beforeFullscreen_ = placeToRemember();
  context_.setFullscreen(true);
}

WindowPlace WindowPlacer::placeToRemember() const {
  // A window that went full screen without toggleFullscreen has no saved place and falls through
  // to its current one.
  if (context_.fullscreen() && beforeFullscreen_) return *beforeFullscreen_;
  return {context_.place(), frame_.value_or(WindowFit::kSafeFrame)};
}

}  // namespace zindelo
