/*
 * Gives sources a per-frame poll that does nothing by default.
 */
#include "platform/devicecam/FrameSource.h"

namespace zindelo {

FrameSource::~FrameSource() = default;

void FrameSource::poll(const FrameTime&) {}

}  // namespace zindelo
