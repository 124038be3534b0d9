/*
 * Compares the JSON that Inspector makes of a running engine with a description written out by
 * hand. The fixture registers a template and a built-in scene whose objects differ in parent,
 * activity, tag and components, then loads that scene. Each test runs the engine for a frame or
 * more before it looks. The engine uses a simulated clock, so frame count and time are exact and
 * can be part of the expected output.
 */
#include "platform/host/Inspector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "common/TamsoEnums.h"
#include "platform/core/Log.h"
#include "platform/core/Registration.h"
#include "platform/core/Scene.h"
#include "platform/core/Template.h"
#include "support/TestEngine.h"

namespace zindelo {
namespace {

// Has one member for each kind of value the dump must write: an enum shown by name, references to
// an object and to a component shown as paths, a list, a shared asset, and a getter without a
// field behind it.
class InspProbe : public Component {
  ZINDELO_COMPONENT(InspProbe);

 public:
  TAMSO::CameraMode mode = TAMSO::CameraMode::DEFAULT;
  Ref<SceneObject> target;
  Ref<InspProbe> peer;
  std::vector<float> values;
  std::shared_ptr<Template> badge;
  float width() const { return 1.5f; }
};

// Not registered on purpose: it is dumped with an empty type name and without "fields" or
// "properties".
class Unlisted : public Component {};

}  // namespace

// The strings, not the C++ names, become the keys in the dump, so width() appears as "Width".
// Being a property, it is listed apart from the fields.
ZINDELO_REGISTER(InspProbe) {
  r.field("mode", &InspProbe::mode)
      .field("target", &InspProbe::target)
      .field("peer", &InspProbe::peer)
      .field("values", &InspProbe::values)
      .field("badge", &InspProbe::badge)
      .property("Width", &InspProbe::width);
}

namespace {

// Rounds every number so world positions derived through a rotation compare exactly.
Json rounded(Json value) {
  // Four decimals are kept: 3.9999998 becomes 4. Whole numbers stored as integers pass through
  // unchanged and still compare equal to a float of the same value.
  if (value.is_number_float()) return std::round(value.get<double>() * 1e4) / 1e4;
  if (value.is_structured()) {
    // Covers arrays and objects alike; value is a copy, so the caller's JSON stays as it was.
    for (auto& element : value) element = rounded(element);
  }
  return value;
}

class InspectorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Added before the scene is loaded, because the builder below fetches the template by this
    // path for Arm's badge.
    engine->assets().add<Template>(
        "templates/Made",
        std::make_shared<Template>("templates/Made", std::make_unique<SceneObject>("Made")));
    engine->scenes().addBuiltIn("inspected", [this](Scene& scene) {
      SceneObject& rig = scene.createObject("Rig");
      rig.setTag("Rigging");
      rig.transform().setLocalPosition({1, 2, 3});
      // The turn and the scale show in Arm's world position: its local (1, 0, 0) is doubled to (2,
      // 0, 0), turned to (0, 2, 0) and moved by Rig's (1, 2, 3) to (1, 4, 3).
      rig.transform().setLocalEulerAngles({0, 0, 90});
      rig.transform().setLocalScale({2, 2, 2});
      auto& rigProbe = *rig.addComponent<InspProbe>();
      SceneObject& arm = scene.createObject("Arm", &rig);
      arm.transform().setLocalPosition({1, 0, 0});
      // Hand, created below Arm, stays active itself, so the dump must show "active" true but
      // "activeInHierarchy" false for it.
      arm.setActive(false);
      auto& armProbe = *arm.addComponent<InspProbe>();
      // Switches off the component alone, which is separate from the object's own active flag.
      // Rig's probe keeps its defaults and covers the null and empty values.
      armProbe.setEnabled(false);
      armProbe.mode = TAMSO::CameraMode::FRONT;
      armProbe.target = &rig;
      armProbe.peer = &rigProbe;
      armProbe.values = {0.5f, 2};
      armProbe.badge = engine->assets().load<Template>("templates/Made");
      scene.createObject("Hand", &arm);
      scene.createObject("Loose").addComponent<Unlisted>();
    });
    engine->scenes().load("inspected");
  }

