/*
 * Checks when coroutine-based routines run, resume and end within an engine's frames. The helper
 * coroutines write lines to a shared journal through note(), some with the frame number added;
 * each test starts them on a component, runs frames by hand and compares the lines. takeJournal()
 * hands over the lines and empties the journal, so tests also call it to drop what they do not
 * want to compare. Tests that depend on the frame rate make their own Engine with a
 * SimulatedClock.
 */
#include "platform/core/Routine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/TestComponents.h"

namespace zindelo {
namespace {

using Lines = std::vector<std::string>;
using ::testing::Contains;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::StartsWith;

std::string frameOf(const EngineContext& context) {
  return "@" + std::to_string(context.time().frame);
}

enum class Wait { NextFrame, EndOfFrame, Condition };

Routine waitOnce(Wait wait) {
  note("r.begin");
  switch (wait) {
    case Wait::NextFrame:
      co_await NextFrame{};
      break;
    case Wait::EndOfFrame:
      co_await EndOfFrame{};
      break;
    case Wait::Condition:
      // The condition holds from the start, so any delay the test sees comes from when conditions
      // are polled.
      co_await WaitUntil{[] { return true; }};
      break;
  }
  note("r.resumed");
}

Routine noWait() {
  note("quick.ran");
  co_return;
}

// Writes the frame number through a reference into the caller's variable, which therefore has to
// live until the routine has resumed.
Routine waitSeconds(const Engine& engine, double seconds, std::uint64_t& resumedOn) {
  co_await WaitSeconds{seconds};
  resumedOn = engine.time().frame;
}

// Three frames at 60 per second.
Routine child(const EngineContext& context) {
  note("child.begin" + frameOf(context));
  co_await WaitSeconds{0.05};
  note("child.end" + frameOf(context));
}

// The co_await makes this a coroutine on both paths, so even the immediate throw goes to the
// routine's promise and not straight to whoever called failing().
Routine failing(bool afterAWait) {
  if (afterAWait) co_await NextFrame{};
  throw std::runtime_error("lens cap on");
}

// Owns routines that read its members after every wait, so a resumption after its
// destruction shows under the sanitizers.
class RoutineOwner : public Component {
 public:
  std::string name = "owner";

  Routine everyFrame() {
    for (;;) {
      co_await NextFrame{};
      note(name + ".frame");
    }
  }
  Routine everyEndOfFrame() {
    for (;;) {
      co_await EndOfFrame{};
      note(name + ".end");
    }
  }
  Routine after(double seconds) {
    co_await WaitSeconds{seconds};
    note(name + ".seconds");
  }
  // Awaits a routine of its own directly, which then belongs to this owner too.
  Routine outer() {
    // The inner routine loops forever, so the note after it is not reached. No handle to the inner
    // one is kept; only owner.inner in the journal shows that it is running.
    co_await everyFrameInner();
    note(name + ".outer");
  }
  Routine waitFor(RoutineHandle other) {
    co_await other;
    note(name + ".waited" + frameOf(context()));
  }

