#pragma once
// For GUI tests: a component whose gui() hook runs a function, added in code.

#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace zindelo::testutil {

class GuiProbe : public Component {
 public:
  std::function<void()> onGui;
  int passes = 0;

 protected:
  void gui() override {
    ++passes;
    if (onGui) onGui();
  }
};

inline GuiProbe& addGuiProbe(Scene& scene, std::function<void()> onGui,
                             const std::string& name = "Probe") {
  auto* probe = scene.createObject(name).addComponent<GuiProbe>();
  probe->onGui = std::move(onGui);
  return *probe;
}

}  // namespace zindelo::testutil
