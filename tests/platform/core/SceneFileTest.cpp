/*
 * Checks how SceneFile turns JSON into dormant scene objects with components, and how it words
 * each fault. The tests register a component of their own, SfPanel, whose fields cover the kinds
 * of value a file can hold; they load JSON, then read the panel back or compare the error text.
 * Sound scenes come mostly from fixture files, while faulty ones are mostly assembled as text by
 * small helpers. A fault in the file must leave no root objects, whereas an asset that cannot be
 * loaded costs just the field naming it. Templates go through an AssetLibrary and are refused with
 * reasons in the same form.
 */
#include "platform/core/SceneFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "common/TamsoEnums.h"
#include "demo/Spinner.h"
#include "platform/core/AssetLibrary.h"
#include "platform/core/JsonFile.h"
#include "platform/core/Log.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "support/FaultFiles.h"
#include "support/TestEngine.h"

namespace zindelo {
namespace {

// Receives the values the test files set. Its numbers start at values the showcase file does not
// use, so a field that was skipped shows up as a failed comparison.
class SfPanel : public Component {
  ZINDELO_COMPONENT(SfPanel);

 public:
  int count = 0;
  // Eight bits wide, so that 256 and -1 are valid integers in JSON and yet out of range for the
  // field.
  std::uint8_t level = 0;
  float speed = 0;
  std::string label;
  bool flag = false;
  TAMSO::MeshSpriteMode mode = TAMSO::MeshSpriteMode::DEFAULT;
  glm::vec2 size{0};
  glm::vec3 offset{0};
  Color tint, shade;
  std::vector<int> values;
  // References are written as paths from a top-level object: "Good" names an object, and
  // "Good#SfPanel" a particular component on it.
  Ref<SceneObject> target;
  Ref<SfPanel> peer;
  Ref<Spinner> wheel;
  std::vector<Ref<SceneObject>> items;
  std::shared_ptr<Template> badge;
  float unit = 1;

  float width() const { return width_; }
  // Records the unit in force at the moment of the call, which reveals the order of loading: the
  // showcase file sets unit to 0.5, so a setter run before the plain fields would record the
  // default 1 instead.
  void setWidth(float w) {
    width_ = w;
    unitWhenWidthSet = unit;
  }
  float area() const { return width_ * width_; }
  // Stays at -1 until the setter runs. It is not registered, so a file cannot set it directly.
  float unitWhenWidthSet = -1;

