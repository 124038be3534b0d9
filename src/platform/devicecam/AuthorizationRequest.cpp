/*
 * Compare-and-swap from kPending settles the request once; later answers change nothing.
 */
#include "platform/devicecam/AuthorizationRequest.h"

namespace zindelo {

void AuthorizationRequest::answer(bool granted) {
  int expected = kPending;
  state_.compare_exchange_strong(expected, granted ? kGranted : kRefused);
}

}  // namespace zindelo
