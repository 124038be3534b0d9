#pragma once
// Brings an unattended booth back to the live wall: after `idleSeconds`
// without input (kiosk mode and --idle-seconds set it for the whole app; the
// field is the scene's own, 0 for never), it presses what a visitor would, one
// control at a time, a panel's slide apart: the share sheet's cancel, the
// share panel's close, Cancel of
// an open editor, Back from the decorate menu, the wall button of the preview.
// A save under way finishes first, and a clip being recorded is not cut short:
// the return waits for both. Any input stops the return and starts the wait over.

#include "platform/core/Component.h"
#include "platform/core/Registry.h"

namespace zindelo {

class VideoRecorder;

class IdleReturn : public Component {
  ZINDELO_COMPONENT(IdleReturn);

 public:
  // Longer than a panel's slide, so each press finds the last one's panel in place.
  static constexpr double kPressGapSeconds = 0.7;

  // The wait in force: the app's when it sets one, else the field; 0 is never.
  double waitSeconds() const;
  bool returning() const { return returning_; }

 protected:
  void start() override;
  void tick() override;

 private:
  // One press towards the wall; false when there is nothing left to press.
  bool pressNext();

  double idleSeconds = 0;
  Ref<VideoRecorder> recorder;
  double lastInputAt_ = 0;
  double nextPressAt_ = 0;
  bool returning_ = false;
};

}  // namespace zindelo