 private:
  float width_ = 0;
};

}  // namespace

// The strings are the keys a file uses under "fields", and they reappear in errors as
// "SfPanel.count" and so on. Renaming one breaks the fixture files as well as the expected texts.
// Width goes through its setter, while Area is registered with a getter alone.
ZINDELO_REGISTER(SfPanel) {
  r.field("count", &SfPanel::count)
      .field("level", &SfPanel::level)
      .field("speed", &SfPanel::speed)
      .field("label", &SfPanel::label)
      .field("flag", &SfPanel::flag)
      .field("mode", &SfPanel::mode)
      .field("size", &SfPanel::size)
      .field("offset", &SfPanel::offset)
      .field("tint", &SfPanel::tint)
      .field("shade", &SfPanel::shade)
      .field("values", &SfPanel::values)
      .field("target", &SfPanel::target)
      .field("peer", &SfPanel::peer)
      .field("wheel", &SfPanel::wheel)
      .field("items", &SfPanel::items)
      .field("badge", &SfPanel::badge)
      .field("unit", &SfPanel::unit)
      .property("Width", &SfPanel::width, &SfPanel::setWidth)
      .property("Area", &SfPanel::area);
}

namespace {

// gtest builds a new fixture for each test, so a template loaded or an asset reported through this
// library in one test does not carry over to the next one's library.
class SceneFileTest : public ::testing::Test {
 protected:
  AssetLibrary assets{testutil::fixturesDir()};
};

TEST_F(SceneFileTest, GoodFileLoadsObjectsFieldsAndReferences) {
  auto result = SceneFile::load(testutil::fixturesDir() / "scenes/showcase.json", assets);
  ASSERT_TRUE(result.ok()) << result.errorText();
  // Must stop the test on a mismatch, because the next lines index both roots.
  ASSERT_EQ(result.roots.size(), 2u);
  SceneObject& canvas = *result.roots[0];
  SceneObject& wheel = *result.roots[1];
  SceneObject* panel = canvas.findChild("Panel");
  ASSERT_NE(panel, nullptr);

  EXPECT_EQ(canvas.tag(), "UI");
  EXPECT_EQ(canvas.transform().localPosition(), glm::vec3(1, 2, 3));
  EXPECT_NEAR(canvas.transform().localEulerAngles().z, 90, 1e-3);
  EXPECT_EQ(canvas.transform().localScale(), glm::vec3(2));
  EXPECT_EQ(wheel.tag(), "Untagged");
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_FALSE(panel->getComponent<SfPanel>()->enabled());

  auto& p = *canvas.getComponent<SfPanel>();
  EXPECT_EQ(p.count, -3);
  EXPECT_EQ(p.level, 255);
  EXPECT_EQ(p.speed, 1.5f);
  EXPECT_EQ(p.label, "hello");
  EXPECT_TRUE(p.flag);
  EXPECT_EQ(p.mode, TAMSO::MeshSpriteMode::NINE_SLICED);
  EXPECT_EQ(p.size, glm::vec2(10, 20));
  EXPECT_EQ(p.offset, glm::vec3(1, 2, 3));
  EXPECT_EQ(p.tint, (Color{1, 0.5f, 0, 1}));
  EXPECT_EQ(p.shade, (Color{0, 0, 1, 0.25f}));
  EXPECT_EQ(p.values, (std::vector<int>{1, 2, 3}));
  // The target is a child of the object that holds the field, while the wheel below is a separate
  // root, so references reach both inside and outside the holder's own tree.
  EXPECT_EQ(p.target.get(), panel);
  EXPECT_EQ(p.peer.get(), panel->getComponent<SfPanel>());
  EXPECT_EQ(p.wheel.get(), wheel.getComponent<Spinner>())
      << "a bare path takes the first fitting component";
  // An empty reference keeps its place in the list, so the positions of the entries match those in
  // the file.
  EXPECT_EQ(p.items, (std::vector<Ref<SceneObject>>{&wheel, panel, nullptr}));
  ASSERT_TRUE(p.badge);
  EXPECT_EQ(p.badge->name(), "templates/Badge");
  EXPECT_EQ(p.badge->root().getComponent<SfPanel>()->label, "badge");

  // Width has no plain field, so a value of 4 shows that the setter was called.
  EXPECT_EQ(p.width(), 4.0f);
  EXPECT_EQ(p.unitWhenWidthSet, 0.5f) << "properties are applied after the plain fields";
  EXPECT_EQ(canvas.scene(), nullptr) << "a loaded file is dormant until a scene adopts it";
}

// Every case sits beside a good object: a bad file must yield no objects at all.
std::string sceneWith(const std::string& object) {
  // The text is spliced in unchecked, so a caller can also pass something that is not an object,
  // such as "[]". Good doubles as a target for the reference cases: it has an SfPanel but no
  // Spinner, which lets a path find the object and still fail on the component.
  return R"({"objects": [{"name": "Good", "components": [{"type": "SfPanel", "fields": {"count": 1}}]}, )" +
         object + "]}";
}

// Puts the fields on a child, so the expected errors must show the whole path "Bad/Leaf" and not
// just the object's own name. `fields` may be any JSON value, not just an object.
std::string leafWith(const std::string& fields) {
  return R"({"name": "Bad", "children": [{"name": "Leaf", "components": [{"type": "SfPanel", "fields": )" +
         fields + "}]}]}";
}

TEST_F(SceneFileTest, BadFileNamesFileObjectAndFieldAndLoadsNothing) {
  struct Case {
    std::string text;
    std::string error;
  };
  // Two of the numbers fail at different stages. 1e39 fits a double but not a float, so the file
  // parses and the error names the field; 1e400 does not fit a double, so parsing fails before any
  // object is known and the error names just the file. In the deep position, 60 opening and 17
  // closing brackets make the 77 characters kept before the "...".
  const Case cases[] = {
      {sceneWith(leafWith(R"({"count": "four"})")),
       R"(bad.json: Bad/Leaf: SfPanel.count: expected integer, got the string "four")"},
      {sceneWith(leafWith(R"({"count": 1.5})")),
       "bad.json: Bad/Leaf: SfPanel.count: expected integer, got 1.5"},
      {sceneWith(leafWith(R"({"level": 256})")),
       "bad.json: Bad/Leaf: SfPanel.level: integer out of range: 256"},
      {sceneWith(leafWith(R"({"level": -1})")),
       "bad.json: Bad/Leaf: SfPanel.level: integer out of range: -1"},
      {sceneWith(leafWith(R"({"speed": 1e39})")),
       "bad.json: Bad/Leaf: SfPanel.speed: number out of range: 1e+39"},
      {sceneWith(leafWith(R"({"mode": "NINE_SLICE"})")),
       R"(bad.json: Bad/Leaf: SfPanel.mode: expected one of DEFAULT, NINE_SLICED, TILED_SLICED, NONE, got "NINE_SLICE")"},
      {sceneWith(leafWith(R"({"offset": [1, 2]})")),
       "bad.json: Bad/Leaf: SfPanel.offset: expected an array of 3 numbers, got [1,2]"},
      {sceneWith(leafWith(R"({"tint": [1, 0]})")),
       "bad.json: Bad/Leaf: SfPanel.tint: expected an array of 3 or 4 numbers, got [1,0]"},
      {sceneWith(leafWith(R"({"values": [1, "x"]})")),
       R"(bad.json: Bad/Leaf: SfPanel.values: [1]: expected integer, got the string "x")"},
      {sceneWith(leafWith(R"({"bogus": 1})")), "bad.json: Bad/Leaf: SfPanel.bogus: no such field"},
      {sceneWith(leafWith(R"({"target": "Bad/Missing"})")),
       "bad.json: Bad/Leaf: SfPanel.target: no scene object at 'Bad/Missing'"},
      {sceneWith(leafWith(R"({"target": "Leaf"})")),
       "bad.json: Bad/Leaf: SfPanel.target: no scene object at 'Leaf'"},  // paths start at the top
      {sceneWith(leafWith(R"({"peer": "Good#Spinner"})")),
       "bad.json: Bad/Leaf: SfPanel.peer: no component 'Spinner' on 'Good'"},
      {sceneWith(leafWith(R"({"wheel": "Good#SfPanel"})")),
       "bad.json: Bad/Leaf: SfPanel.wheel: component 'Good#SfPanel' is not of the field's type"},
      {sceneWith(leafWith(R"({"wheel": "Good"})")),
       "bad.json: Bad/Leaf: SfPanel.wheel: no fitting component on 'Good'"},
      {sceneWith(leafWith(R"({"items": ["Good", "Nowhere"]})")),
       "bad.json: Bad/Leaf: SfPanel.items: [1]: no scene object at 'Nowhere'"},
      {sceneWith(leafWith(R"({"badge": 7})")),
       "bad.json: Bad/Leaf: SfPanel.badge: expected an asset path, got 7"},
      {sceneWith(leafWith("[]")), "bad.json: Bad/Leaf: SfPanel.fields: expected an object"},
      {sceneWith(R"({"name": "Bad", "components": [{"type": "SfPanel"}, {"type": "Nope"}]})"),
       "bad.json: Bad: components[1]: unknown component type 'Nope'"},
      {sceneWith(R"({"name": "Bad", "components": [{"fields": {}}]})"),
       R"(bad.json: Bad: components[0]: expected a component with a "type")"},
      {sceneWith(R"({"name": "Bad", "components": [{"type": "SfPanel", "enabled": 1}]})"),
       "bad.json: Bad: SfPanel.enabled: expected true or false, got 1"},
      {sceneWith(R"({"name": "Bad", "colour": [1, 0, 0]})"), "bad.json: Bad: colour: unknown key"},
      {sceneWith(R"({"name": "Bad", "position": [0, "x", 0]})"),
       R"(bad.json: Bad: position: expected numbers, got [0,"x",0])"},
      // A value nested deep (within the file's limit) shows cut short.
      {sceneWith(R"({"name": "Bad", "position": )" + std::string(60, '[') + std::string(60, ']') +
                 "}"),
       "bad.json: Bad: position: expected an array of 3 numbers, got " + std::string(60, '[') +
           std::string(17, ']') + "..."},
      {sceneWith(R"({"name": "Bad", "position": [1e400, 0, 0]})"),
       "bad.json: not valid JSON: number overflow parsing '1e400'"},
      {sceneWith(R"({"name": "Bad", "active": "yes"})"),
       R"(bad.json: Bad: active: expected true or false, got the string "yes")"},
      {sceneWith(R"({"name": "Bad", "children": {}})"),
       "bad.json: Bad: children: expected an array"},
      {sceneWith("[]"), "bad.json: expected a scene object, got an array"},
      {R"({"objects": [], "extra": 1})", "bad.json: extra: unknown key"},
      {R"({"object": []})", R"(bad.json: expected an object with an "objects" array)"},
  };
  for (const Case& c : cases) {
    auto result = SceneFile::parse(c.text, "bad.json", assets);
    // Comparing the whole text also proves that a single fault yields a single error, with no
    // follow-up lines.
    EXPECT_EQ(result.errorText(), c.error) << c.text;
    EXPECT_TRUE(result.roots.empty()) << c.text;
  }
}

// An asset that cannot be had is not a fault of the file that names it: the field stays empty,
// the library reports the asset once however many fields name it, and the rest loads.
TEST_F(SceneFileTest, AFieldWhoseAssetCannotBeLoadedIsLeftOutAndReportedOnce) {
  // The setting is static and outlives this test, so it has to be switched back below.
  Log::setEcho(false);
  // Has to exist before the parse, since that is when the warning is logged.
  LogCapture log;
  // The missing badge comes before count, so reading count as 3 shows that loading goes on past
  // the failed field. The leaf is used twice below to have two fields name the same asset.
  const std::string leaf = R"({"name": "Leaf", "components": [{"type": "SfPanel", "fields": )"
                           R"({"badge": "templates/Nope", "count": 3}}]})";
  auto result = SceneFile::parse(
      R"({"objects": [{"name": "Bad", "children": [)" + leaf + ", " + leaf + "]}]}", "bad.json",
      assets);
  // Restored ahead of the ASSERT, which would otherwise leave the function on failure with the
  // echo still off for later tests.
  Log::setEcho(true);
  ASSERT_TRUE(result.ok()) << result.errorText();
  for (auto& child : result.roots.at(0)->children()) {
    auto* panel = child->getComponent<SfPanel>();
    EXPECT_EQ(panel->badge, nullptr);
    EXPECT_EQ(panel->count, 3) << "the other fields are read";
  }
  // The complete list is compared, so a second warning for the second leaf would fail here.
  EXPECT_EQ(
      log.texts(LogLevel::Warning),
      std::vector<std::string>{R"(Asset "templates/Nope" left out: template 'templates/Nope' )"
                               "not found under " +
                               testutil::fixturesDir().string()});
}

TEST_F(SceneFileTest, ReportsEveryFaultOnItsOwnLine) {
  auto result =
      SceneFile::parse(sceneWith(leafWith(R"({"count": "four", "mode": "SIDEWAYS", "bogus": 1})")),
                       "bad.json", assets);
  // Guards the indexing below. The errors are expected in the order of the keys in the file:
  // count, mode, bogus.
  ASSERT_EQ(result.errors.size(), 3u) << result.errorText();
  EXPECT_NE(result.errors[0].find("SfPanel.count"), std::string::npos);
  EXPECT_NE(result.errors[1].find("SfPanel.mode"), std::string::npos);
  EXPECT_NE(result.errors[2].find("SfPanel.bogus"), std::string::npos);
}

TEST_F(SceneFileTest, InvalidJsonOrMissingFileNamesTheFile) {
  auto invalid = SceneFile::parse(R"({"objects": [)", "bad.json", assets);
  // rfind with position 0 tests for a prefix, which leaves the rest of the parser's wording open.
  EXPECT_EQ(invalid.errorText().rfind("bad.json: not valid JSON: ", 0), 0u) << invalid.errorText();

  auto missing = SceneFile::load(testutil::fixturesDir() / "scenes/none.json", assets);
  EXPECT_EQ(missing.errorText(),
            (testutil::fixturesDir() / "scenes/none.json").string() + ": cannot be read");

  auto file = testutil::fixturesDir() / "scenes/broken.json";
  auto broken = SceneFile::load(file, assets);
  // The fault lies in a different component, Spinner, and its error starts with the full path,
  // where parse uses the name it was given.
  EXPECT_EQ(
      broken.errorText(),
      file.string() +
          R"(: Stage/Wheel: Spinner.degreesPerSecond: expected number, got the string "fast")");
  EXPECT_TRUE(broken.roots.empty());
}

// tests/data/faults: scene files that once crashed the app, read as a scene and as a template.
TEST_F(SceneFileTest, FaultFilesAreRefusedNamingTheFile) {
  struct Case {
    const char* name;
    std::string reason;  // after "FILE: "
  };
  const Case cases[] = {
      {"scene_number_overflow", testutil::numberOverflowReason()},
      {"scene_deep_position", testutil::tooDeepReason()},
      {"scene_deep_children", testutil::tooDeepReason()},
  };
  // A second library, rooted at the faults folder, lets the same file be requested as a template
  // by its bare name. The fixture's library still serves the scene load.
  AssetLibrary faults(testutil::faultsDir());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto file = testutil::faultFile(std::string(c.name) + ".json");
    auto scene = SceneFile::load(file, assets);
    EXPECT_EQ(scene.errorText(), file.string() + ": " + c.reason);
    EXPECT_TRUE(scene.roots.empty());
    auto asTemplate = faults.tryLoad<Template>(c.name);
    ASSERT_FALSE(asTemplate);
    // The same text is expected as for the scene, so the library must pass the reason on
    // unchanged.
    EXPECT_EQ(asTemplate.error(), file.string() + ": " + c.reason);
  }
}

// Objects `generations` deep, each with a position and one child but the last.
std::string generationsDeep(int generations) {
  // The first loop opens the objects from the outside in, and the second closes them from the
  // inside out: "}" for the last one, which has no children array, and "]}" for the others. Two
  // generations give G0 with G1 as its child, at x 0 and x 1.
  std::string text = R"({"objects": [)";
  for (int g = 0; g < generations; ++g) {
    text += R"({"name": "G)" + std::to_string(g) + R"(", "position": [)" + std::to_string(g) +
            ", 0, 0]";
    if (g + 1 < generations) text += R"(, "children": [)";
  }
  for (int g = generations - 1; g >= 0; --g) text += g + 1 < generations ? "]}" : "}";
  return text + "]}";
}

TEST_F(SceneFileTest, ChildrenNestedAsDeepAsTheLimitAllowsLoadWhole) {
  // The file and "objects" take two levels; each generation an object and its children.
  const int generations = (JsonFile::kMaxDepth - 2) / 2;
  // A floor for the limit itself: 40 generations need at least 82 levels, so lowering kMaxDepth
  // below that fails here.
  ASSERT_GE(generations, 40);
  auto result = SceneFile::parse(generationsDeep(generations), "deep.json", assets);
  ASSERT_TRUE(result.ok()) << result.errorText();
  ASSERT_EQ(result.roots.size(), 1u);
  // A plain pointer is enough for the walk, as result.roots keeps the tree alive.
  const SceneObject* object = result.roots.front().get();
  for (int g = 0; g < generations; ++g) {
    ASSERT_NE(object, nullptr) << g;
    EXPECT_EQ(object->name(), "G" + std::to_string(g));
    EXPECT_EQ(object->transform().localPosition(), glm::vec3(static_cast<float>(g), 0, 0));
    // Becomes null after an object without children. Null inside the loop therefore means that
    // generations were lost, and anything else after it means that there are too many.
    object = object->children().empty() ? nullptr : object->children().front().get();
  }
  EXPECT_EQ(object, nullptr) << "the last generation has no children";

  // One more generation adds two levels, which passes the limit whether it is even or odd.
  auto deeper = SceneFile::parse(generationsDeep(generations + 1), "deep.json", assets);
  EXPECT_EQ(deeper.errorText(), "deep.json: " + testutil::tooDeepReason());
  EXPECT_TRUE(deeper.roots.empty());
}

TEST_F(SceneFileTest, TemplatesLoadAsDormantAssets) {
  auto badgeLoaded = assets.tryLoad<Template>("templates/Badge");
  ASSERT_TRUE(badgeLoaded) << badgeLoaded.error();
  auto badge = *badgeLoaded;
  EXPECT_EQ(badge->root().name(), "Badge");
  EXPECT_EQ(badge->root().scene(), nullptr);
  // Compares the pointers, not the content: a second request must return the very same template.
  EXPECT_EQ(assets.load<Template>("templates/Badge"), badge) << "loaded once and shared";
}

TEST_F(SceneFileTest, BadTemplatesAreRefusedWithTheirReason) {
  struct Case {
    const char* name;
    std::string error;
  };
  const std::string dir = testutil::fixturesDir().string();
  // Loop names itself in its own badge field. Unlike an asset that cannot be found, which merely
  // leaves a field empty, this refuses the whole template. Names with no file behind them are
  // reported with the folder searched, as there is no file to blame.
  const Case cases[] = {
      {"templates/Twins",
       dir + "/templates/Twins.json: a template holds exactly one top-level object"},
      {"templates/Broken",
       dir +
           R"(/templates/Broken.json: Broken: SfPanel.count: expected integer, got the string "four")"},
      {"templates/Loop",
       dir + "/templates/Loop.json: Loop: SfPanel.badge: asset 'templates/Loop' refers to itself"},
      {"templates/Nope", "template 'templates/Nope' not found under " + dir},
      {"../scenes/showcase", "template '../scenes/showcase' not found under " + dir},
  };
  for (const Case& c : cases) {
    auto failed = assets.tryLoad<Template>(c.name);
    EXPECT_FALSE(failed) << c.name;
    EXPECT_EQ(failed.error(), c.error);
  }
}

}  // namespace
}  // namespace zindelo
