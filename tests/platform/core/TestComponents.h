#pragma once
// Test components for the engine core: they write their hook calls into one
// shared journal ("label.hook"), so a test can check the order across objects.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Registry.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/SimulatedClock.h"
#include "platform/engine/Engine.h"

namespace zindelo {

inline std::vector<std::string>& hookJournal() {
  static std::vector<std::string> journal;
  return journal;
}

inline void note(const std::string& line) {
  hookJournal().push_back(line);
}

// The journal since the last call, which empties it.
inline std::vector<std::string> takeJournal() {
  return std::exchange(hookJournal(), {});
}

// Index of the first line, or the journal's size when it is missing.
inline std::size_t journalIndex(const std::string& line) {
  auto& j = hookJournal();
  return static_cast<std::size_t>(std::find(j.begin(), j.end(), line) - j.begin());
}

// Registered (with its label as a field) in LifecycleTest.cpp, so copies keep the label.
class HookRecorder : public Component {
  ZINDELO_COMPONENT(HookRecorder);

 public:
  std::string label = "?";
  // Optional actions run inside the tick, after it is noted; not copied by instantiate.
  std::function<void(HookRecorder&)> onTick;

 protected:
  void wake() override { note(label + ".wake"); }
  void enable() override { note(label + ".enable"); }
  void start() override { note(label + ".start"); }
  void tick() override {
    note(label + ".tick");
    if (onTick) onTick(*this);
  }
  void gui() override { note(label + ".gui"); }
  void disable() override { note(label + ".disable"); }
  void destroyed() override { note(label + ".destroyed"); }
};

// Labelled before it is added: in a live scene it wakes inside addComponent.
inline HookRecorder& addRecorder(SceneObject& object, std::string label) {
  auto recorder = std::make_unique<HookRecorder>();
  recorder->label = std::move(label);
  return static_cast<HookRecorder&>(object.addComponent(std::move(recorder)));
}

// An engine at 60 simulated frames per second, with an empty journal.
class CoreTest : public ::testing::Test {
 protected:
  CoreTest() { hookJournal().clear(); }
  ~CoreTest() override { hookJournal().clear(); }

  Scene& scene() { return engine.scene(); }

  Engine engine{std::make_unique<SimulatedClock>(60)};
};

}  // namespace zindelo
