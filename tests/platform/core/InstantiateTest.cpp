// Scene::instantiate through ObjectCopier: deep copies whose inner
// references follow the copy.

#include "platform/core/ObjectCopier.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/OperationBinding.h"
#include "platform/core/Registration.h"
#include "platform/core/Rotation.h"
#include "platform/core/Scene.h"
#include "platform/core/Template.h"
#include "support/TestEngine.h"
#include "support/VectorMatchers.h"

namespace zindelo {
namespace {

// Carries the kinds of field a copy has to deal with: single refs and lists of refs to objects and
// components, plain values, and a binding with a target. The hook counters and hits tell which
// instance was woken or called.
class CopyProbe : public Component {
  ZINDELO_COMPONENT(CopyProbe);

 public:
  Ref<SceneObject> other;
  Ref<CopyProbe> peer;
  std::vector<Ref<SceneObject>> items;
  std::vector<Ref<CopyProbe>> peers;
  std::string label;
  glm::quat pressRotation{1, 0, 0, 0};
  OperationBinding onTap;
  int wakes = 0, enables = 0, starts = 0;  // not registered: hook counts of this very instance

  // Registered as an operation below, so a binding can call it. The count shows whose copy the
  // call reached.
  void Hit() { ++hits_; }
  int hits() const { return hits_; }

 protected:
  void wake() override { ++wakes; }
  void enable() override { ++enables; }
  void start() override { ++starts; }

 private:
  int hits_ = 0;  // private working state, registered so that copies keep it
};

// Has no registration, so the copier has no field list for it and leaves it out.
class Unlisted : public Component {};

}  // namespace

// Copies carry the fields listed here, and a new field needs a line here to be copied. The three
// hook counters are left out, so a copy counts its own hooks from zero.
ZINDELO_REGISTER(CopyProbe) {
  r.field("other", &CopyProbe::other)
      .field("peer", &CopyProbe::peer)
      .field("items", &CopyProbe::items)
      .field("peers", &CopyProbe::peers)
      .field("label", &CopyProbe::label)
      .field("pressRotation", &CopyProbe::pressRotation)
      .field("onTap", &CopyProbe::onTap)
      .field("hits", &CopyProbe::hits_)
      .operation("Hit", &CopyProbe::Hit);
}

namespace {

using testutil::SameRotation;

// Copies re-normalise the quaternion, which may move its last bits.
constexpr float kRenormalised = 1e-6f;

using Objects = std::vector<Ref<SceneObject>>;
using Probes = std::vector<Ref<CopyProbe>>;

class InstantiateTest : public ::testing::Test {
 protected:
  // A fatal failure in SetUp makes the test framework skip the test body, so the tests can use
  // card without checking it.
  void SetUp() override {
    auto loaded = engine->assets().tryLoad<Template>("templates/Card");
    ASSERT_TRUE(loaded) << loaded.error();
    card = *loaded;
  }

