/*
 * Builds texts in a live scene and checks the mesh that comes out: how many quads, where they lie,
 * their colours, atlas coordinates and material. Most tests go through the fixture's make, which
 * adds the component, sets its text through the setters and hands it back already built. Changes
 * reach the mesh by two paths, and the tests keep them apart: a setter or property rebuilds at
 * once, while a value written straight into a field waits for the next engine.runFrame(). Expected
 * values come from TextLayout and the font itself, or are counted by hand at four vertices a
 * visible glyph.
 */
#include "platform/text/TextMesh.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneFile.h"
#include "platform/core/SimulatedClock.h"
#include "platform/core/Utf8.h"
#include "platform/engine/Engine.h"
#include "platform/io/AppPaths.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "support/CaseNames.h"

namespace zindelo {
namespace {

// Each test gets its own engine and so its own scene. References returned by make point into that
// scene and are good only while the object lives there.
class TextMeshTest : public ::testing::Test {
 protected:
  // A text on a new object of the live scene; it wakes and builds at once.
  TextMesh& make(const std::string& text, const std::function<void(TextMesh&)>& setup = {}) {
    // The counter goes up before use, so the names run Text1, Text2 and so on within one test.
    SceneObject& object = engine.scene().createObject("Text" + std::to_string(++made_));
    auto* mesh = object.addComponent<TextMesh>();
    mesh->setText(text);
    // Runs after the text is set, so every setter called in setup has to rebuild a text that
    // already exists.
    if (setup) setup(*mesh);
    return *mesh;
  }
  // The height of an em in scene units, with a font size of 0 counted as 13. Font size 40 at
  // character size 0.5 gives 0.1 * 40 * 0.5 = 2 units.
  static float em(const TextMesh& t) {
    return 0.1f * static_cast<float>(t.fontSize() > 0 ? t.fontSize() : 13) * t.characterSize();
  }
  // Writes a field as scene files and scripts do: straight into the member.
  static void writeField(TextMesh& t, const std::string& field, const Json& value) {
    // Goes through the registered field and not the setter, so the component is not told of the
    // change and its mesh stays as it was until a frame runs.
    Registry::instance().find("TextMesh")->field(field)->read(t, value, ReadContext{});
  }

  Engine engine{std::make_unique<SimulatedClock>(60)};

