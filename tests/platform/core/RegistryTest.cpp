/*
 * Checks that component types can be found by name and that their fields, properties and
 * operations can be used through JSON values. RegProbe covers operations, overloads, routines and
 * accessors, two editors share state kept in a base class, and two small types compete for one
 * name. The tests look up a ComponentType in the single Registry instance and work on a component
 * through it, then compare the member state, the result or the error text.
 */
#include "platform/core/Registry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "common/TamsoEnums.h"
#include "platform/core/AssetLibrary.h"
#include "platform/core/Log.h"
#include "platform/core/Registration.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneFile.h"
#include "support/TestEngine.h"

namespace zindelo {
namespace {

using TAMSO::CameraMode;

class RegProbe : public Component {
  ZINDELO_COMPONENT(RegProbe);

 public:
  // The ordinary operations and the width setter note themselves here with the arguments they
  // received, so an empty list shows that none of them was called. Blink counts in its own member
  // instead.
  std::vector<std::string> calls;

  int Add(int a, int b) {
    calls.push_back("Add " + std::to_string(a) + " " + std::to_string(b));
    return a + b;
  }
  void Show() { calls.push_back("Show()"); }
  void Show(int n) { calls.push_back("Show(int " + std::to_string(n) + ")"); }
  void Show(const std::string& s) { calls.push_back("Show(string " + s + ")"); }
  void Place(glm::vec3 p, CameraMode m) {
    // std::to_string writes a float with six decimals, so a z of 4 is noted as 4.000000.
    calls.push_back("Place " + std::to_string(p.z) + " " +
                    ValueTraits<CameraMode>::write(m).get<std::string>());
  }
  void Capture(Rect r) { calls.push_back("Capture " + ValueTraits<Rect>::write(r).dump()); }
  Routine Blink(int times) {
    for (int i = 0; i < times; ++i) {
      // The count goes up before the wait, so the first blink happens without any frame passing
      // and each later one needs a frame.
      ++blinks_;
      co_await NextFrame{};
    }
  }

  float width() const { return width_; }
  void setWidth(float w) {
    width_ = w;
    calls.push_back("setWidth");
  }
  float area() const { return width_ * height_; }
  int blinks() const { return blinks_; }

 private:
  float width_ = 1;
  float height_ = 2;
  int blinks_ = 0;
};

}  // namespace

ZINDELO_REGISTER(RegProbe) {
  // Show goes in three times under one name. The bare address of an overloaded method is
  // ambiguous, so each cast picks one by its signature.
  r.field("height", &RegProbe::height_)
      .field("blinks", &RegProbe::blinks_)
      .property("Width", &RegProbe::width, &RegProbe::setWidth)
      .property("Area", &RegProbe::area)
      .operation("Add", &RegProbe::Add)
      .operation("Show", static_cast<void (RegProbe::*)()>(&RegProbe::Show))
      .operation("Show", static_cast<void (RegProbe::*)(int)>(&RegProbe::Show))
      .operation("Show", static_cast<void (RegProbe::*)(const std::string&)>(&RegProbe::Show))
      .operation("Place", &RegProbe::Place)
      .operation("Capture", &RegProbe::Capture)
      .operation("Blink", &RegProbe::Blink);
}

namespace {

// State kept in a base class, registered under each component that derives from it.
class SharedGesture : public Component {
 public:
  void Release() { isPressed = false; }

