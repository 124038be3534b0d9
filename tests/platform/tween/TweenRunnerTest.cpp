/*
 * Checks TweenRunner frame by frame, mostly on a runner that the tests clock by hand. A test
 * starts a tween, sets the time, calls advance() and reads back the value written to a transform.
 * Runner and test share one FrameTime, so a tween's start and progress both follow from what the
 * test last put there. The last test runs a whole engine instead, where runFrame() does the
 * stepping. Between them the tests cover easing, landing, completion callbacks, competing tweens,
 * destroyed targets and the moves() query.
 */
#include "platform/tween/TweenRunner.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "support/TestEngine.h"

namespace zindelo {
namespace {

class TweenRunnerTest : public ::testing::Test {
 protected:
  // One frame: the time moves on, then the tweens advance.
  void advanceTo(double seconds) {
    // Time has to be set before advance(), which takes no argument and works from the FrameTime
    // the runner was built with.
    time.frame += 1;
    time.time = seconds;
    tweens.advance();
  }
  float x() const { return object->transform().localPosition().x; }

  // Declared ahead of the runner, since members are built in declaration order and the runner's
  // initialiser uses this one.
  FrameTime time;
  TweenRunner tweens{time};
  std::unique_ptr<SceneObject> object = std::make_unique<SceneObject>("Moved");
};

TEST_F(TweenRunnerTest, ValuesFollowTheEaseAtKnownFractions) {
  struct Case {
    std::optional<Ease> ease;  // none: the default
    float at25, at50, at75;    // of the way, at a quarter, half and three quarters of the time
  };
  // With t the fraction of the time, out-quad is 1 - (1 - t)^2, so a quarter gives 1 - 0.5625 =
  // 0.4375. In-out-quad is 2t^2 in its first half, 0.125 at a quarter, and mirrors that in the
  // second. The bounce's first arc is 7.5625 t^2, which gives 0.47265625.
  const Case cases[] = {
      {std::nullopt, 0.4375f, 0.75f, 0.9375f},  // out-quad
      {Ease::OutQuad, 0.4375f, 0.75f, 0.9375f},
      {Ease::InOutQuad, 0.125f, 0.5f, 0.875f},
      {Ease::OutBounce, 0.47265625f, 0.765625f, 0.97265625f},
      {Ease::Linear, 0.25f, 0.5f, 0.75f},
  };
  for (const Case& c : cases) {
    // One object and one runner serve all cases, so the position goes back to 0; the previous
    // case's tween has already landed and no longer writes.
    object->transform().setLocalPosition({0, 0, 0});
    time.time = 1;  // the tween's clock starts when it does, not at zero
    Tween& tween = tweens.moveLocal(object->transform(), {8, 0, 0}, 2);
    // Left unset for the first case, whose numbers equal OutQuad's: that is how the default is
    // pinned down.
    if (c.ease) tween.setEase(*c.ease);
    const char* name = c.ease ? "set" : "default";
    advanceTo(1.5);
    EXPECT_NEAR(x(), 8 * c.at25, 1e-4) << name << static_cast<int>(c.ease.value_or(Ease::OutQuad));
    advanceTo(2.0);
    EXPECT_NEAR(x(), 8 * c.at50, 1e-4) << name << static_cast<int>(c.ease.value_or(Ease::OutQuad));
    advanceTo(2.5);
    EXPECT_NEAR(x(), 8 * c.at75, 1e-4) << name << static_cast<int>(c.ease.value_or(Ease::OutQuad));
    advanceTo(3.0);
    // Compared exactly, unlike the steps before: the tween must end on its target, not on a
    // rounded blend close to it.
    EXPECT_EQ(x(), 8.0f);
    EXPECT_EQ(tweens.runningCount(), 0u);
  }
}

TEST_F(TweenRunnerTest, StartValueIsTakenWhenTheTweenStarts) {
  object->transform().setLocalPosition({2, 0, 0});
  tweens.moveLocal(object->transform(), {4, 0, 0}, 1).setEase(Ease::Linear);
  object->transform().setLocalPosition(
      {100, 0, 0});  // moved after the start: the tween writes over it
  // Half way from 2 to 4 is 3. Had the start been read only at this first step, it would be half
  // way from 100 to 4, which is 52.
  advanceTo(0.5);
  EXPECT_FLOAT_EQ(x(), 3);

  // The clock moves without an advance, so the scale tween starts at 1 s and is half done at 1.5
  // s: from 1 to 3 gives 2.
  time.time = 1;
  tweens.scale(object->transform(), {3, 3, 3}, 1).setEase(Ease::Linear);
  advanceTo(1.5);
  EXPECT_FLOAT_EQ(object->transform().localScale().x, 2) << "scale starts from its value at 1 s";
}

TEST_F(TweenRunnerTest, CompletionCallbackRunsExactlyOnceOnTheLastStep) {
  int completions = 0;
  // Three steps of 1/60 s add up to a hair under 0.05 s: the tween still ends on step three.
  tweens.moveLocal(object->transform(), {1, 0, 0}, 0.05f).setOnComplete([&] { ++completions; });
  double now = 0;
  for (int step = 1; step <= 3; ++step) {
    now += 1.0 / 60;
    advanceTo(now);
    EXPECT_EQ(completions, step == 3 ? 1 : 0) << "step " << step;
  }
  // Ten frames past the end, to catch a callback that runs again or a value that drifts off the
  // target.
  for (int step = 0; step < 10; ++step) advanceTo(now += 1.0 / 60);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(x(), 1.0f);
}

TEST_F(TweenRunnerTest, ZeroDurationLandsAtOnce) {
  int completions = 0;
  tweens.moveLocal(object->transform(), {5, 0, 0}, 0).setOnComplete([&] { ++completions; });
  // The time is the same 0 at which the tween started, so elapsed time and duration are both 0 and
  // their quotient could not tell the progress.
  advanceTo(0);
  EXPECT_EQ(x(), 5.0f);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenRunnerTest, OfTwoTweensOfOnePropertyTheLastToFinishDecides) {
  struct Case {
    float toTenDuration, toMinusTenDuration, end;
  };
  // The tween to 10 is started first in both cases, so start order cannot explain the result. In
  // the first case the other one stops at 0.5 s and this one writes alone until 1 s; in the second
  // the roles are swapped.
  const Case cases[] = {{1.0f, 0.5f, 10}, {0.5f, 1.0f, -10}};
  for (const Case& c : cases) {
    object->transform().setLocalPosition({0, 0, 0});
    // The case before left the clock at 1.5 s; both tweens must start from 0 for the steps below
    // to cover them.
    time.time = 0;
    tweens.moveLocal(object->transform(), {10, 0, 0}, c.toTenDuration);
    tweens.moveLocal(object->transform(), {-10, 0, 0}, c.toMinusTenDuration);
    for (double t = 0.25; t <= 1.5; t += 0.25) advanceTo(t);
    EXPECT_EQ(x(), c.end) << c.toTenDuration << " vs " << c.toMinusTenDuration;
  }
}

TEST_F(TweenRunnerTest, TweenOfADestroyedTargetEndsQuietly) {
  bool completed = false;
  tweens.moveLocal(object->transform(), {1, 0, 0}, 1).setOnComplete([&] { completed = true; });
  advanceTo(0.5);
  // Destroys the target half way through. x() must not be called after this, as it reads through
  // the pointer.
  object.reset();
  advanceTo(0.75);
  // Gone at 0.75 s, before its second is over: the missing target ended it, not the clock.
  EXPECT_EQ(tweens.runningCount(), 0u);
  advanceTo(2);
  EXPECT_FALSE(completed);
}

TEST_F(TweenRunnerTest, TweenStartedByACompletionCallbackRunsFromTheNextFrame) {
  // The callback calls moveLocal() from inside advance(), so the runner has to cope with a tween
  // being added while it is stepping the others.
  tweens.moveLocal(object->transform(), {4, 0, 0}, 0.5f).setEase(Ease::Linear).setOnComplete([&] {
    tweens.moveLocal(object->transform(), {0, 0, 0}, 0.5f).setEase(Ease::Linear);
  });
  advanceTo(0.5);
  EXPECT_EQ(x(), 4.0f) << "the new tween did not write in the frame it was started";
  // The second tween started at 0.5 s from 4, so a quarter second is half its way to 0.
  advanceTo(0.75);
  EXPECT_FLOAT_EQ(x(), 2);
  advanceTo(1.0);
  EXPECT_EQ(x(), 0.0f);
}

TEST_F(TweenRunnerTest, MoveTweensTheWorldPositionUnderAParent) {
  object->transform().setLocalPosition({10, 0, 0});
  object->transform().setLocalScale({2, 2, 2});
  SceneObject& child = object->adoptChild(std::make_unique<SceneObject>("Child"));
  // The target is a world position: the parent sits at 10 with scale 2, so the child's local x
  // must become (20 - 10) / 2 = 5.
  tweens.move(child.transform(), {20, 0, 0}, 1);
  advanceTo(1);
  EXPECT_EQ(child.transform().position(), glm::vec3(20, 0, 0));
  EXPECT_EQ(child.transform().localPosition(), glm::vec3(5, 0, 0));
}

TEST_F(TweenRunnerTest, AnObjectMovesWhileAPositionOrScaleTweenChangesItUntilItLands) {
  struct Case {
    const char* what;
    void (*start)(TweenRunner&, Transform&);
    bool moves;
  };
  const Case cases[] = {
      {"local position",
       [](TweenRunner& t, Transform& o) {
         t.moveLocal(o, {1, 0, 0}, 0.5f);
       },
       true},
      {"world position",
       [](TweenRunner& t, Transform& o) {
         t.move(o, {0, 1, 0}, 0.5f);
       },
       true},
      {"scale",
       [](TweenRunner& t, Transform& o) {
         t.scale(o, {0, 0, 0}, 0.5f);
       },
       true},
      {"to where it is",
       [](TweenRunner& t, Transform& o) {
         // A new object already stands at 0, so this tween runs but changes nothing, and moves()
         // must say so.
         t.moveLocal(o, {0, 0, 0}, 0.5f);
       },
       false},
      {"any other value",
       [](TweenRunner& t, Transform&) {
         // The runner is handed no transform here, so nothing ties this tween to the object.
         t.add(
             0.5f, [] { return true; }, [](float) {});
       },
       false},
  };
  for (const Case& c : cases) {
    // A fresh object per case undoes the last one's position and scale; the tweens on the old one
    // have landed by then.
    object = std::make_unique<SceneObject>("Moved");
    time.time = 0;
    c.start(tweens, object->transform());
    SceneObject other("Other");
    // Asked before the first advance: a tween counts from the moment it is started.
    EXPECT_EQ(tweens.moves(*object), c.moves) << c.what;
    EXPECT_FALSE(tweens.moves(other)) << c.what;
    advanceTo(0.25);
    EXPECT_EQ(tweens.moves(*object), c.moves) << c.what << " half way";
    advanceTo(0.5);
    EXPECT_FALSE(tweens.moves(*object)) << c.what << " landed";
  }
}

class FadeProbe : public Component {
 public:
  float alpha() const { return alpha_; }
  void setAlpha(float a) { alpha_ = a; }

