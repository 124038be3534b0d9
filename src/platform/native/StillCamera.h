#pragma once
// A camera that takes one still picture on request: the gallery's
// OpenCamera. The device cameras live beside this layer, so the host gives
// the gallery one over them (DeviceStillCamera); tests give their own.

#include <functional>

#include "platform/core/Result.h"
#include "platform/render/Image.h"

namespace zindelo {

class StillCamera {
 public:
  // The picture upright (bottom row first), or why there is none.
  using Done = std::function<void(Result<Image>)>;

  StillCamera() = default;
  virtual ~StillCamera() = default;
  StillCamera(const StillCamera&) = delete;
  StillCamera& operator=(const StillCamera&) = delete;

  // Main thread. `done` runs once, on the main thread in a later frame.
  virtual void takeStill(Done done) = 0;
};

}  // namespace zindelo