  std::unique_ptr<Engine> engine = std::make_unique<Engine>(std::make_unique<SimulatedClock>(60.0),
                                                            testutil::fixtureSettings({720, 1280}));
};

TEST_F(InspectorTest, DumpShowsTheEngineAndEveryObjectInTheDocumentedForm) {
  engine->runFrame();
  engine->runFrame();
  Json dump = Inspector::dump(*engine);

  // The expected order is not alphabetical, so this also pins the order in which the dump lists
  // its keys.
  std::vector<std::string> keys;
  for (auto& [key, value] : dump.items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"frame", "time", "screen", "scene", "objects", "log"}));
  EXPECT_EQ(dump["frame"], 2);
  EXPECT_NEAR(dump["time"].get<double>(), 2.0 / 60, 1e-12);
  EXPECT_EQ(dump["screen"], Json::parse("[720, 1280]"));
  EXPECT_EQ(dump["scene"], "inspected");

  // Objects come depth first, a parent before its children, so Loose follows the whole Rig branch
  // though it is a root too.
  Json expected = Json::parse(R"([
    {"path": "Rig", "name": "Rig", "tag": "Rigging", "active": true, "activeInHierarchy": true,
     "localPosition": [1, 2, 3], "position": [1, 2, 3], "localEulerAngles": [0, 0, 90], "localScale": [2, 2, 2],
     "components": [
       {"type": "InspProbe", "enabled": true,
        "fields": {"mode": "DEFAULT", "target": null, "peer": null, "values": [], "badge": null},
        "properties": {"Width": 1.5}}]},
    {"path": "Rig/Arm", "name": "Arm", "tag": "Untagged", "active": false, "activeInHierarchy": false,
     "localPosition": [1, 0, 0], "position": [1, 4, 3], "localEulerAngles": [0, 0, 0], "localScale": [1, 1, 1],
     "components": [
       {"type": "InspProbe", "enabled": false,
        "fields": {"mode": "FRONT", "target": "Rig", "peer": "Rig#InspProbe", "values": [0.5, 2],
                   "badge": {"name": "templates/Made"}},
        "properties": {"Width": 1.5}}]},
    {"path": "Rig/Arm/Hand", "name": "Hand", "tag": "Untagged", "active": true, "activeInHierarchy": false,
     "localPosition": [0, 0, 0], "position": [1, 4, 3], "localEulerAngles": [0, 0, 0], "localScale": [1, 1, 1],
     "components": []},
    {"path": "Loose", "name": "Loose", "tag": "Untagged", "active": true, "activeInHierarchy": true,
     "localPosition": [0, 0, 0], "position": [0, 0, 0], "localEulerAngles": [0, 0, 0], "localScale": [1, 1, 1],
     "components": [{"type": "", "enabled": true}]}
  ])");
  EXPECT_EQ(rounded(dump["objects"]), rounded(expected)) << rounded(dump["objects"]).dump(1);
}

TEST_F(InspectorTest, DumpCarriesTheLogLinesSoFar) {
  engine->runFrame();
  LogCapture quiet;
  Log::warning("inspector sees this");
  Json log = Inspector::dump(*engine)["log"];
  // Must stop the test here, as back() on an empty array is undefined. Earlier lines of the same
  // process may be in the log, so only the last one is compared.
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back(), Json::parse(R"({"level": "warning", "text": "inspector sees this"})"));
}

TEST_F(InspectorTest, ReferenceToADestroyedObjectShowsAsNull) {
  engine->runFrame();
  SceneObject* rig = engine->scene().find("Rig");
  // This probe sits on Loose, outside the Rig branch, so it outlives the object its references
  // point to.
  auto& probe = *engine->scene().find("Loose")->addComponent<InspProbe>();
  probe.target = rig;
  probe.peer = rig->getComponent<InspProbe>();
  destroy(*rig);
  // Lets the destruction run its course before the probe is described. The raw rig pointer is not
  // used from here on; only the references are.
  engine->runFrame();
  Json fields = Inspector::describe(probe)["fields"];
  EXPECT_EQ(fields["target"], nullptr);
  EXPECT_EQ(fields["peer"], nullptr);
}

}  // namespace
}  // namespace zindelo