 private:
  float alpha_ = 1;
};

// Each frame is a quarter of the 1 s fade from 1 to 0.2, so alpha drops by 0.2 a frame: 0.8, then
// 0.6.
TEST(TweenRunnerEngineTest, AlphaTweenFadesAComponentAndEndsQuietlyWhenItIsDestroyed) {
  auto engine = testutil::makeEngine(4);  // steps of a quarter second
  auto& fade = *engine->scene().createObject("Image").addComponent<FadeProbe>();
  int completions = 0;
  engine->tweens().alpha(fade, 0.2f, 1).setEase(Ease::Linear).setOnComplete([&] { ++completions; });
  engine->runFrame();
  EXPECT_FLOAT_EQ(fade.alpha(), 0.8f);
  engine->runFrame();
  EXPECT_FLOAT_EQ(fade.alpha(), 0.6f);

  destroy(fade);
  engine->runFrame();  // removed at the end of this frame
  // With this frame and the next, five have run, 1.25 s in all. A tween still alive would have
  // completed by now, so a count of 0 shows that it was dropped. The reference to the component
  // must not be used here any more.
  engine->runFrame();
  engine->runFrame();
  EXPECT_EQ(engine->tweens().runningCount(), 0u);
  EXPECT_EQ(completions, 0);
}

}  // namespace
}  // namespace zindelo