 protected:
  bool isPressed = false;
  float offset = 0;
};

class LeftEditor : public SharedGesture {
  ZINDELO_COMPONENT(LeftEditor);
  int leftOnly = 0;
};

class RightEditor : public SharedGesture {
  ZINDELO_COMPONENT(RightEditor);
};

}  // namespace

ZINDELO_REGISTER(LeftEditor) {
  // The base class keeps these members protected, so their addresses have to be taken through the
  // derived class. Such a pointer still has the type of a SharedGesture member, and registration
  // has to accept it for a LeftEditor.
  r.field("leftOnly", &LeftEditor::leftOnly)
      .field("isPressed", &LeftEditor::isPressed)
      .field("offset", &LeftEditor::offset)
      .operation("Release", &LeftEditor::Release);
}

ZINDELO_REGISTER(RightEditor) {
  // The shared members are listed again because SharedGesture has no registration of its own from
  // which they could come.
  r.field("isPressed", &RightEditor::isPressed)
      .field("offset", &RightEditor::offset)
      .operation("Release", &RightEditor::Release);
}

namespace {

const ComponentType& probeType() {
  return *Registry::instance().find("RegProbe");
}

Json invoke(RegProbe& probe, const std::string& operation, const char* args) {
  // None of the arguments used in these tests refers to an asset or a scene object, so a default
  // context is enough.
  return probeType().invoke(probe, operation, Json::parse(args), ReadContext{});
}

TEST(RegistryTest, InvokesOperationsByNameWithJsonArguments) {
  RegProbe probe;
  // An operation that returns a value gives it back as JSON; the two void ones below give null.
  EXPECT_EQ(invoke(probe, "Add", "[2, 3]"), 5);
  EXPECT_EQ(invoke(probe, "Place", R"([[0, 0, 4], "FRONT"])"), nullptr);
  EXPECT_EQ(invoke(probe, "Capture", "[[-10, -20, 100.5, 50]]"), nullptr);
  EXPECT_EQ(probe.calls, (std::vector<std::string>{"Add 2 3", "Place 4.000000 FRONT",
                                                   "Capture [-10.0,-20.0,100.5,50.0]"}));
}

TEST(RegistryTest, TellsOverloadsApartByTheirArguments) {
  struct Case {
    const char* args;
    const char* called;
  };
  // The number of arguments singles out the empty call; between the other two the JSON type of the
  // argument decides.
  const Case cases[] = {{"[]", "Show()"}, {"[4]", "Show(int 4)"}, {R"(["hi"])", "Show(string hi)"}};
  for (const Case& c : cases) {
    RegProbe probe;
    invoke(probe, "Show", c.args);
    EXPECT_EQ(probe.calls, std::vector<std::string>{c.called}) << c.args;
  }
}

TEST(RegistryTest, BadArgumentsGiveAnErrorAndNoCall) {
  struct Case {
    const char* operation;
    const char* args;
    const char* error;
  };
  // Conversion is strict: a quoted "1" is not an integer, 2.5 is not rounded, and 3000000000 is
  // above 2147483647, the largest 32-bit int. The true passed to Show fits none of its overloads.
  const Case cases[] = {
      {"Add", R"(["1", 2])", "Add: expected integer, got the string \"1\""},
      {"Add", "[1, 2.5]", "Add: expected integer, got 2.5"},  // the first fits; still no call
      {"Add", "[3000000000, 1]", "Add: integer out of range: 3000000000"},
      {"Add", "[1]", "Add takes no 1 arguments"},
      {"Add", R"({"a": 1})", "arguments must be an array"},
      {"Show", "[true]", "Show: "},
      {"Place", R"([[1, 2], "FRONT"])", "Place: expected an array of 3 numbers, got [1,2]"},
      {"Place", R"([[1, 2, 3], "SIDE"])",
       "Place: expected one of DEFAULT, FRONT, BACK, NONE, got \"SIDE\""},
      {"Capture", "[[0, 0, 10]]", "Capture: expected an array of 4 numbers, got [0,0,10]"},
      {"Nope", "[]", "'RegProbe' has no operation 'Nope'"},
  };
  for (const Case& c : cases) {
    RegProbe probe;
    try {
      invoke(probe, c.operation, c.args);
      ADD_FAILURE() << c.operation << c.args << " was accepted";
    } catch (const ValueError& e) {
      // Searching backwards from position 0 can match only at the very start, so a row may give
      // just the beginning of the message, as "Show: " does.
      EXPECT_EQ(std::string(e.what()).rfind(c.error, 0), 0u) << e.what();
    }
    EXPECT_TRUE(probe.calls.empty()) << c.operation << c.args;
  }
}

TEST(RegistryTest, RoutineOperationIsStartedOnItsComponent) {
  auto engine = testutil::makeEngine();
  // The routine waits for frames, so the probe has to live in a running engine's scene, unlike the
  // free-standing probes of the other tests.
  auto& probe = *engine->scene().createObject("Probe").addComponent<RegProbe>();

  invoke(probe, "Blink", "[3]");
  EXPECT_EQ(probe.blinks(), 1);  // ran at once up to its first wait
  engine->runFrame();
  EXPECT_EQ(probe.blinks(), 2);

  probe.stopAllRoutines();  // it is the component's own routine
  // One of the three blinks is still due, so a routine that was still running would show up within
  // these frames.
  engine->runFrame();
  engine->runFrame();
  EXPECT_EQ(probe.blinks(), 2);
}

TEST(RegistryTest, PropertiesGetAndSetThroughTheirAccessors) {
  RegProbe probe;
  const FieldInfo* width = probeType().property("Width");
  const FieldInfo* area = probeType().property("Area");
  ASSERT_TRUE(width && area);

  // Read takes a JSON value into the component and write gives one back, so setting a property
  // means calling read.
  width->read(probe, 3.5, ReadContext{});
  EXPECT_EQ(probe.width(), 3.5f);
  // The noted call shows that the value went through the setter and not straight into the member.
  EXPECT_EQ(probe.calls, std::vector<std::string>{"setWidth"});
  EXPECT_EQ(width->write(probe), 3.5);
  // The new width of 3.5 times the untouched height of 2.
  EXPECT_EQ(area->write(probe), 7.0);
  // An empty read or copy marks what a property does not support, so a caller has to test it
  // before calling.
  EXPECT_FALSE(area->read) << "a property without a setter is read-only";
  EXPECT_FALSE(width->copy) << "a property's state lives in fields, which are copied";
}

TEST(RegistryTest, MembersOfABaseClassRegisterUnderEachDerivedComponent) {
  for (const char* name : {"LeftEditor", "RightEditor"}) {
    SCOPED_TRACE(name);
    const ComponentType& type = *Registry::instance().find(name);
    std::unique_ptr<Component> editor = type.create(), copy = type.create();
    const FieldInfo* pressed = type.field("isPressed");
    const FieldInfo* offset = type.field("offset");
    ASSERT_TRUE(pressed && offset);
    EXPECT_STREQ(pressed->kind, "bool");

    // Both fields are changed on the first editor, so copying just the offset can show that
    // isPressed stays behind.
    pressed->read(*editor, true, ReadContext{});
    offset->read(*editor, 2.5, ReadContext{});
    EXPECT_EQ(pressed->write(*editor), true);
    EXPECT_EQ(offset->write(*editor), 2.5);
    offset->copy(*editor, *copy, CopyContext{});
    EXPECT_EQ(offset->write(*copy), 2.5);
    EXPECT_EQ(pressed->write(*copy), false) << "only the copied field changes";
    // The operation comes from the base class and must clear the same isPressed that the field
    // reads.
    type.invoke(*editor, "Release", Json::array(), ReadContext{});
    EXPECT_EQ(pressed->write(*editor), false);
  }
}

TEST(RegistryTest, ReadOnlyPropertyIsRefusedOnLoad) {
  AssetLibrary assets(testutil::fixturesDir());
  // Area exists and 4 would suit its type, so the missing setter alone has to stop the load.
  auto result = SceneFile::parse(
      R"({"objects": [{"name": "P", "components": [{"type": "RegProbe", "fields": {"Area": 4}}]}]})",
      "ro.json", assets);
  EXPECT_EQ(result.errorText(), "ro.json: P: RegProbe.Area: read-only property");
  EXPECT_TRUE(result.roots.empty());
}

class RegFirst : public Component {
 public:
  // This operation is the visible difference between the two types and shows whose description was
  // kept.
  void Ping() {}
};
class RegSecond : public Component {};

}  // namespace

// A template cannot be specialised from inside an unnamed namespace that does not enclose it, so
// that namespace is closed before these and opened again after them.
template <>
void TypeDescription<RegFirst>::describe(Registration<RegFirst>& r) {
  r.operation("Ping", &RegFirst::Ping);
}
template <>
void TypeDescription<RegSecond>::describe(Registration<RegSecond>&) {}

namespace {

TEST(RegistryTest, SecondRegistrationOfANameIsRefusedAndTheFirstStays) {
  // The capture has to exist before the registrations, as the error is logged during the second
  // one.
  LogCapture log;
  // The registry is one shared instance and nothing here removes the name again, so no other test
  // should register RegTwice.
  registerComponent<RegFirst>("RegTwice");
  registerComponent<RegSecond>("RegTwice");

  EXPECT_TRUE(log.contains("Component type 'RegTwice' is registered twice"));
  const ComponentType* byName = Registry::instance().find("RegTwice");
  ASSERT_NE(byName, nullptr);
  EXPECT_EQ(byName->type, std::type_index(typeid(RegFirst)));
  RegFirst first;
  EXPECT_EQ(Registry::instance().typeOf(first), byName);
  EXPECT_TRUE(byName->hasOperation("Ping"));
  // The refused type must be unknown by its C++ type as well, not only lose the name.
  EXPECT_EQ(Registry::instance().typeOf(RegSecond{}), nullptr);
}

}  // namespace
}  // namespace zindelo
