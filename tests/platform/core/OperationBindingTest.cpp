/*
 * Checks the binding through which a scene file names a target, an operation to call on it and, if
 * wanted, fixed arguments. Bindings are read as the scene loads, where a bad one refuses the file,
 * and are invoked later on live components, where a failure is logged and nothing is called.
 * BindProbe plays both parts: it holds the binding and keeps in its members what the operations
 * were given.
 */
#include "platform/core/OperationBinding.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/AssetLibrary.h"
#include "platform/core/Log.h"
#include "platform/core/Registration.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneFile.h"
#include "support/TestEngine.h"

namespace zindelo {
namespace {

class BindProbe : public Component {
  ZINDELO_COMPONENT(BindProbe);

 public:
  OperationBinding onPress;
  int presses = 0;
  float level = 0;
  std::string said;
  Ref<SceneObject> aimedAt;

  // Each operation writes a member of its own, so the state after an event shows which one ran and
  // with what.
  void Press() { ++presses; }
  void SetLevel(float value) { level = value; }
  void Say(std::string text) { said = std::move(text); }
  void Aim(Ref<SceneObject> at) { aimedAt = at; }
};

// This type stays out of the registry, for the test of a target whose operations cannot be looked
// up.
class Unlisted : public Component {};

}  // namespace

ZINDELO_REGISTER(BindProbe) {
  r.field("onPress", &BindProbe::onPress)
      .operation("Press", &BindProbe::Press)
      .operation("SetLevel", &BindProbe::SetLevel)
      .operation("Say", &BindProbe::Say)
      .operation("Aim", &BindProbe::Aim);
}

namespace {

std::string sceneBinding(const std::string& binding) {
  // The binding is pasted in as raw JSON, so a case can also pass something of the wrong shape,
  // such as a plain string. Panel holds the probe, while Other exists but has no components.
  return R"({"objects": [{"name": "Panel", "components": [{"type": "BindProbe", "fields": {"onPress": )" +
         binding + "}}]}, {\"name\": \"Other\"}]}";
}

TEST(OperationBindingTest, BadBindingIsRefusedAtLoadWithTheFieldNamed) {
  struct Case {
    const char* binding;
    const char* error;
  };
  // The first two cases fail on the operation, the next two on the target and the last three on
  // the shape of the binding.
  const Case cases[] = {
      {R"({"target": "Panel#BindProbe", "operation": "Nope"})",
       R"(bind.json: Panel: BindProbe.onPress: no operation 'Nope' on "Panel#BindProbe")"},
      {R"({"target": "Panel#BindProbe", "operation": "Press", "args": [1]})",
       R"(bind.json: Panel: BindProbe.onPress: 'Press' on "Panel#BindProbe" takes no 1 arguments)"},
      {R"({"target": "Missing#BindProbe", "operation": "Press"})",
       "bind.json: Panel: BindProbe.onPress: no scene object at 'Missing'"},
      {R"({"target": "Other", "operation": "Press"})",
       "bind.json: Panel: BindProbe.onPress: no fitting component on 'Other'"},
      {R"({"target": "Panel#BindProbe", "operation": "Press", "args": 5})",
       "bind.json: Panel: BindProbe.onPress: args: expected an array"},
      {R"({"target": "Panel#BindProbe"})",
       R"(bind.json: Panel: BindProbe.onPress: expected {"target": PATH, "operation": NAME})"},
      {R"("Panel#BindProbe.Press")",
       R"(bind.json: Panel: BindProbe.onPress: expected {"target": PATH, "operation": NAME})"},
  };
  AssetLibrary assets(testutil::fixturesDir());
  for (const Case& c : cases) {
    auto result = SceneFile::parse(sceneBinding(c.binding), "bind.json", assets);
    EXPECT_EQ(result.errorText(), c.error) << c.binding;
    // One bad field costs the whole file: not even Other, which has no fields at all, is returned.
    EXPECT_TRUE(result.roots.empty());
  }
}

class OperationBindingLive : public ::testing::Test {
 protected:
  // Loads the binding into the live scene and returns its component.
  BindProbe& load(const std::string& binding) {
    auto result = SceneFile::parse(sceneBinding(binding), "bind.json", engine->assets());
    EXPECT_TRUE(result.ok()) << result.errorText();
    // Ownership of each root passes to the scene, so the returned reference lasts as long as the
    // object there and the engine holding it.
    for (auto& root : result.roots) engine->scene().adopt(std::move(root));
    return *engine->scene().find("Panel")->getComponent<BindProbe>();
  }

  std::unique_ptr<Engine> engine = testutil::makeEngine();
};

TEST_F(OperationBindingLive, InvokesWithItsFixedArgumentsOrTheEventsOwn) {
  struct Case {
    const char* binding;
    const char* eventArgs;
    const char* expected;  // presses/level/said/aimedAt after the event
  };
  // Fixed arguments win over those of the event: the first row sends 0.75 and 0.25 arrives.
  // Without "args" the event's own are passed on. The target "Panel" works without naming the
  // component. An untouched level is written as 0.0 because it is dumped as a JSON float.
  const Case cases[] = {
      {R"({"target": "Panel#BindProbe", "operation": "SetLevel", "args": [0.25]})", "[0.75]",
       "0 0.25 - -"},
      {R"({"target": "Panel#BindProbe", "operation": "SetLevel"})", "[0.75]", "0 0.75 - -"},
      {R"({"target": "Panel#BindProbe", "operation": "Say", "args": ["fixed"]})", "[]",
       "0 0.0 fixed -"},
      {R"({"target": "Panel", "operation": "Press"})", "[]", "1 0.0 - -"},
      {R"({"target": "Panel#BindProbe", "operation": "Aim", "args": ["Other"]})", "[]",
       "0 0.0 - Other"},
  };
  for (const Case& c : cases) {
    // A new engine for each row drops the Panel of the row before, so neither its recorded state
    // nor a second object of that name gets in the way.
    engine = testutil::makeEngine();
    BindProbe& probe = load(c.binding);
    probe.onPress.invoke(Json::parse(c.eventArgs));
    std::string state = std::to_string(probe.presses) + " " + Json(probe.level).dump() + " " +
                        (probe.said.empty() ? "-" : probe.said) + " " +
                        (probe.aimedAt ? probe.aimedAt->path() : "-");
    EXPECT_EQ(state, c.expected) << c.binding;
  }
}

TEST_F(OperationBindingLive, EventArgumentsThatDoNotFitAreLoggedAndNothingIsCalled) {
  BindProbe& probe = load(R"({"target": "Panel#BindProbe", "operation": "SetLevel"})");
  LogCapture log;
  // The binding has no fixed arguments, so the event's string goes to an operation that wants a
  // number.
  probe.onPress.invoke(Json::parse(R"(["loud"])"));
  EXPECT_EQ(probe.level, 0.0f);
  EXPECT_EQ(
      log.texts(LogLevel::Error),
      std::vector<std::string>{
          R"(Binding to Panel#BindProbe.SetLevel failed: SetLevel: expected number, got the string "loud")"});
}

TEST_F(OperationBindingLive, BindingToADestroyedTargetDoesNothing) {
  BindProbe& probe = load(R"({"target": "Panel#BindProbe", "operation": "Press"})");
  // The original binding is a member of the component about to be destroyed, so a copy has to
  // outlive it.
  OperationBinding binding = probe.onPress;
  destroy(probe.sceneObject());
  // After this frame the target is gone and probe must not be used any more.
  engine->runFrame();
  LogCapture log;
  binding.invoke();
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(OperationBindingLive, BindingToAnUnregisteredComponentIsLoggedNotCalled) {
  auto& unlisted = *engine->scene().createObject("Plain").addComponent<Unlisted>();
  // Built in code instead of being read from a scene file; the empty optional means there are no
  // fixed arguments.
  OperationBinding binding{&unlisted, "Press", std::nullopt};
  LogCapture log;
  binding.invoke();
  EXPECT_TRUE(log.contains("Binding to Press failed: its target's type is not registered"));
}

TEST_F(OperationBindingLive, DumpsAsTheFileWroteIt) {
  const char* text = R"({"target":"Panel#BindProbe","operation":"Say","args":["hi"]})";
  BindProbe& probe = load(text);
  // Both sides are compared as JSON, so spacing plays no part. The target, held as a reference
  // once loaded, has to turn back into its path.
  EXPECT_EQ(ValueTraits<OperationBinding>::write(probe.onPress), Json::parse(text));
}

}  // namespace
}  // namespace zindelo
