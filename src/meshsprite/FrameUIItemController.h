#pragma once
// A button of the frame palette: a tap shows its frame through the frame
// editor on the scene object "FrameManager".

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Registry.h"

namespace zindelo {

class FrameUIItemController : public Component {
  ZINDELO_COMPONENT(FrameUIItemController);

 protected:
  void start() override;

 private:
  void clicked();

  std::string framename;
};

}  // namespace zindelo
