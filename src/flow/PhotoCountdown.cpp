/*
 * Holds a photo press back for a three-second count and then passes it on to AppManager.
 * startedAt_ is the whole state of the count: a time while it runs, -1 when idle. The press sets
 * it, tick derives the digit due from the time elapsed, and stop resets it on both ways out,
 * capture or cancel.
 */
#include "flow/PhotoCountdown.h"

#include <cmath>
#include <string>

#include "flow/AppManager.h"
#include "platform/core/EngineContext.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/native/ApplicationService.h"
#include "platform/tween/TweenRunner.h"
#include "platform/ui/UiLabel.h"

namespace zindelo {

using TAMSO::PAGEMODE;

ZINDELO_REGISTER(PhotoCountdown) {
  r.field("countdown", &PhotoCountdown::countdown)
      .field("digitLabel", &PhotoCountdown::digitLabel)
      .property("counting", [](const PhotoCountdown& c) { return c.counting(); })
      .property("digit", [](const PhotoCountdown& c) { return c.digit(); })
      .operation("PhotoBtnClicked", &PhotoCountdown::PhotoBtnClicked);
}

namespace {

// Frame times are sums of steps: a second may fall a hair short.
constexpr double kTimeSlack = 1e-6;

bool inLivePreview() {
  return AppManager::instance && AppManager::instance->pageMode() == PAGEMODE::FLITER_PREVIEW;
}

}  // namespace

bool PhotoCountdown::isOn() const {
  const auto* application = context().service<ApplicationService>();
  return countdown || (application && application->kiosk().kiosk);
}

void PhotoCountdown::start() {
  if (digitLabel) digitLabel->sceneObject().setActive(false);
}

void PhotoCountdown::PhotoBtnClicked() {
  if (counting()) return;
  if (!isOn()) {
    if (AppManager::instance) AppManager::instance->setMainPlayBtnClicked();
    return;
  }
  if (!inLivePreview()) return;
  // Asked before the count starts, so a visitor does not wait three seconds for a photo that would
  // be refused.
  if (AppManager::instance && AppManager::instance->refusesPhoto()) return;
  startedAt_ = context().time().time;
  show(kFirstDigit);
}

void PhotoCountdown::tick() {
  if (!counting()) return;
  // This also proves that AppManager::instance is there for the call below.
  if (!inLivePreview()) return stop();
  double elapsed = context().time().time - startedAt_ + kTimeSlack;
  if (elapsed >= kFirstDigit) {
    // The digit is hidden and counting() is false before the capture begins.
    stop();
    AppManager::instance->setMainPlayBtnClicked();
    return;
  }
  // At 0.4 s the floor is 0 and 3 stays; at 1.0 s 2 is due, at 2.5 s 1. show runs when the digit
  // changes, so the pulse is not restarted every frame.
  int due = kFirstDigit - static_cast<int>(std::floor(elapsed));
  if (due != digit_) show(due);
}

void PhotoCountdown::show(int digit) {
  digit_ = digit;
  if (!digitLabel) return;
  digitLabel->sceneObject().setActive(true);
  digitLabel->setText(std::to_string(digit));
  // The tick: each digit lands big and settles.
  Transform& place = digitLabel->transform();
  place.setLocalScale(glm::vec3(kPulseScale));
  if (auto* tweens = context().service<TweenRunner>())
    tweens->scale(place, glm::vec3(1), kPulseSeconds).setEase(Ease::OutQuad);
}

void PhotoCountdown::stop() {
  startedAt_ = -1;
  digit_ = 0;
  if (digitLabel) digitLabel->sceneObject().setActive(false);
}

}  // namespace zindelo
