#include "platform/host/HeadlessHost.h"

#include "platform/core/SimulatedClock.h"

namespace zindelo {

HeadlessHost::HeadlessHost(HostSettings settings)
    : framesPerSecond_(settings.framesPerSecond > 0 ? settings.framesPerSecond : 60.0),
      engine_(std::make_unique<Engine>(std::make_unique<SimulatedClock>(framesPerSecond_),
                                       std::move(settings.engine))) {}

void HeadlessHost::runFrame() { engine_->runFrame(); }

}  // namespace zindelo
