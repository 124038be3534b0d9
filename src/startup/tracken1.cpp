/*
 * A one-target variant of `tracken` built on its shared functions: a tick clears the flag, scans
 * the active names and switches the object.
 */
#include "startup/tracken1.h"

#include "platform/ar/ImageTargetTrackable.h"
#include "startup/tracken.h"

namespace zindelo {

ZINDELO_REGISTER(tracken1) {
  r.field("mTrackableBehaviour", &tracken1::mTrackableBehaviour)
      .field("a1", &tracken1::a1)
      .field("b1", &tracken1::b1)
      .operation("OnTrackableStateChanged", &tracken1::OnTrackableStateChanged);
}

void tracken1::start() {
  mTrackableBehaviour = registerWithOwnTrackable(*this, *this);
}

// Everything follows from the per-frame scan; the status changes need no answer.
void tracken1::OnTrackableStateChanged(TrackableStatus, TrackableStatus) {}

void tracken1::tick() {
  // Cleared before the scan, which can only raise it; without this the object would stay visible
  // after its target is lost.
  b1 = false;
  scanActiveTrackables(*this, [this](const std::string& name) {
    if (name == "ps1") b1 = true;
  });
  showWhile(a1, b1);
}

}  // namespace zindelo
