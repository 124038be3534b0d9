#pragma once
// The photo button's press when a countdown stands between it and the
// capture: with the countdown on (the `countdown` field, or kiosk mode) a press
// in the live preview shows 3, 2, 1 in big digits, one a second on the frame
// clock, each with a pulse (the app has no sound to tick with), then takes the
// photo as the button would (AppManager.setMainPlayBtnClicked). A press during
// the count does nothing; leaving the preview cancels it. With the countdown
// off a press takes the photo at once. The button binds this alone, so the
// choice is made at press time and the photo is taken exactly once.

#include "platform/core/Component.h"
#include "platform/core/Registry.h"

namespace zindelo {

class UiLabel;

class PhotoCountdown : public Component {
  ZINDELO_COMPONENT(PhotoCountdown);

 public:
  static constexpr int kFirstDigit = 3;
  static constexpr float kPulseSeconds = 0.35f;
  static constexpr float kPulseScale = 1.6f;

  void PhotoBtnClicked();
  bool counting() const { return startedAt_ >= 0; }
  // The digit on show; 0 when none is.
  int digit() const { return digit_; }
  bool isOn() const;

 protected:
  void start() override;
  void tick() override;

 private:
  void show(int digit);
  void stop();

  bool countdown = false;
  Ref<UiLabel> digitLabel;  // its object shows only while counting
  double startedAt_ = -1;
  int digit_ = 0;
};

}  // namespace zindelo
