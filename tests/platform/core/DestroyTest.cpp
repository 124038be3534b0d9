/*
 * Checks that destroy() only marks an object or component, and that the removal itself, with its
 * disable and destroyed hooks, comes at the end of the frame. Recorder components write each hook
 * to one shared journal. The tests run a first frame to get past start-up, empty the journal,
 * destroy something, run another frame, and then read the journal and the refs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/TestComponents.h"

namespace zindelo {
namespace {

using Lines = std::vector<std::string>;

// Counts whole lines equal to the given one and leaves the journal as it is, so several counts can
// be taken from the same frame.
std::size_t times(const std::string& line) {
  auto& j = hookJournal();
  return static_cast<std::size_t>(std::count(j.begin(), j.end(), line));
}

// Victim (with a component) and its Child (with one), and refs to all four.
struct VictimTree {
  explicit VictimTree(Scene& scene)
      : victim(scene.createObject("Victim")),
        victimPart(addRecorder(victim, "victim")),
        child(scene.createObject("Child", &victim)),
        childPart(addRecorder(child, "child")) {}

  bool allPresent() const { return victimRef && childRef && victimPartRef && childPartRef; }
  // Not the opposite of allPresent: both are false while only part of the tree is gone.
  bool allAbsent() const { return !victimRef && !childRef && !victimPartRef && !childPartRef; }

  // Members are initialised in this order: the victim must exist before the child that takes it as
  // parent, and all four before the refs that take their addresses. Once the tree is destroyed,
  // only the refs may still be used, as they then test false.
  SceneObject& victim;
  HookRecorder& victimPart;
  SceneObject& child;
  HookRecorder& childPart;
  Ref<SceneObject> victimRef{&victim};
  Ref<SceneObject> childRef{&child};
  Ref<HookRecorder> victimPartRef{&victimPart};
  Ref<Component> childPartRef{&childPart};
};

class DestroyTest : public CoreTest {};

TEST_F(DestroyTest, DestroyedTreeStaysUntilTheEndOfTheFrame) {
  HookRecorder& killer = addRecorder(scene().createObject("Killer"), "killer");
  VictimTree tree(scene());
  HookRecorder& observer = addRecorder(scene().createObject("Observer"), "observer");
  engine.runFrame();
  takeJournal();

  killer.onTick = [&](HookRecorder&) { destroy(tree.victim); };
  std::vector<bool> seen;
  // The observer is created after the killer and the tree, and looks at the tree in the same frame
  // as the destroy. The list starts empty, so the later comparison also fails if this tick never
  // runs.
  observer.onTick = [&](HookRecorder& self) {
    seen = {tree.allPresent(), self.scene()->find("Victim/Child") == &tree.child};
  };
  engine.runFrame();

  EXPECT_EQ(seen, (std::vector<bool>{true, true}));
  EXPECT_LT(journalIndex("observer.gui"), journalIndex("victim.disable"));
  EXPECT_LT(journalIndex("victim.disable"), journalIndex("victim.destroyed"));
  EXPECT_LT(journalIndex("child.disable"), journalIndex("child.destroyed"));
  EXPECT_TRUE(tree.allAbsent());
  EXPECT_EQ(scene().find("Victim"), nullptr);
  EXPECT_EQ(scene().find("Child"), nullptr);
}

TEST_F(DestroyTest, RepeatedOrOverlappingDestroysRunEachDestroyedHookOnce) {
  const std::vector<std::pair<const char*, std::function<void(VictimTree&)>>> cases{
      {"the object twice",
       [](VictimTree& t) {
         destroy(t.victim);
         destroy(t.victim);
       }},
      {"the object, then its component",
       [](VictimTree& t) {
         destroy(t.victim);
         destroy(t.victimPart);
       }},
      {"a component, then the object above it",
       [](VictimTree& t) {
         destroy(t.childPart);
         destroy(t.victim);
       }},
      {"the child, then its parent",
       [](VictimTree& t) {
         destroy(t.child);
         destroy(t.victim);
       }},
      {"the parent, then its child",
       [](VictimTree& t) {
         destroy(t.victim);
         destroy(t.child);
       }},
  };
  for (auto& [what, destroyAll] : cases) {
    SCOPED_TRACE(what);
    // Each case gets its own engine and tree, but the journal is shared, so it is emptied before
    // the destroys are counted.
    Engine e(std::make_unique<SimulatedClock>(60));
    VictimTree tree(e.scene());
    e.runFrame();
    takeJournal();

    destroyAll(tree);
    e.runFrame();
    EXPECT_EQ(times("victim.destroyed"), 1u);
    EXPECT_EQ(times("child.destroyed"), 1u);
    EXPECT_TRUE(tree.allAbsent());
    e.runFrame();  // nothing is left over for a later frame
  }
}

TEST_F(DestroyTest, DestroyingAComponentLeavesItsObject) {
  VictimTree tree(scene());
  HookRecorder& sibling = addRecorder(tree.victim, "sibling");
  engine.runFrame();
  takeJournal();

  destroy(tree.victimPart);
  engine.runFrame();
  EXPECT_FALSE(tree.victimPartRef);
  EXPECT_EQ(times("victim.destroyed"), 1u);
  EXPECT_LT(journalIndex("victim.disable"), journalIndex("victim.destroyed"));
  EXPECT_TRUE(tree.victimRef && tree.childRef && tree.childPartRef);
  // Both recorders have the same type, so the lookup now gives the one that is left.
  EXPECT_EQ(tree.victim.getComponent<HookRecorder>(), &sibling);

  takeJournal();
  engine.runFrame();
  EXPECT_EQ(takeJournal(), (Lines{"sibling.tick", "child.tick", "sibling.gui", "child.gui"}));
}

}  // namespace
}  // namespace zindelo