 private:
  int made_ = 0;
};

TEST_F(TextMeshTest, BuildsOneQuadPerVisibleGlyphFacingTheCamera) {
  TextMesh& text = make("Hi there");
  auto* filter = text.getComponent<MeshFilter>();
  auto* renderer = text.getComponent<MeshRenderer>();
  ASSERT_TRUE(filter && renderer);
  // The same mesh object, not an equal one: what the filter draws is what the component rebuilds.
  ASSERT_EQ(filter->mesh, text.mesh());
  // No font: the built-in one, shared with whatever else in the scene names it.
  ASSERT_TRUE(text.usedFont());
  // Compares pointers, so this holds only if the asset library hands out one shared Font, and with
  // it one atlas and one material.
  EXPECT_EQ(text.usedFont(), engine.assets().load<Font>(Font::kBuiltInName));
  EXPECT_EQ(renderer->sharedMaterial(), text.usedFont()->material());

  Mesh& mesh = *filter->mesh;
  // "Hi there" has 8 characters, 7 of them visible: 28 vertices here and 42 triangle indices
  // below.
  EXPECT_EQ(mesh.vertices().size(), 7u * 4);  // the space has no quad
  EXPECT_EQ(mesh.triangles().size(), 7u * 6);
  EXPECT_TRUE(mesh.drawable());
  EXPECT_EQ(mesh.bounds(), text.bounds());
  // Recomputed from the mesh so that the check depends on which way the triangles wind; front is
  // towards -z.
  mesh.recalculateNormals();
  for (const glm::vec3& n : mesh.normals()) EXPECT_EQ(n, glm::vec3(0, 0, -1));
  for (const glm::vec3& v : mesh.vertices()) EXPECT_EQ(v.z, 0);
  for (const glm::vec2& uv : mesh.uv()) {
    EXPECT_GE(uv.x, 0);
    EXPECT_LE(uv.y, 1);
  }
}

TEST_F(TextMeshTest, OneEmIsATenthOfFontSizeTimesCharacterSize) {
  // Font size 10, character size 1: an em is one unit, and a capital H of
  // Liberation Sans is 1409 / 2048 of an em tall (plus at most a texel of edge).
  const Bounds h = make("H", [](TextMesh& t) { t.setFontSize(10); }).bounds();
  // An em is one unit here and is rasterised at 64 pixels, so a texel is 1/64. The height may be
  // 0.688 give or take 0.031, two texels in all.
  EXPECT_NEAR(h.size().y, 1409.0f / 2048.0f, 2.0f / 64.0f);
  EXPECT_EQ(make("H", [](TextMesh& t) { t.setFontSize(0); }).bounds().size(),
            make("H", [](TextMesh& t) { t.setFontSize(13); }).bounds().size());
}

// One pair of sizes to try, and how far the measured bounds may stray from exact scaling.
struct ScaleCase {
  int fontSize;
  float characterSize;
  float tolerance;  // relative; glyphs rasterised at another size round to other texels
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ScaleCase. The first case prints as fontSize26_characterSize1.
void PrintTo(const ScaleCase& c, std::ostream* os) {
  *os << "fontSize" << c.fontSize << "_characterSize" << c.characterSize;
}

class TextMeshScaleTest : public TextMeshTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(TextMeshScaleTest, FontSizeAndCharacterSizeScaleTheBoundsLinearly) {
  // Left at the default sizes, which the factor below takes to be 13 and 1.
  const Bounds reference = make("Scale me\nlinearly").bounds();
  const ScaleCase c = GetParam();
  TextMesh& text = make("Scale me\nlinearly", [&](TextMesh& t) {
    t.setFontSize(c.fontSize);
    t.setCharacterSize(c.characterSize);
    t.setAnchor(TextAnchor::LowerRight);
  });
  // Only the product counts: 52 * 0.25 / 13 is 1, the reference size again, and both 100 * 1 and
  // 200 * 0.5 give about 7.69.
  const float factor = static_cast<float>(c.fontSize) * c.characterSize / 13.0f;
  const Bounds b = text.bounds();
  const glm::vec3 referenceSize = reference.size() * factor;
  // Sizes alone are compared, since the LowerRight anchor moves the box away from the reference
  // without resizing it.
  EXPECT_NEAR(b.size().x, referenceSize.x, referenceSize.x * c.tolerance);
  EXPECT_NEAR(b.size().y, referenceSize.y, referenceSize.y * c.tolerance);
}

// Font sizes up to 64 share the reference's raster size and must scale almost exactly. 100 and 200
// are rasterised larger, so their glyph edges round differently and 2% is allowed.
INSTANTIATE_TEST_SUITE_P(Sizes, TextMeshScaleTest,
                         ::testing::Values(ScaleCase{26, 1, 1e-5f}, ScaleCase{13, 2, 1e-5f},
                                           ScaleCase{52, 0.25f, 1e-5f}, ScaleCase{13, 0.1f, 1e-5f},
                                           ScaleCase{100, 1, 0.02f}, ScaleCase{200, 0.5f, 0.02f}),
                         testutil::PrintedName());

// Each field reaches the layout, as the settings of the units above.
TEST_F(TextMeshTest, TheMeshIsTheLayoutOfItsFields) {
  struct Case {
    int fontSize;
    float characterSize, lineSpacing;
    TextAnchor anchor;
    TextAlignment alignment;
    int pixelSize;  // rasterised at
  };
  // The tab, the line break and the unequal lines are there so that tab stops, line spacing and
  // alignment each have something to act on.
  const std::string shown = "Tab\there\nand\tthere, longer";
  // 64 and 65 sit on either side of a raster step, from 64 to 128 pixels, and 300 stays at 256.
  // The last case has a negative em, 0.1 * 300 * -0.2 = -6, which must lay out like any other.
  for (const Case& c :
       {Case{0, 1, 1, TextAnchor::UpperLeft, TextAlignment::Left, 64},
        Case{64, 2, 1, TextAnchor::UpperRight, TextAlignment::Center, 64},
        Case{65, 1, 1, TextAnchor::LowerLeft, TextAlignment::Right, 128},
        Case{100, 0.5f, 1.5f, TextAnchor::MiddleCenter, TextAlignment::Right, 128},
        Case{300, -0.2f, 0.8f, TextAnchor::LowerRight, TextAlignment::Center, 256}}) {
    TextMesh& text = make(shown, [&](TextMesh& t) {
      t.setFontSize(c.fontSize);
      t.setCharacterSize(c.characterSize);
      t.setLineSpacing(c.lineSpacing);
      t.setAnchor(c.anchor);
      t.setAlignment(c.alignment);
    });
    TextLayout::Settings settings;
    settings.pixelSize = c.pixelSize;
    settings.em = 0.1f * static_cast<float>(c.fontSize > 0 ? c.fontSize : 13) * c.characterSize;
    settings.lineSpacing = c.lineSpacing;
    settings.anchor = c.anchor;
    settings.alignment = c.alignment;
    const TextLayout expected = TextLayout::build(*text.usedFont(), Utf8::decode(shown), settings);
    EXPECT_EQ(text.layout().pixelSize(), c.pixelSize);
    EXPECT_EQ(text.layout().box(), expected.box());
    const std::vector<glm::vec3>& vertices = text.mesh()->vertices();
    ASSERT_EQ(vertices.size(), expected.quads().size() * 4);
    for (std::size_t q = 0; q < expected.quads().size(); ++q) {
      // Vertices come four to a quad in layout order, the first at the quad's min corner and the
      // third at its max, so two corners fix the rectangle.
      EXPECT_EQ(vertices[q * 4], glm::vec3(expected.quads()[q].min, 0)) << c.fontSize << " " << q;
      EXPECT_EQ(vertices[q * 4 + 2], glm::vec3(expected.quads()[q].max, 0))
          << c.fontSize << " " << q;
    }
  }
}

TEST_F(TextMeshTest, ColourLandsOnEveryVertex) {
  TextMesh& text = make("Colour", [](TextMesh& t) { t.setColor({0.2f, 0.4f, 0.6f, 0.5f}); });
  ASSERT_EQ(text.mesh()->colors().size(), text.mesh()->vertices().size());
  for (const glm::vec4& c : text.mesh()->colors()) EXPECT_EQ(c, glm::vec4(0.2f, 0.4f, 0.6f, 0.5f));

  // Written as a field it shows from the next frame tick on.
  writeField(text, "color", Json::array({1, 0, 0, 1}));
  // The write has not reached the mesh yet; it still has the colour given by the setter.
  EXPECT_EQ(text.mesh()->colors().front(), glm::vec4(0.2f, 0.4f, 0.6f, 0.5f));
  engine.runFrame();
  for (const glm::vec4& c : text.mesh()->colors()) EXPECT_EQ(c, glm::vec4(1, 0, 0, 1));
}

TEST_F(TextMeshTest, FieldWritesRebuildAtTheNextTickAndPropertiesAtOnce) {
  TextMesh& text = make("ab");
  writeField(text, "text", "abc");
  writeField(text, "anchor", "MiddleCenter");
  // Still the two quads of "ab"; the frame below brings the third.
  EXPECT_EQ(text.mesh()->vertices().size(), 8u);
  engine.runFrame();
  EXPECT_EQ(text.mesh()->vertices().size(), 12u);
  EXPECT_NEAR(text.mesh()->bounds().center().x, 0, 0.05f * em(text));

  // The property "Text" is registered apart from the field "text". Reading a value into it
  // rebuilds at once, so 16 vertices are there without a frame.
  const FieldInfo* property = Registry::instance().find("TextMesh")->property("Text");
  ASSERT_TRUE(property);
  property->read(text, "abcd", ReadContext{});
  EXPECT_EQ(text.mesh()->vertices().size(), 16u);
  EXPECT_EQ(property->write(text), "abcd");
}

TEST_F(TextMeshTest, EmptyTextHasAnEmptyMeshAndZeroBounds) {
  // An anchor other than the origin would show up as an offset if an empty box were still being
  // placed.
  for (const char* empty : {"", " ", "\n", "\t \r\n"}) {
    TextMesh& text = make(empty, [](TextMesh& t) { t.setAnchor(TextAnchor::LowerRight); });
    EXPECT_EQ(text.bounds(), Bounds{});
    EXPECT_TRUE(text.mesh()->vertices().empty());
  }
}

TEST_F(TextMeshTest, AccentsAndBrokenUtf8DoNotBreakTheText) {
  EXPECT_GT(make("\xC3\x89").bounds().size().y, make("E").bounds().size().y);  // É over E
  struct Case {
    std::string text;
    // A lower bound only, because how many boxes or fallback glyphs stand in for broken bytes
    // depends on the decoder and the installed fonts.
    std::size_t atLeast;  // visible glyphs
  };
  // The first case is well formed: 4 + 5 letters and 2 signs make 11. The others hold stray bytes,
  // cut-off sequences, a four-byte character and 1000 lone continuation bytes.
  for (Case c : {Case{"caf\xC3\xA9 na\xC3\xAFve \xE2\x82\xAC\xC2\xA9", 11}, Case{"\xFF\xFE", 0},
                 Case{"ok\xC3", 2}, Case{"\xE2\x82", 0}, Case{"\xF0\x9F\x98\x80 smile", 5},
                 Case{std::string(1000, '\x80'), 0}}) {
    TextMesh& text = make(c.text);
    EXPECT_GE(text.mesh()->vertices().size(), c.atLeast * 4) << c.text;
    EXPECT_TRUE(text.mesh()->vertices().empty() || text.mesh()->drawable());
  }
}

TEST_F(TextMeshTest, AnotherTextGrowingTheAtlasMovesThisOnesCoordinates) {
  auto font = Font::open("DejaVuSans.ttf", AppPaths().assetsRoot()).valueOr(nullptr);
  ASSERT_TRUE(font);
  TextMesh& first = make("ab", [&](TextMesh& t) { t.setFont(font); });
  const std::uint64_t generation = font->atlasGeneration();
  std::string many;
  // All 94 printable ASCII characters after the space; at font size 200 they need more room than
  // the atlas has.
  for (char c = '!'; c <= '~'; ++c) many.push_back(c);
  make(many, [&](TextMesh& t) {
    t.setFont(font);
    t.setFontSize(200);
  });
  // If the atlas had not been rearranged, the old coordinates would still be right and the checks
  // below would prove nothing.
  ASSERT_GT(font->atlasGeneration(), generation);
  // Without a tick in between: the first text's quads still show "a" and "b".
  const int pixels = first.layout().pixelSize();
  const std::vector<glm::vec2>& uv = first.mesh()->uv();
  EXPECT_EQ(uv[0], font->findGlyph(U'a', pixels)->uvMin);
  // Vertex 6 is 4 + 2, the max corner of the second quad.
  EXPECT_EQ(uv[6], font->findGlyph(U'b', pixels)->uvMax);
}

TEST_F(TextMeshTest, ChangingTheFontSwitchesTheRenderersMaterial) {
  TextMesh& text = make("Font");
  auto* renderer = text.getComponent<MeshRenderer>();
  auto dejaVu = engine.assets().load<Font>("DejaVuSans.ttf");
  ASSERT_TRUE(dejaVu);
  text.setFont(dejaVu);
  EXPECT_EQ(renderer->sharedMaterial(), dejaVu->material());

  // A renderer's own copy keeps its settings and shows the new font's atlas.
  auto own = renderer->material();
  own->setColor({1, 0, 0, 1});
  // No font means the built-in one again, so the texture in the renderer's own material has to
  // change while the material itself stays.
  text.setFont(nullptr);
  EXPECT_EQ(renderer->sharedMaterial(), own);
  EXPECT_EQ(own->mainTexture(), text.usedFont()->texture());
}

TEST_F(TextMeshTest, LoadsFromASceneFileAndReportsAMissingFont) {
  const std::string scene = R"({"objects": [{"name": "Title", "components": [{"type": "TextMesh",
      "fields": {"text": "Hello\nBooth", "font": "DejaVuSans.ttf", "fontSize": 40,
                 "characterSize": 0.5, "lineSpacing": 1.2, "anchor": "MiddleCenter",
                 "alignment": "Center", "color": [1, 0.5, 0, 0.8]}}]}]})";
  SceneFileResult loaded = SceneFile::parse(scene, "title.json", engine.assets());
  ASSERT_TRUE(loaded.ok()) << loaded.errorText();
  // Parsing yields objects outside the scene. Adopting moves the root in, which leaves
  // loaded.roots.front() empty, so only the returned reference is used from here on.
  SceneObject& title = engine.scene().adopt(std::move(loaded.roots.front()));
  auto* text = title.getComponent<TextMesh>();
  ASSERT_TRUE(text);
  EXPECT_EQ(text->usedFont()->familyName(), "DejaVu Sans");
  EXPECT_EQ(text->anchor(), TextAnchor::MiddleCenter);
  ASSERT_TRUE(title.getComponent<MeshFilter>() && text->mesh());
  EXPECT_EQ(text->mesh()->vertices().size(), 10u * 4);
  // The em is 0.1 * 40 * 0.5 = 2 units, so the centre may be off by 0.1.
  EXPECT_NEAR(text->bounds().center().x, 0, 0.05f * em(*text));
  const ComponentType* type = Registry::instance().find("TextMesh");
  EXPECT_EQ(type->field("alignment")->write(*text), "Center");
  // The scene gave the font as a bare string, but it is written back as an object with a "name".
  EXPECT_EQ(type->field("font")->write(*text)["name"], "DejaVuSans.ttf");

  // Started after the first scene has loaded, so the count below covers the broken one alone.
  LogCapture log;
  const std::string broken = R"({"objects": [{"name": "Title", "components": [{"type": "TextMesh",
      "fields": {"text": "x", "font": "NoSuchFont.ttf"}}]}]})";
  // A missing font is the font's fault, not the scene's: the field stays empty (the text shows in
  // the built-in font) and the library names the font in one warning line.
  SceneFileResult leftOut = SceneFile::parse(broken, "broken.json", engine.assets());
  ASSERT_TRUE(leftOut.ok()) << leftOut.errorText();
  EXPECT_EQ(leftOut.roots.front()->getComponent<TextMesh>()->font(), nullptr);
  ASSERT_EQ(log.count(LogLevel::Warning), 1u);
  EXPECT_TRUE(log.contains("NoSuchFont.ttf"));
}

TEST_F(TextMeshTest, ACopyBuildsItsOwnMesh) {
  TextMesh& original = make("Copy");
  SceneObject& copy = engine.scene().instantiate(original.sceneObject());
  auto* copied = copy.getComponent<TextMesh>();
  ASSERT_TRUE(copied);
  EXPECT_EQ(copied->text(), "Copy");
  ASSERT_TRUE(copied->mesh());
  EXPECT_NE(copied->mesh(), original.mesh());
  // The copied filter must point at the copy's mesh, or the new object would go on drawing the
  // original's text.
  EXPECT_EQ(copy.getComponent<MeshFilter>()->mesh, copied->mesh());
  copied->setText("Changed");
  // Still the 4 letters of "Copy"; with a shared mesh it would now hold the 7 of "Changed".
  EXPECT_EQ(original.mesh()->vertices().size(), 4u * 4);
}

}  // namespace
}  // namespace zindelo