 private:
  Routine everyFrameInner() {
    for (;;) {
      co_await NextFrame{};
      note(name + ".inner");
    }
  }
};

// The object takes ownership, so the reference is good only as long as the component lives. The
// cast relies on addComponent returning the very component it was given.
RoutineOwner& addOwner(SceneObject& object, std::string name) {
  auto owner = std::make_unique<RoutineOwner>();
  owner->name = std::move(name);
  return static_cast<RoutineOwner&>(object.addComponent(std::move(owner)));
}

// Starts one of each kind of waiting routine on the owner.
std::vector<RoutineHandle> startWaiting(RoutineOwner& owner) {
  // None of the four writes a line before its first wait, so starting them leaves the journal as
  // it was.
  return {owner.startRoutine(owner.everyFrame()), owner.startRoutine(owner.everyEndOfFrame()),
          owner.startRoutine(owner.after(0.1)), owner.startRoutine(owner.outer())};
}

class RoutineTest : public CoreTest {};

TEST_F(RoutineTest, StartingRunsToTheFirstWaitAtOnce) {
  Component& owner = *scene().createObject("Owner").addComponent<Component>();
  RoutineHandle waiting = owner.startRoutine(waitOnce(Wait::NextFrame));
  EXPECT_EQ(takeJournal(), Lines{"r.begin"});
  EXPECT_FALSE(waiting.done());

  RoutineHandle finished = owner.startRoutine(noWait());
  EXPECT_EQ(takeJournal(), Lines{"quick.ran"});
  EXPECT_TRUE(finished.done());
}

// Next-frame and condition waits resume between the ticks and the GUI pass, the end-of-frame wait
// after the GUI pass of the frame it began in. A condition that is already true still costs one
// frame.
TEST_F(RoutineTest, EachWaitResumesInItsPhaseOfTheFrame) {
  // Started in a tick; "h" marks the frame's ticks and GUI pass.
  struct Case {
    const char* name;
    Wait wait;
    Lines startingFrame;
    Lines nextFrame;
  };
  const std::vector<Case> cases{
      {"next frame",
       Wait::NextFrame,
       {"h.tick", "r.begin", "h.gui"},
       {"h.tick", "r.resumed", "h.gui"}},
      {"end of frame",
       Wait::EndOfFrame,
       {"h.tick", "r.begin", "h.gui", "r.resumed"},
       {"h.tick", "h.gui"}},
      {"condition, polled from the next frame",
       Wait::Condition,
       {"h.tick", "r.begin", "h.gui"},
       {"h.tick", "r.resumed", "h.gui"}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    Engine e(std::make_unique<SimulatedClock>(60));
    HookRecorder& owner = addRecorder(e.scene().createObject("Owner"), "h");
    e.runFrame();
    // The hook runs in each frame, but std::exchange gives true only once, so a single routine is
    // started.
    bool startNow = true;
    owner.onTick = [&](HookRecorder& self) {
      if (std::exchange(startNow, false)) self.startRoutine(waitOnce(c.wait));
    };
    takeJournal();
    e.runFrame();
    EXPECT_EQ(takeJournal(), c.startingFrame);
    e.runFrame();
    EXPECT_EQ(takeJournal(), c.nextFrame);
  }
}

TEST_F(RoutineTest, WaitSecondsCountsFrameTime) {
  struct Case {
    double framesPerSecond;
    double seconds;
    std::uint64_t framesLater;
  };
  // The delay is seconds times frame rate: 0.25 s at 60 is 15 frames and 2 s at 24 is 48. A wait
  // of 0 seconds still gives up the current frame and resumes on the next.
  const std::vector<Case> cases{
      {60, 1.0, 60}, {60, 0.25, 15}, {30, 0.5, 15}, {24, 2.0, 48}, {60, 0, 1}};
  for (auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.seconds) + " s at " + std::to_string(c.framesPerSecond) + " fps");
    Engine e(std::make_unique<SimulatedClock>(c.framesPerSecond));
    Component& owner = *e.scene().createObject("Owner").addComponent<Component>();
    // Seven frames first, so that the wait has to be measured from its own start and not from the
    // engine's: 1 s at 60 per second ends on frame 67.
    for (int i = 0; i < 7; ++i) e.runFrame();
    std::uint64_t resumedOn = 0;
    owner.startRoutine(waitSeconds(e, c.seconds, resumedOn));
    // The spare frames let a late resumption record its frame instead of leaving resumedOn at 0.
    for (std::uint64_t i = 0; i < c.framesLater + 5; ++i) e.runFrame();
    EXPECT_EQ(resumedOn, 7 + c.framesLater);
  }
}

TEST_F(RoutineTest, AwaitingARoutineResumesWhenItEnds) {
  struct Case {
    const char* how;
    std::function<Routine(Component&)> parent;
  };
  const std::vector<Case> cases{
      {"through its handle",
       [](Component& owner) -> Routine {
         note("parent.begin");
         co_await owner.startRoutine(child(owner.context()));
         note("parent.after" + frameOf(owner.context()));
       }},
      {"directly",
       [](Component& owner) -> Routine {
         note("parent.begin");
         co_await child(owner.context());
         note("parent.after" + frameOf(owner.context()));
       }},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.how);
    Engine e(std::make_unique<SimulatedClock>(60));
    Component& owner = *e.scene().createObject("Owner").addComponent<Component>();
    RoutineHandle parent = owner.startRoutine(c.parent(owner));
    for (int i = 0; i < 5; ++i) e.runFrame();
    // No frame has run when the parent starts, hence child.begin@0. The child's 0.05 s is 3 frames
    // at 60 per second, and the parent goes on in that same frame, whichever way it awaited.
    EXPECT_EQ(takeJournal(),
              (Lines{"parent.begin", "child.begin@0", "child.end@3", "parent.after@3"}));
    EXPECT_TRUE(parent.done());
  }
}

