#pragma once
// The mode a feed asks a device for, chosen from the caps the device
// reports by FrameGeometry::chooseMode. A fixed size is taken as it is;
// within a range, the size the request wants. A pure function of what the
// device says, so odd devices are tested on caps made up for them.

#include <string>

#include "platform/devicecam/FrameGeometry.h"

// GStreamer's caps, opaque here: only devicecam's sources include GStreamer.
typedef struct _GstCaps GstCaps;

namespace zindelo {

struct DeviceModeChoice {
  // What the feed's capsfilter asks for; empty when the caps name no mode (the device then sends
  // what it likes).
  std::string caps;
  // Why the mode serves the request poorly, for one log line; empty when it serves.
  std::string concern;
};

// `rotation`: clockwise degrees that turn the device's frames upright. Null caps name no mode.
DeviceModeChoice chooseDeviceMode(const GstCaps* deviceCaps, const FeedRequest& request,
                                  int rotation);

}  // namespace zindelo