  // Declared before card, so it is destroyed after it and the engine outlives the fixture's hold
  // on the template.
  std::unique_ptr<Engine> engine = testutil::makeEngine();
  std::shared_ptr<Template> card;
};

TEST_F(InstantiateTest, TemplateCopyIsDeepAndItsReferencesPointIntoTheCopy) {
  const SceneObject& original = card->root();
  SceneObject& copy = engine->scene().instantiate(original);
  ASSERT_NE(&copy, &original);
  EXPECT_EQ(copy.scene(), &engine->scene());

  EXPECT_EQ(copy.name(), "Card");
  EXPECT_EQ(copy.tag(), "card");
  EXPECT_EQ(copy.transform().localPosition(), glm::vec3(1, 0, 0));
  // Position and scale are compared exactly, while rotation gets a small tolerance because it is
  // normalised again on the way.
  EXPECT_THAT(copy.transform().localRotation(),
              SameRotation(original.transform().localRotation(), kRenormalised));
  EXPECT_EQ(copy.transform().localScale(), glm::vec3(1, 2, 1));
  SceneObject* front = copy.findChild("Front");
  SceneObject* back = copy.findChild("Back");
  SceneObject* hidden = copy.findChild("Hidden");
  ASSERT_TRUE(front && back && hidden);
  EXPECT_EQ(front->transform().localPosition(), glm::vec3(0, 1, 0));
  // The inactive object and its disabled component must both arrive in that state, not switched on
  // by the copying.
  EXPECT_FALSE(hidden->activeSelf());
  EXPECT_FALSE(hidden->getComponent<CopyProbe>()->enabled());

  auto& probe = *copy.getComponent<CopyProbe>();
  auto& backProbe = *back->getComponent<CopyProbe>();
  EXPECT_EQ(probe.label, "card");
  EXPECT_THAT(probe.pressRotation, SameRotation(quatFromEuler({0, 0, 45}), kRenormalised));
  EXPECT_EQ(probe.other.get(), front);
  EXPECT_EQ(probe.peer.get(), &backProbe);
  // The empty third entry stays in its place as null, so the list keeps its length and positions.
  EXPECT_EQ(probe.items, (Objects{front, back, nullptr}));
  // The first entry is the probe's own component, so a reference to itself must become the copy's
  // reference to itself.
  EXPECT_EQ(probe.peers, (Probes{&probe, &backProbe}));
  EXPECT_EQ(probe.onTap.target.get(), &backProbe);
  // Back points up to the root while the root points down to Back, so references must be resolved
  // in both directions within the tree.
  EXPECT_EQ(backProbe.other.get(), &copy);

  // The template keeps pointing into itself.
  auto& kept = *original.getComponent<CopyProbe>();
  EXPECT_EQ(kept.other.get(), original.findChild("Front"));
  EXPECT_EQ(kept.onTap.target.get(), original.findChild("Back")->getComponent<CopyProbe>());
}

TEST_F(InstantiateTest, EachCopyPointsIntoItself) {
  SceneObject& first = engine->scene().instantiate(card->root());
  SceneObject& second = engine->scene().instantiate(card->root());
  auto& probe = *second.getComponent<CopyProbe>();
  EXPECT_EQ(probe.other.get(), second.findChild("Front"));
  EXPECT_EQ(probe.peer.get(), second.findChild("Back")->getComponent<CopyProbe>());
  // With two copies alive, this shows that the second copy's references did not end up in the
  // first.
  EXPECT_NE(probe.other.get(), first.findChild("Front"));

  // A binding copied with the template calls its own copy's target.
  probe.onTap.invoke();
  // Only the second copy's Back gains a hit. A target left pointing at the template or at the
  // first copy would show up in one of the next two counts.
  EXPECT_EQ(second.findChild("Back")->getComponent<CopyProbe>()->hits(), 1);
  EXPECT_EQ(first.findChild("Back")->getComponent<CopyProbe>()->hits(), 0);
  EXPECT_EQ(card->root().findChild("Back")->getComponent<CopyProbe>()->hits(), 0);
}

TEST_F(InstantiateTest, CopyWakesInsideTheCallAndStartsNextFrame) {
  SceneObject& copy = engine->scene().instantiate(card->root());
  auto& probe = *copy.getComponent<CopyProbe>();
  auto& hidden = *copy.findChild("Hidden")->getComponent<CopyProbe>();
  // No frame has run yet, so the wake and the enable happened inside instantiate. A caller can
  // rely on both when the call returns, but start waits for the next frame.
  EXPECT_EQ(probe.wakes, 1);
  EXPECT_EQ(probe.enables, 1);
  EXPECT_EQ(probe.starts, 0);
  EXPECT_EQ(hidden.wakes, 0) << "an inactive object does not wake";

  engine->runFrame();
  EXPECT_EQ(probe.starts, 1);
  EXPECT_EQ(card->root().getComponent<CopyProbe>()->wakes, 0) << "the template stays dormant";
}

TEST_F(InstantiateTest, LiveCopyRemapsInnerReferencesAndKeepsOuterOnes) {
  Scene& scene = engine->scene();
  SceneObject& outside = scene.createObject("Outside");
  auto& outsideProbe = *outside.addComponent<CopyProbe>();
  SceneObject& original = scene.createObject("Original");
  SceneObject& child = scene.createObject("Child", &original);
  auto& probe = *original.addComponent<CopyProbe>();
  auto& childProbe = *child.addComponent<CopyProbe>();
  probe.other = &outside;
  probe.peer = &outsideProbe;
  // Mixes references inside the copied tree with one outside it, so a single list has to be
  // treated entry by entry.
  probe.items = {&child, &outside, &original};
  probe.peers = {&childProbe, &outsideProbe};
  probe.label = "live";
  childProbe.other = &original;
  original.transform().setLocalRotation(quatFromEuler({10, 20, 30}));
  engine->runFrame();
  // Two hits put the private count at 2 before copying, a value a newly made component would not
  // have.
  probe.Hit();
  probe.Hit();

  SceneObject& copy = scene.instantiate(original);
  SceneObject* copyChild = copy.findChild("Child");
  ASSERT_NE(copyChild, nullptr);
  auto& copied = *copy.getComponent<CopyProbe>();
  auto* copiedChild = copyChild->getComponent<CopyProbe>();

  EXPECT_EQ(copied.label, "live");
  EXPECT_EQ(copied.hits(), 2) << "working state is copied";
  EXPECT_EQ(copied.other.get(), &outside);
  EXPECT_EQ(copied.peer.get(), &outsideProbe);
  // Entry by entry, child becomes the copy's child, outside stays the same object, and original
  // becomes the copy.
  EXPECT_EQ(copied.items, (Objects{copyChild, &outside, &copy}));
  EXPECT_EQ(copied.peers, (Probes{copiedChild, &outsideProbe}));
  EXPECT_EQ(copiedChild->other.get(), &copy);
  EXPECT_THAT(copy.transform().localRotation(),
              SameRotation(original.transform().localRotation(), kRenormalised));

  // Changing the copy must leave the original alone: it still has 2 hits and three items, so
  // neither the count nor the list is shared.
  copied.Hit();
  copied.items.clear();
  EXPECT_EQ(probe.hits(), 2);
  EXPECT_EQ(probe.items, (Objects{&child, &outside, &original}));
}

TEST_F(InstantiateTest, ComponentOfAnUnregisteredTypeIsLeftOutWithAWarning) {
  SceneObject& original = engine->scene().createObject("Mixed");
  original.addComponent<Unlisted>();
  original.addComponent<CopyProbe>();
  // Must exist before the instantiate call to catch the warning logged during it.
  LogCapture log;
  SceneObject& copy = engine->scene().instantiate(original);
  EXPECT_EQ(copy.getComponent<Unlisted>(), nullptr);
  // An unregistered component does not stop the copying: the registered one added after it still
  // arrives.
  EXPECT_NE(copy.getComponent<CopyProbe>(), nullptr);
  EXPECT_TRUE(
      log.contains("Instantiate: 'Mixed' has a component of an unregistered type; it is left out"));
}

}  // namespace
}  // namespace zindelo
