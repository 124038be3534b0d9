/*
 * Fades the mask's image through the TweenRunner and switches its object on before the fade in and
 * off after the fade out. Other components reach it through the static instance, set in start().
 */
#include "output/MaskUIController.h"

#include "platform/core/EngineContext.h"
#include "platform/tween/TweenRunner.h"
#include "platform/ui/UiImage.h"

namespace zindelo {

namespace {
constexpr float kShownAlpha = 0.8f;
constexpr float kFadeInSeconds = 0.4f;
constexpr float kFadeOutSeconds = 0.6f;
}  // namespace

Ref<MaskUIController> MaskUIController::instance;

ZINDELO_REGISTER(MaskUIController) {
  r.field("m_ShareBgSprite", &MaskUIController::m_ShareBgSprite)
      .property("instance", [](const MaskUIController&) { return MaskUIController::instance; })
      .operation("Show", &MaskUIController::Show)
      .operation("Hide", &MaskUIController::Hide);
}

void MaskUIController::start() {
  instance = this;
}

void MaskUIController::Show() {
  if (!m_ShareBgSprite) return;
  m_ShareBgSprite->setActive(true);
  auto* image = m_ShareBgSprite->getComponent<UiImage>();
  TweenRunner* tweens = context().service<TweenRunner>();
  // Without an image or a tween service the mask still appears, just without the fade.
  if (image && tweens) tweens->alpha(*image, kShownAlpha, kFadeInSeconds);
}

void MaskUIController::Hide() {
  if (!m_ShareBgSprite) return;
  auto* image = m_ShareBgSprite->getComponent<UiImage>();
  TweenRunner* tweens = context().service<TweenRunner>();
  if (!image || !tweens) {
    // Nothing to fade: the mask goes at once.
    m_ShareBgSprite->setActive(false);
    return;
  }
  // The callback holds its own Ref to the mask, not to this controller, and tests it because the
  // object may be gone when the fade ends.
  Ref<SceneObject> mask = m_ShareBgSprite;
  tweens->alpha(*image, 0.0f, kFadeOutSeconds).setOnComplete([mask] {
    if (mask) mask->setActive(false);
  });
}

}  // namespace zindelo