TEST_F(RoutineTest, StoppedRoutinesNeverResume) {
  RoutineOwner& owner = addOwner(scene().createObject("Owner"), "owner");
  std::vector<RoutineHandle> handles = startWaiting(owner);
  engine.runFrame();
  EXPECT_EQ(takeJournal(), (Lines{"owner.frame", "owner.inner", "owner.end"}));

  owner.stopAllRoutines();
  // The handles are done before another frame runs. If the inner routine that outer() awaits had
  // survived the stop, owner.inner would show up in the 30 frames below.
  for (auto& handle : handles) EXPECT_TRUE(handle.done());
  for (int i = 0; i < 30; ++i) engine.runFrame();
  EXPECT_THAT(takeJournal(), IsEmpty());
}

TEST_F(RoutineTest, RoutineWaitingOnAStoppedOneGoesOnNextFrame) {
  RoutineOwner& stopped = addOwner(scene().createObject("Stopped"), "stopped");
  RoutineOwner& waiter = addOwner(scene().createObject("Waiter"), "waiter");
  HookRecorder& stopper = addRecorder(scene().createObject("Stopper"), "stopper");
  RoutineHandle waited =
      waiter.startRoutine(waiter.waitFor(stopped.startRoutine(stopped.after(100))));
  engine.runFrame();
  takeJournal();

  stopper.onTick = [&](HookRecorder&) { stopped.stopAllRoutines(); };
  engine.runFrame();  // frame 2
  // The stop happens in a tick, ahead of the point where routines resume, yet the waiter does not
  // go on until the next frame.
  EXPECT_EQ(takeJournal(), (Lines{"stopper.tick", "stopper.gui"}));
  engine.runFrame();
  EXPECT_EQ(takeJournal(), (Lines{"stopper.tick", "waiter.waited@3", "stopper.gui"}));
  EXPECT_TRUE(waited.done());
}

TEST_F(RoutineTest, DeactivatingTheObjectStopsItsRoutines) {
  SceneObject& parent = scene().createObject("Parent");
  RoutineOwner& owner = addOwner(scene().createObject("Owner", &parent), "owner");
  std::vector<RoutineHandle> handles = startWaiting(owner);
  engine.runFrame();
  takeJournal();

  // The parent is switched off and not the owner's own object, so being inactive through the
  // hierarchy is enough. The handles are done as soon as the call returns.
  parent.setActive(false);
  for (auto& handle : handles) EXPECT_TRUE(handle.done());
  engine.runFrame();
  parent.setActive(true);  // stopped, not paused: nothing comes back
  for (int i = 0; i < 30; ++i) engine.runFrame();
  EXPECT_THAT(takeJournal(), IsEmpty());
}

// The routine has no wait in it, so running it at all would show as quick.ran. Instead the handle
// comes back done and one warning names the object.
TEST_F(RoutineTest, RoutineOnAnInactiveObjectDoesNotStart) {
  SceneObject& object = scene().createObject("Hidden");
  RoutineOwner& owner = addOwner(object, "owner");
  object.setActive(false);
  LogCapture log;
  RoutineHandle handle = owner.startRoutine(noWait());
  EXPECT_TRUE(handle.done());
  EXPECT_THAT(takeJournal(), IsEmpty());
  EXPECT_EQ(log.count(LogLevel::Warning), 1u);
  EXPECT_TRUE(log.contains("Hidden"));
}

