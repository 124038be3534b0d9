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
  std::function<void()> drawGui;
  int passes = 0;

 protected:
  void gui() override {
    ++passes;
    if (drawGui) drawGui();
  }
};

inline GuiProbe& addGuiProbe(Scene& scene, std::function<void()> drawGui,
                             const std::string& name = "Probe") {
  auto* probe = scene.createObject(name).addComponent<GuiProbe>();
  probe->drawGui = std::move(drawGui);
  return *probe;
}

}  // namespace zindelo::testutil
