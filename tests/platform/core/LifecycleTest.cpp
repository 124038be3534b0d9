/*
 * Checks which hooks components get, and in what order, while scenes load and change and objects
 * are instantiated, switched on and off, and destroyed. The recorders write lines such as "a.wake"
 * into one shared journal; a test drives the engine with runFrame and compares the lines.
 * takeJournal also empties the journal, so a test calls it after its setup to keep those lines out
 * of the next comparison, while hookJournal only looks. Wake and enable run inside the call that
 * makes a component live, whereas start waits for a frame.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Registration.h"
#include "platform/core/TestComponents.h"
#include "platform/engine/SceneManager.h"

namespace zindelo {

// As a registered field the label travels with a copy, so instantiated objects report under the
// labels of their template.
ZINDELO_REGISTER(HookRecorder) {
  r.field("label", &HookRecorder::label);
}

// Throws from the one hook it is told to, and notes every hook it gets to the end of.
class FaultyComponent : public Component {
  ZINDELO_COMPONENT(FaultyComponent);

 public:
  std::string failingHook;

 protected:
  void wake() override { run("wake"); }
  void enable() override { run("enable"); }
  void start() override { run("start"); }
  void tick() override { run("tick"); }
  void gui() override { run("gui"); }
  void disable() override { run("disable"); }
  void destroyed() override { run("destroyed"); }

 private:
  void run(const std::string& hook) {
    // Throwing before the note keeps a failed hook out of the journal, which is how the test tells
    // it from one that ran.
    if (hook == failingHook) throw std::runtime_error("lens fogged in " + hook);
    note("faulty." + hook);
  }
};

ZINDELO_REGISTER(FaultyComponent) {}

namespace {

using Lines = std::vector<std::string>;
using ::testing::IsEmpty;

class LifecycleTest : public CoreTest {};

TEST_F(LifecycleTest, LoadedSceneWakesEveryComponentBeforeAnyStart) {
  // A chain three deep, a second root and an object with two components let the rule be checked
  // across depth, across roots and within one object.
  engine.scenes().addBuiltIn("t", [](Scene& s) {
    SceneObject& a = s.createObject("A");
    addRecorder(a, "a");
    SceneObject& b = s.createObject("B", &a);
    addRecorder(b, "b");
    addRecorder(s.createObject("C", &b), "c");
    SceneObject& d = s.createObject("D");
    addRecorder(d, "d1");
    addRecorder(d, "d2");
  });
  // This only asks for the scene; the change happens at the start of the frame that follows.
  engine.scenes().load("t");
  engine.runFrame();

  const Lines labels{"a", "b", "c", "d1", "d2"};
  // The search begins one past the last index and ends at the earliest start of all. Holding every
  // wake against that single index is stricter than comparing each component with its own start.
  std::size_t firstStart = hookJournal().size();
  for (auto& label : labels) firstStart = std::min(firstStart, journalIndex(label + ".start"));
  for (auto& label : labels) {
    SCOPED_TRACE(label);
    EXPECT_LT(journalIndex(label + ".wake"), firstStart);
    EXPECT_LT(journalIndex(label + ".wake"), journalIndex(label + ".enable"));
    EXPECT_LT(journalIndex(label + ".enable"), journalIndex(label + ".start"));
    EXPECT_LT(journalIndex(label + ".start"), journalIndex(label + ".tick"));
  }
}

TEST_F(LifecycleTest, InstantiateWakesInsideTheCallAndStartsNextFrameBeforeItsFirstTick) {
  // A template outside any scene is dormant: building it runs no hooks.
  SceneObject original("Template");
  addRecorder(original, "copy");
  addRecorder(original.adoptChild(std::make_unique<SceneObject>("Part")), "part");
  HookRecorder& spawner = addRecorder(scene().createObject("Spawner"), "spawner");
  EXPECT_EQ(takeJournal(), (Lines{"spawner.wake", "spawner.enable"}));
  // This frame gets the spawner's own start out of the way, so the next journals show just what
  // the spawning adds.
  engine.runFrame();
  EXPECT_EQ(takeJournal(), (Lines{"spawner.start", "spawner.tick", "spawner.gui"}));

  Lines seenOnReturn;
  bool spawned = false;
  spawner.onTick = [&](HookRecorder& self) {
    // The exchange gives back the old value, false on the first tick and true afterwards, so the
    // template is instantiated once.
    if (std::exchange(spawned, true)) return;
    self.scene()->instantiate(original);
    // A copy taken before the tick returns shows what ran inside instantiate, and leaves the
    // journal whole for the check after the frame.
    seenOnReturn = hookJournal();
  };
  engine.runFrame();
  EXPECT_EQ(seenOnReturn,
            (Lines{"spawner.tick", "copy.wake", "copy.enable", "part.wake", "part.enable"}));
  // The new objects get no gui in the frame that made them, although gui runs after the ticks.
  EXPECT_EQ(takeJournal(), (Lines{"spawner.tick", "copy.wake", "copy.enable", "part.wake",
                                  "part.enable", "spawner.gui"}));

  // All waiting starts run before the first tick of the frame, even before that of the older
  // spawner.
  engine.runFrame();
  EXPECT_EQ(takeJournal(), (Lines{"copy.start", "part.start", "spawner.tick", "copy.tick",
                                  "part.tick", "spawner.gui", "copy.gui", "part.gui"}));
}

TEST_F(LifecycleTest, InactiveTreeGetsNoHooksUntilFirstActivated) {
  // Two ways an inactive tree enters a live scene.
  const std::vector<std::pair<const char*, std::function<SceneObject&(Engine&)>>> entries{
      {"loaded with the scene",
       [](Engine& e) -> SceneObject& {
         e.scenes().addBuiltIn("t", [](Scene& s) {
           SceneObject& parent = s.createObject("Parent");
           // Switched off before any recorder is added, as a live scene would otherwise wake them
           // at once. The child itself stays active; its inactive parent alone must hold back its
           // hooks.
           parent.setActive(false);
           addRecorder(parent, "p");
           addRecorder(s.createObject("Child", &parent), "c");
         });
         e.scenes().load("t");
         e.runFrame();
         return *e.scene().find("Parent");
       }},
      {"instantiated", [](Engine& e) -> SceneObject& {
         SceneObject original("Parent");
         original.setActive(false);
         addRecorder(original, "p");
         addRecorder(original.adoptChild(std::make_unique<SceneObject>("Child")), "c");
         return e.scene().instantiate(original);
       }}};
  for (auto& [how, enter] : entries) {
    SCOPED_TRACE(how);
    Engine e(std::make_unique<SimulatedClock>(60));
    // The engine of the previous round was destroyed after the last take, and the hooks of its
    // teardown would still be in the journal.
    takeJournal();
    SceneObject& parent = enter(e);
    for (int i = 0; i < 3; ++i) e.runFrame();
    EXPECT_THAT(takeJournal(), IsEmpty());

    // Activation wakes and enables inside the call, parent first, and each component gets both
    // hooks before the next one gets any. The starts wait for the frame.
    parent.setActive(true);
    EXPECT_EQ(takeJournal(), (Lines{"p.wake", "p.enable", "c.wake", "c.enable"}));
    e.runFrame();
    EXPECT_EQ(takeJournal(), (Lines{"p.start", "c.start", "p.tick", "c.tick", "p.gui", "c.gui"}));
  }
}

TEST_F(LifecycleTest, EnableAndDisableFollowActivationAndEnabledChanges) {
  SceneObject& parent = scene().createObject("Parent");
  addRecorder(parent, "p");
  SceneObject& child = scene().createObject("Child", &parent);
  HookRecorder& c = addRecorder(child, "c");
  EXPECT_EQ(takeJournal(), (Lines{"p.wake", "p.enable", "c.wake", "c.enable"}));

  struct Step {
    const char* what;
    std::function<void()> act;
    Lines hooks;
  };
  // The steps build on one another, so their order matters. Enable and disable fire only when the
  // combined state of component, object and parent changes: with the parent off, switching the
  // child off is silent, and switching the parent on again reaches only the parent's component.
  // Wake does not come back in any step.
  const std::vector<Step> steps{
      {"deactivate the parent", [&] { parent.setActive(false); }, {"p.disable", "c.disable"}},
      {"deactivate the child under an inactive parent", [&] { child.setActive(false); }, {}},
      {"activate the parent", [&] { parent.setActive(true); }, {"p.enable"}},
      {"activate the child", [&] { child.setActive(true); }, {"c.enable"}},
      {"activate an active object", [&] { parent.setActive(true); }, {}},
      {"disable the component", [&] { c.setEnabled(false); }, {"c.disable"}},
      {"toggle the object of a disabled component",
       [&] {
         child.setActive(false);
         child.setActive(true);
       },
       {}},
      {"enable the component", [&] { c.setEnabled(true); }, {"c.enable"}},
      {"enable an enabled component", [&] { c.setEnabled(true); }, {}},
  };
  for (auto& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    EXPECT_EQ(takeJournal(), step.hooks);
  }
}

TEST_F(LifecycleTest, OnlyActiveAndEnabledComponentsStartAndTick) {
  SceneObject& shown = scene().createObject("Shown");
  addRecorder(shown, "shown");
  HookRecorder& off = addRecorder(shown, "off");
  // In a live scene the component woke and was enabled as it was added, so what remains to be held
  // back is start and the hooks after it.
  off.setEnabled(false);
  SceneObject& hidden = scene().createObject("Hidden");
  addRecorder(scene().createObject("HiddenChild", &hidden), "hidden");
  hidden.setActive(false);
  takeJournal();

  engine.runFrame();
  EXPECT_EQ(takeJournal(), (Lines{"shown.start", "shown.tick", "shown.gui"}));

  off.setEnabled(true);
  // No second wake: switching on gives enable at once, and start follows in the next frame.
  EXPECT_EQ(takeJournal(), Lines{"off.enable"});
  engine.runFrame();
  EXPECT_EQ(takeJournal(), (Lines{"off.start", "shown.tick", "off.tick", "shown.gui", "off.gui"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringATickStartsAndTicksFromTheNextFrame) {
  HookRecorder& adder = addRecorder(scene().createObject("Host"), "adder");
  bool added = false;
  adder.onTick = [&](HookRecorder& self) {
    // The new component joins the very object whose component is ticking, so the frame has to cope
    // with the list growing under it. Wake and enable run at once, but tick and gui must not reach
    // it in this frame.
    if (!std::exchange(added, true)) addRecorder(self.sceneObject(), "late");
  };
  takeJournal();

  engine.runFrame();
  EXPECT_EQ(takeJournal(),
            (Lines{"adder.start", "adder.tick", "late.wake", "late.enable", "adder.gui"}));
  engine.runFrame();
  EXPECT_EQ(takeJournal(),
            (Lines{"late.start", "adder.tick", "late.tick", "adder.gui", "late.gui"}));
}

TEST_F(LifecycleTest, SceneChangeReplacesTheSceneAtTheStartOfTheNextFrame) {
  engine.scenes().addBuiltIn("next", [](Scene& s) { addRecorder(s.createObject("New"), "new"); });
  HookRecorder& old = addRecorder(scene().createObject("Old"), "old");
  // The plain reference is no longer valid once the scene has changed; the Ref can still be asked,
  // and must then be false.
  Ref<HookRecorder> oldRef(&old);
  bool asked = false;
  old.onTick = [&](HookRecorder& self) {
    if (!std::exchange(asked, true)) self.context().service<SceneManager>()->load("next");
  };
  takeJournal();

  // The frame that asks runs out in the old scene.
  engine.runFrame();
  EXPECT_EQ(takeJournal(), (Lines{"old.start", "old.tick", "old.gui"}));
  EXPECT_EQ(scene().name(), "");

  // The old scene is torn down completely before the new one wakes, and the new one gets its
  // start, tick and gui within the same frame.
  engine.runFrame();
  EXPECT_EQ(takeJournal(), (Lines{"old.disable", "old.destroyed", "new.wake", "new.enable",
                                  "new.start", "new.tick", "new.gui"}));
  EXPECT_EQ(scene().name(), "next");
  EXPECT_FALSE(oldRef);
  EXPECT_EQ(scene().find("Old"), nullptr);
  EXPECT_NE(scene().find("New"), nullptr);
}

// Notes the scene its teardown hooks find as the engine's current one.
class SceneReader : public Component {
 protected:
  void disable() override {
    // Asking the manager, not the component's own scene, shows which scene counts as current
    // during the teardown.
    note("disable in '" + context().service<SceneManager>()->current().name() + "'");
  }
  void destroyed() override {
    note("destroyed in '" + context().service<SceneManager>()->current().name() + "'");
  }
};

TEST_F(LifecycleTest, SceneTearingDownIsStillCurrentForItsHooks) {
  // The engine's owner is passed by reference so that the second entry can destroy the engine
  // itself.
  const std::vector<std::pair<const char*, std::function<void(std::unique_ptr<Engine>&)>>> ends{
      {"scene change",
       [](std::unique_ptr<Engine>& e) {
         e->scenes().load("empty");
         e->runFrame();
       }},
      {"engine shut down", [](std::unique_ptr<Engine>& e) { e.reset(); }},
  };
  for (auto& [how, end] : ends) {
    SCOPED_TRACE(how);
    auto e = std::make_unique<Engine>(std::make_unique<SimulatedClock>(60));
    e->scenes().addBuiltIn("first",
                           [](Scene& s) { s.createObject("Reader").addComponent<SceneReader>(); });
    e->scenes().addBuiltIn("empty", [](Scene&) {});
    e->scenes().load("first");
    e->runFrame();
    takeJournal();
    end(e);
    // If the manager made the new scene current before tearing down the old one, the first entry
    // would read 'empty' here.
    EXPECT_EQ(takeJournal(), (Lines{"disable in 'first'", "destroyed in 'first'"}));
  }
}

TEST_F(LifecycleTest, AHookThatThrowsIsLoggedAndTheFrameGoesOn) {
  for (const char* hook : {"wake", "enable", "start", "tick", "gui", "disable", "destroyed"}) {
    SCOPED_TRACE(hook);
    takeJournal();
    LogCapture log;
    SceneObject& object = scene().createObject("Faulty");
    auto faulty = std::make_unique<FaultyComponent>();
    // This has to be set before the component is added, because wake and enable run inside that
    // call.
    faulty->failingHook = hook;
    object.addComponent(std::move(faulty));
    addRecorder(object, "neighbour");
    // Two frames give one start and two rounds of tick and gui. After destroy, the third frame
    // brings no further tick, just the end of the object's life.
    engine.runFrame();
    engine.runFrame();
    destroy(object);
    engine.runFrame();

    // Every other hook of the faulty component still ran, and its neighbour lived a whole life.
    Lines expected;
    // The full life with the failing hook left out: for "start" that is wake, enable, tick, gui,
    // tick, gui, disable, destroyed.
    for (const char* other :
         {"wake", "enable", "start", "tick", "gui", "tick", "gui", "disable", "destroyed"}) {
      if (std::string(other) != hook) expected.push_back(std::string("faulty.") + other);
    }
    Lines journal = takeJournal();
    Lines faultyLines;
    // The neighbour's lines are mixed in with these, so they are filtered out before the order is
    // compared.
    std::copy_if(journal.begin(), journal.end(), std::back_inserter(faultyLines),
                 [](const std::string& l) { return l.rfind("faulty.", 0) == 0; });
    EXPECT_EQ(faultyLines, expected);
    EXPECT_NE(std::find(journal.begin(), journal.end(), "neighbour.destroyed"), journal.end());
    // Tick and gui fail once in each of the two frames, so a component that throws is not switched
    // off after its first failure.
    std::size_t times = std::string(hook) == "tick" || std::string(hook) == "gui" ? 2u : 1u;
    EXPECT_EQ(log.count(LogLevel::Error), times);
    EXPECT_TRUE(log.contains(std::string("FaultyComponent on 'Faulty' failed in ") + hook +
                             ": lens fogged in " + hook));
  }
}

TEST_F(LifecycleTest, UnknownSceneNameLogsAnErrorAndKeepsTheCurrentScene) {
  SceneObject& kept = scene().createObject("Kept");
  addRecorder(kept, "kept");
  engine.runFrame();
  takeJournal();

  LogCapture log;
  engine.scenes().load("no-such-scene");
  engine.runFrame();
  EXPECT_EQ(log.count(LogLevel::Error), 1u);
  EXPECT_TRUE(log.contains("no-such-scene"));
  // There is no start line because the object started in the frame before; its life goes on
  // without a break.
  EXPECT_EQ(takeJournal(), (Lines{"kept.tick", "kept.gui"}));
  // Comparing addresses proves it is the same object, not one rebuilt under the same name.
  EXPECT_EQ(scene().find("Kept"), &kept);
}

}  // namespace
}  // namespace zindelo
