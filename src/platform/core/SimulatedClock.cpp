/*
 * Turns a frame rate into a fixed step, using 60 frames per second when the rate is not positive.
 */
#include "platform/core/SimulatedClock.h"

namespace zindelo {

SimulatedClock::SimulatedClock(double framesPerSecond)
    : step_(framesPerSecond > 0 ? 1.0 / framesPerSecond : 1.0 / 60.0) {}

}  // namespace zindelo