TEST_F(RoutineTest, FailingRoutineLogsAnErrorAndItsWaiterGoesOn) {
  struct Case {
    const char* how;
    bool afterAWait;
    bool direct;
  };
  const std::vector<Case> cases{{"at once, awaited by handle", false, false},
                                {"after a wait, awaited by handle", true, false},
                                {"at once, awaited directly", false, true},
                                {"after a wait, awaited directly", true, true}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.how);
    Engine e(std::make_unique<SimulatedClock>(60));
    Component& owner = *e.scene().createObject("Owner").addComponent<Component>();
    LogCapture log;
    // The lambda captures nothing and takes what it needs as parameters, because a coroutine keeps
    // its parameters across a wait but not the lambda object that would hold the captures.
    auto waiter = [](Component& self, bool afterAWait, bool direct) -> Routine {
      if (direct) {
        co_await failing(afterAWait);
      } else {
        co_await self.startRoutine(failing(afterAWait));
      }
      note("waiter.after" + frameOf(self.context()));
    };
    RoutineHandle handle = owner.startRoutine(waiter(owner, c.afterAWait, c.direct));
    for (int i = 0; i < 3; ++i) e.runFrame();
    // A throw before any wait lets the waiter go on during startRoutine itself, still on frame 0;
    // otherwise both the throw and the waiter's line fall in frame 1.
    EXPECT_EQ(takeJournal(), Lines{c.afterAWait ? "waiter.after@1" : "waiter.after@0"});
    EXPECT_TRUE(handle.done());
    EXPECT_EQ(log.count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.contains("lens cap on"));
  }
}

TEST_F(RoutineTest, RemovingTheOwnerEndsItsRoutines) {
  struct Case {
    const char* how;
    std::function<void(Engine&, RoutineOwner&)> remove;
    // False where the other owner goes as well: replacing the scene takes both, so nothing is left
    // to write other.waited.
    bool otherStays;
  };
  const std::vector<Case> cases{
      {"component destroyed", [](Engine&, RoutineOwner& owner) { destroy(owner); }, true},
      {"object destroyed", [](Engine&, RoutineOwner& owner) { destroy(owner.sceneObject()); },
       true},
      {"parent destroyed",
       [](Engine&, RoutineOwner& owner) { destroy(*owner.sceneObject().parent()); }, true},
      {"scene replaced", [](Engine& e, RoutineOwner&) { e.scenes().load("empty"); }, false},
  };
  for (auto& [how, remove, otherStays] : cases) {
    SCOPED_TRACE(how);
    Engine e(std::make_unique<SimulatedClock>(60));
    e.scenes().addBuiltIn("empty", [](Scene&) {});
    SceneObject& parent = e.scene().createObject("Parent");
    RoutineOwner& owner = addOwner(e.scene().createObject("Owner", &parent), "owner");
    RoutineOwner& other = addOwner(e.scene().createObject("Other"), "other");
    startWaiting(owner);
    // Waits each way on the owner, and on another component's long routine.
    owner.startRoutine(owner.waitFor(other.startRoutine(other.after(100))));
    RoutineHandle watched = owner.startRoutine(owner.after(100));
    other.startRoutine(other.waitFor(watched));
    e.runFrame();

    remove(e, owner);
    e.runFrame();  // the owner is still there for the rest of this frame
    // Drops what the owner may still have written in that frame, so the checks judge only the 30
    // frames after it. Those are 0.5 s, well past the owner's 0.1 s wait.
    takeJournal();
    for (int i = 0; i < 30; ++i) e.runFrame();
    EXPECT_THAT(hookJournal(), Not(Contains(StartsWith("owner."))));
    // A routine of another component waiting on one of the owner's goes on.
    if (otherStays) EXPECT_THAT(hookJournal(), Contains(StartsWith("other.waited")));
  }
}

}  // namespace
}  // namespace zindelo
