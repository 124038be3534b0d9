// The mesh sprite component: its properties and operations, the choice of
// builder, the plain quad, the mode caps and the log lines.

#include "meshsprite/MeshSprite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "meshsprite/MeshSpriteTestSupport.h"
#include "platform/core/AssetLibrary.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneFile.h"
#include "support/TestEngine.h"

namespace zindelo {
namespace {

using testutil::catalogue;
using testutil::entry;
using testutil::Mode;
using testutil::SpriteRig;
using testutil::texture;

// The log texts are compared whole, so their spelling here has to match the component's letter for
// letter. This one answers a tiled request on a DEFAULT or a NINE_SLICED entry.
constexpr const char* kNoTiled =
    "this Texture not support Tiled sliced type,please edit it in the SpriteMaker perfab!";
// Expected in a single case: a nine-sliced request on a DEFAULT entry.
constexpr const char* kNoNine =
    "this Texture not support Nine Sliced sliced type,please edit it in the SpriteMaker perfab!";

// Asks the tiled builder itself how many vertices a size gives, using the default entry of 100
// pixels with borders of 20. Tests that compare with it prove that the tiled builder ran at that
// size, not that its count is right.
std::size_t tiledVertexCount(float w, float h) {
  SpriteRig rig;
  rig.sprite->meshSpriteMaker(catalogue({entry("t", Mode::TILED_SLICED)}));
  rig.sprite->Width(w);
  rig.sprite->Height(h);
  return rig.mesh()->vertices().size();
}

// Without a catalogue there is no entry, so SpriteName reads as empty and the filter has no mesh
// until something triggers a build.
TEST(MeshSpriteTest, ANewSpriteIsOneByOneInTheDefaultModeAndBuildsNothing) {
  SpriteRig rig;
  EXPECT_EQ(rig.sprite->Width(), 1.0f);
  EXPECT_EQ(rig.sprite->Height(), 1.0f);
  EXPECT_EQ(rig.sprite->meshMode(), Mode::DEFAULT);
  EXPECT_EQ(rig.mesh(), nullptr);
  EXPECT_EQ(rig.sprite->SpriteName(), "");
  EXPECT_EQ(rig.read("m_MeshSpriteData"), nullptr);
}

// The quad is centred on the object's origin, so a width of 2 and a height of 1 reach from -1 to 1
// and from -0.5 to 0.5. The vertices run lower left, lower right, upper left, upper right, and the
// uvs follow the same order.
TEST(MeshSpriteTest, PlainQuadOfTwoByOne) {
  SpriteRig rig;
  rig.sprite->meshSpriteMaker(catalogue({entry("plain", Mode::DEFAULT)}));
  rig.sprite->Width(2);
  rig.sprite->Height(1);
  const Mesh& mesh = *rig.mesh();
  EXPECT_EQ(mesh.vertices(),
            (std::vector<glm::vec3>{{-1, -0.5f, 0}, {1, -0.5f, 0}, {-1, 0.5f, 0}, {1, 0.5f, 0}}));
  EXPECT_EQ(mesh.uv(), (std::vector<glm::vec2>{{0, 0}, {1, 0}, {0, 1}, {1, 1}}));
  // Both triangles wind clockwise as seen from negative z, the side the normals point to. Swapping
  // two indices would turn a triangle away from a viewer there.
  EXPECT_EQ(mesh.triangles(), (std::vector<std::uint32_t>{0, 2, 3, 0, 3, 1}));
  for (auto& n : mesh.normals()) EXPECT_EQ(n, glm::vec3(0, 0, -1));
}

// Sticker borders and text backgrounds place buttons at the corners and size hit volumes from
// Width and Height read back, whatever the mode.
TEST(MeshSpriteTest, EveryModeSpansTheSizeSetAndReadsItBackExactly) {
  // With 24 pixel borders on a 128 pixel texture, two borders take 2 * 24 / 128 = 0.375 units. The
  // widths 0.37 and 0.05 are smaller than that, so the sizes also cover sprites whose borders do
  // not fit at their natural size.
  const float sizes[][2] = {
      {4.4f, 4.4f / 1.7777f}, {0.37f, 2.5f}, {5.625f, 10.0f}, {0.05f, 0.05f}, {3.6f, 0.9f}};
  for (Mode mode : {Mode::DEFAULT, Mode::NINE_SLICED, Mode::TILED_SLICED}) {
    SpriteRig rig;
    rig.sprite->meshSpriteMaker(catalogue({entry("frame", mode, 128, 24)}));
    // One sprite goes through all the sizes, so a value left over from the size before would show.
    for (auto& size : sizes) {
      rig.sprite->Width(size[0]);
      rig.sprite->Height(size[1]);
      SCOPED_TRACE(::testing::Message()
                   << static_cast<int>(mode) << ": " << size[0] << " x " << size[1]);
      EXPECT_EQ(rig.sprite->Width(), size[0]);
      EXPECT_EQ(rig.sprite->Height(), size[1]);
      const Bounds& b = rig.mesh()->bounds();
      // The comparison is exact, so the outer vertices must lie at half the size itself. Adding up
      // borders and middle parts could end a rounding error away from it.
      EXPECT_EQ(b.min, glm::vec3(-size[0] / 2, -size[1] / 2, 0));
      EXPECT_EQ(b.max, glm::vec3(size[0] / 2, size[1] / 2, 0));
    }
  }
}

// A build makes a new mesh and leaves the old one as it was. The mesh between the two calls
// already has the new width with the old height, 3 by 1, so setting both sizes costs two builds.
TEST(MeshSpriteTest, SettingWidthThenHeightRebuildsTwice) {
  SpriteRig rig;
  rig.sprite->meshSpriteMaker(catalogue({entry("frame", Mode::NINE_SLICED)}));
  auto first = rig.filter->mesh;
  rig.sprite->Width(3);
  auto second = rig.filter->mesh;
  rig.sprite->Height(2);
  EXPECT_NE(first, second);
  EXPECT_NE(second, rig.filter->mesh);
  EXPECT_EQ(second->bounds().size(), glm::vec3(3, 1, 0));
}

TEST(MeshSpriteTest, ASlicedModeWithABorderBelowOnePixelBuildsThePlainQuad) {
  // One value is out of range in each entry, so a check left out for a single side or dimension
  // fails under that entry's name.
  const std::shared_ptr<MeshSpriteData> entries[] = {
      entry("top0", Mode::NINE_SLICED, 100, 100, 20, 20, 0, 20),
      entry("left0", Mode::TILED_SLICED, 100, 100, 0, 20, 20, 20),
      entry("right-1", Mode::NINE_SLICED, 100, 100, 20, -1, 20, 20),
      entry("bottom0", Mode::TILED_SLICED, 100, 100, 20, 20, 20, 0),
      // No size to divide the borders by: sliced is impossible too.
      entry("nosize", Mode::NINE_SLICED, 0, 100, 20, 20, 20, 20),
      entry("noheight", Mode::TILED_SLICED, 100, 0, 20, 20, 20, 20)};
  for (auto& e : entries) {
    SpriteRig rig;
    rig.sprite->meshSpriteMaker(catalogue({e}));
    rig.sprite->Width(2);
    SCOPED_TRACE(e->name);
    // The fallback concerns the build alone: the sprite goes on reporting the sliced mode of its
    // entry.
    EXPECT_EQ(rig.sprite->meshMode(), e->Mode);
    EXPECT_EQ(rig.mesh()->vertices(),
              (std::vector<glm::vec3>{{-1, -0.5f, 0}, {1, -0.5f, 0}, {-1, 0.5f, 0}, {1, 0.5f, 0}}));
  }
}

// NONE suspends building but not the setters. The sizes set meanwhile take effect together when a
// mode that builds is chosen, here as 3 by 4.
TEST(MeshSpriteTest, ModeNoneStoresTheSizeButKeepsTheOldMesh) {
  SpriteRig rig;
  rig.sprite->meshSpriteMaker(catalogue({entry("frame", Mode::NINE_SLICED)}));
  auto built = rig.filter->mesh;
  rig.sprite->meshMode(Mode::NONE);
  EXPECT_EQ(rig.sprite->meshMode(), Mode::NONE);
  rig.sprite->Width(3);
  rig.sprite->Height(4);
  EXPECT_EQ(rig.filter->mesh, built);
  EXPECT_EQ(rig.sprite->Width(), 3.0f);
  rig.sprite->meshMode(Mode::DEFAULT);
  EXPECT_EQ(rig.mesh()->bounds().size(), glm::vec3(3, 4, 0));
}

// One request against one entry. A null warning means that the request goes through without a log
// line; otherwise it is the exact text logged on refusal.
struct CapCase {
  Mode entryMode, request;
  const char* warning;  // null: accepted
};

// DEFAULT refuses both sliced modes, NINE_SLICED refuses TILED_SLICED,
// TILED_SLICED and NONE accept all, NONE is never refused.
const CapCase kCapCases[] = {
    {Mode::DEFAULT, Mode::DEFAULT, nullptr},
    {Mode::DEFAULT, Mode::NINE_SLICED, kNoNine},
    {Mode::DEFAULT, Mode::TILED_SLICED, kNoTiled},
    {Mode::DEFAULT, Mode::NONE, nullptr},
    {Mode::NINE_SLICED, Mode::DEFAULT, nullptr},
    {Mode::NINE_SLICED, Mode::NINE_SLICED, nullptr},
    {Mode::NINE_SLICED, Mode::TILED_SLICED, kNoTiled},
    {Mode::NINE_SLICED, Mode::NONE, nullptr},
    {Mode::TILED_SLICED, Mode::DEFAULT, nullptr},
    {Mode::TILED_SLICED, Mode::NINE_SLICED, nullptr},
    {Mode::TILED_SLICED, Mode::TILED_SLICED, nullptr},
    {Mode::TILED_SLICED, Mode::NONE, nullptr},
    {Mode::NONE, Mode::DEFAULT, nullptr},
    {Mode::NONE, Mode::NINE_SLICED, nullptr},
    {Mode::NONE, Mode::TILED_SLICED, nullptr},
    {Mode::NONE, Mode::NONE, nullptr},
};

// Goes through the 16 pairs of entry mode and requested mode with a new sprite for each, so no
// refusal or mesh carries over.
TEST(MeshSpriteTest, TheEntrysModeCapsTheModesTheSpriteAccepts) {
  for (auto& c : kCapCases) {
    SpriteRig rig;
    rig.sprite->meshSpriteMaker(catalogue({entry("frame", c.entryMode)}));
    // Start from a mode other than the request, so a restore is visible.
    rig.sprite->setMeshMode(c.request == Mode::DEFAULT ? Mode::NONE : Mode::DEFAULT);
    // The starting mode was stored with setMeshMode, which checks nothing, so it can be set
    // whatever the entry supports. This is the value that a refusal has to bring back.
    Mode before = rig.sprite->meshMode();
    rig.sprite->Width(2);
    // Taken after Width has had its chance to rebuild, so a change seen later comes from the mode
    // request. It may be null when the entry's own mode is NONE.
    auto meshBefore = rig.filter->mesh;
    SCOPED_TRACE(::testing::Message() << "entry " << static_cast<int>(c.entryMode) << ", request "
                                      << static_cast<int>(c.request));
    // The capture starts after the set-up, so it holds the lines of the request alone.
    LogCapture log;
    rig.sprite->meshMode(c.request);
    // A refusal restores the mode, logs one warning and leaves the same mesh object in place, not
    // an equal one built anew.
    if (c.warning) {
      EXPECT_EQ(rig.sprite->meshMode(), before);
      EXPECT_EQ(log.texts(LogLevel::Warning), std::vector<std::string>{c.warning});
      EXPECT_EQ(rig.filter->mesh, meshBefore);
      continue;
    }
    EXPECT_EQ(rig.sprite->meshMode(), c.request);
    EXPECT_TRUE(log.lines().empty());
    // The vertex count tells which builder ran: 4 for the plain quad and 16 for the nine-sliced
    // grid. The tiled count depends on the size, so it is asked for at 2 by 1, the width set above
    // and the default height.
    std::size_t expected = c.request == Mode::DEFAULT       ? 4
                           : c.request == Mode::NINE_SLICED ? 16
                           : c.request == Mode::TILED_SLICED
                               ? tiledVertexCount(2, 1)
                               : (meshBefore ? meshBefore->vertices().size() : 0);
    if (c.request == Mode::NONE) {
      EXPECT_EQ(rig.filter->mesh, meshBefore);
    } else {
      ASSERT_NE(rig.mesh(), nullptr);
      EXPECT_EQ(rig.mesh()->vertices().size(), expected);
    }
  }
}

// Setting a name selects the entry, takes over its mode, puts the texture of that name on the
// material and rebuilds the mesh.
TEST(MeshSpriteTest, SpriteNameSwitchesEntryModeAndTextureAndRebuilds) {
  SpriteRig rig;
  auto maker = catalogue({entry("plain", Mode::DEFAULT), entry("film", Mode::TILED_SLICED)});
  rig.sprite->meshSpriteMaker(maker);
  EXPECT_EQ(rig.sprite->SpriteName(), "plain");
  rig.sprite->SpriteName("film");
  EXPECT_EQ(rig.sprite->SpriteName(), "film");
  EXPECT_EQ(rig.sprite->meshMode(), Mode::TILED_SLICED);
  EXPECT_EQ(rig.renderer->sharedMaterial()->mainTexture(), maker->textureList()[1]);
  EXPECT_EQ(rig.mesh()->vertices().size(), tiledVertexCount(1, 1));
  // The catalogue's own record, not a copy.
  rig.sprite->Width(2);
  EXPECT_EQ(rig.read("m_MeshSpriteData")["name"], "film");
  EXPECT_EQ(rig.read("m_SpriteName"), "film");
}

// An empty name is not treated as an unknown one. The mesh goes but the entry and its mode stay,
// so the next size change brings the sprite back with its 16 vertices.
TEST(MeshSpriteTest, SpriteNameEmptyRemovesTheMeshAndKeepsTheEntry) {
  SpriteRig rig;
  rig.sprite->meshSpriteMaker(catalogue({entry("frame", Mode::NINE_SLICED)}));
  rig.sprite->SpriteName("");
  EXPECT_EQ(rig.mesh(), nullptr);
  EXPECT_EQ(rig.sprite->SpriteName(), "frame");
  EXPECT_EQ(rig.sprite->meshMode(), Mode::NINE_SLICED);
  rig.sprite->Width(2);
  EXPECT_EQ(rig.mesh()->vertices().size(), 16u);
}

TEST(MeshSpriteTest, SpriteNameWithAnEntryButNoTextureRebuildsWithoutTexture) {
  SpriteRig rig;
  auto maker =
      catalogue({entry("first", Mode::DEFAULT), entry("bare", Mode::NINE_SLICED)}, {"first"});
  rig.sprite->meshSpriteMaker(maker);
  ASSERT_NE(rig.renderer->sharedMaterial()->mainTexture(), nullptr);
  rig.sprite->SpriteName("bare");
  // The old texture is taken off. Left in place, it would show the first sprite's picture cut up
  // with the borders of bare.
  EXPECT_EQ(rig.renderer->sharedMaterial()->mainTexture(), nullptr);
  EXPECT_EQ(rig.mesh()->vertices().size(), 16u);
}

// The reverse of the case before: the name finds a texture but no entry. The new texture is shown
// on the old mesh, and nothing is logged.
TEST(MeshSpriteTest, SpriteNameWithNoEntryDropsTheEntryAndKeepsTheMesh) {
  SpriteRig rig;
  rig.sprite->meshSpriteMaker(catalogue({entry("frame", Mode::NINE_SLICED)}, {"frame", "loose"}));
  auto built = rig.filter->mesh;
  LogCapture log;
  rig.sprite->SpriteName("loose");
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(rig.sprite->SpriteName(), "");
  EXPECT_EQ(rig.filter->mesh, built);
  EXPECT_EQ(rig.renderer->sharedMaterial()->mainTexture()->name(), "Resources/Frame/loose");
}

// Entries and textures are looked up by the same rule, so a duplicate name gives the later entry
// together with the later texture.
TEST(MeshSpriteTest, LookupsTakeTheLastMatchAndCompareCaseSensitively) {
  SpriteRig rig;
  auto early = entry("dup", Mode::NINE_SLICED, 100, 10);
  auto late = entry("dup", Mode::NINE_SLICED, 100, 30);
  auto maker = catalogue({entry("first", Mode::DEFAULT), early, late});
  rig.sprite->meshSpriteMaker(maker);
  rig.sprite->SpriteName("dup");
  EXPECT_EQ(rig.sprite->SpriteName(), "dup");
  EXPECT_EQ(rig.read("m_MeshSpriteData")["LeftBorder"], 30);
  EXPECT_EQ(rig.renderer->sharedMaterial()->mainTexture(), maker->textureList()[2]);
  // The distance between the first two vertices is the left border in mesh units: 30 / 100 = 0.3
  // for the later entry, where the earlier one would give 0.1.
  EXPECT_FLOAT_EQ(rig.mesh()->vertices()[1].x - rig.mesh()->vertices()[0].x, 0.3f);

  LogCapture log;
  auto built = rig.filter->mesh;
  // UpdateMesh with an unknown name logs and leaves entry and mesh alone, while SpriteName with
  // one, further down, drops both the entry and the texture.
  rig.sprite->UpdateMesh("DUP");
  EXPECT_EQ(log.texts(LogLevel::Info), std::vector<std::string>{"currieng mesh data is null"});
  EXPECT_EQ(rig.filter->mesh, built);
  rig.sprite->SpriteName("Dup");
  EXPECT_EQ(rig.sprite->SpriteName(), "");
  EXPECT_EQ(rig.renderer->sharedMaterial()->mainTexture(), nullptr);
}

// As the last match counts, a lookup for the entry at the front has to get past the null entry and
// the empty texture slots behind it, so it must test them before reading a name.
TEST(MeshSpriteTest, EmptyEntriesAndTextureSlotsMatchNothing) {
  SpriteRig rig;
  auto maker = catalogue({entry("frame", Mode::NINE_SLICED)});
  maker->AddItem();  // "texture Name", empty texture slot
  maker->items().push_back(nullptr);
  maker->textureList().push_back(nullptr);
  rig.sprite->meshSpriteMaker(maker);
  rig.sprite->SpriteName("frame");
  EXPECT_EQ(rig.sprite->SpriteName(), "frame");
  // The entry added by AddItem can be found by its default name, and its empty slot gives no
  // texture.
  rig.sprite->SpriteName("texture Name");
  EXPECT_EQ(rig.sprite->SpriteName(), "texture Name");
  EXPECT_EQ(rig.renderer->sharedMaterial()->mainTexture(), nullptr);
}

// SpriteName does two lookups, one for the entry and one for the texture, and each logs its own
// line. The requested name follows the text with no space between.
TEST(MeshSpriteTest, WithoutACatalogueEveryLookupLogsItsLine) {
  SpriteRig rig;
  LogCapture log;
  rig.sprite->SpriteName("frame");
  EXPECT_EQ(log.texts(LogLevel::Info),
            (std::vector<std::string>{"curreing list is length is nullframe",
                                      "curreing list is length is nullframe"}));
  EXPECT_EQ(rig.sprite->SpriteName(), "");
}

// With no current entry, a size change falls back on the texture shown. The texture's name is a
// resource path ending in frame, and the entry is found under that last part.
TEST(MeshSpriteTest, WidthAndHeightWithoutAnEntryLookUpTheTexturesName) {
  SpriteRig rig;
  auto maker = catalogue({entry("first", Mode::DEFAULT), entry("frame", Mode::NINE_SLICED)});
  rig.sprite->meshSpriteMaker(maker);
  rig.sprite->SpriteName("none");  // drops the entry
  rig.sprite->setMaterialMainTex(maker->textureList()[1]);
  // Stored without a build, so the mesh checked below comes from the Width call.
  rig.sprite->setMeshMode(Mode::NINE_SLICED);
  rig.sprite->Width(2);
  EXPECT_EQ(rig.sprite->SpriteName(), "frame");
  EXPECT_EQ(rig.mesh()->vertices().size(), 16u);
}

// Both setters try the same fallback and keep the size when it fails, but Height alone reports it.
// The line says that the texture is null although one is shown; what is lacking is an entry for
// it.
TEST(MeshSpriteTest, HeightLogsWhenTheTextureHasNoEntryAndWidthStaysSilent) {
  SpriteRig rig;
  rig.sprite->meshSpriteMaker(catalogue({entry("frame", Mode::NINE_SLICED)}, {"frame", "loose"}));
  rig.sprite->SpriteName("loose");
  auto built = rig.filter->mesh;
  LogCapture log;
  rig.sprite->Width(2);
  EXPECT_TRUE(log.lines().empty());
  rig.sprite->Height(2);
  EXPECT_EQ(log.texts(LogLevel::Info), std::vector<std::string>{"texture is null"});
  EXPECT_EQ(rig.filter->mesh, built);
  EXPECT_EQ(rig.sprite->Height(), 2.0f);
}

// The requested mode is stored even though nothing can be built, so it is not a sign that a mesh
// exists.
TEST(MeshSpriteTest, MeshModeWithoutEntryOrTextureLogsAndKeepsTheMode) {
  SpriteRig rig;
  LogCapture log;
  rig.sprite->meshMode(Mode::TILED_SLICED);
  EXPECT_EQ(log.texts(LogLevel::Info), std::vector<std::string>{"texture is null"});
  EXPECT_EQ(rig.sprite->meshMode(), Mode::TILED_SLICED);
  EXPECT_EQ(rig.mesh(), nullptr);
}

// The mode cap is checked against the current entry. Here there is none, so NINE_SLICED is
// accepted and the DEFAULT entry of the texture is then adopted. A sprite already holding that
// entry would have refused the same request.
TEST(MeshSpriteTest, MeshModeWithoutEntryTakesTheTexturesEntryUnchecked) {
  SpriteRig rig;
  auto maker = catalogue({entry("first", Mode::DEFAULT), entry("plain", Mode::DEFAULT)});
  rig.sprite->meshSpriteMaker(maker);
  rig.sprite->SpriteName("none");
  rig.sprite->setMaterialMainTex(maker->textureList()[1]);
  LogCapture log;
  rig.sprite->meshMode(Mode::NINE_SLICED);
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(rig.sprite->meshMode(), Mode::NINE_SLICED);
  EXPECT_EQ(rig.sprite->SpriteName(), "plain");
  EXPECT_EQ(rig.mesh()->vertices().size(), 16u);
}

// The entry and its mode change but the texture stays, so the film borders now cut up the picture
// of plain. SpriteName is the call that changes both.
TEST(MeshSpriteTest, UpdateMeshByNameSwitchesTheEntryButNotTheTexture) {
  SpriteRig rig;
  auto maker = catalogue({entry("plain", Mode::DEFAULT), entry("film", Mode::TILED_SLICED)});
  rig.sprite->meshSpriteMaker(maker);
  rig.sprite->UpdateMesh("film");
  EXPECT_EQ(rig.sprite->meshMode(), Mode::TILED_SLICED);
  EXPECT_EQ(rig.sprite->SpriteName(), "film");
  EXPECT_EQ(rig.renderer->sharedMaterial()->mainTexture(), maker->textureList()[0]);
}

// Without a name, UpdateMesh goes by the texture on the material instead of the current entry. It
// lowers a mode above what that entry supports but does not raise a lower one.
TEST(MeshSpriteTest, UpdateMeshLowersTheModeToWhatTheTexturesEntrySupports) {
  SpriteRig rig;
  auto maker = catalogue({entry("first", Mode::DEFAULT), entry("frame", Mode::NINE_SLICED)});
  rig.sprite->meshSpriteMaker(maker);
  // This changes the texture alone; the current entry is still first until UpdateMesh runs.
  rig.sprite->setMaterialMainTex(maker->textureList()[1]);
  rig.sprite->setMeshMode(Mode::TILED_SLICED);
  rig.sprite->UpdateMesh();
  EXPECT_EQ(rig.sprite->meshMode(), Mode::NINE_SLICED);
  EXPECT_EQ(rig.sprite->SpriteName(), "frame");
  EXPECT_EQ(rig.mesh()->vertices().size(), 16u);
  // A lower mode stays.
  rig.sprite->setMeshMode(Mode::DEFAULT);
  rig.sprite->UpdateMesh();
  EXPECT_EQ(rig.sprite->meshMode(), Mode::DEFAULT);
  EXPECT_EQ(rig.mesh()->vertices().size(), 4u);
}

// The failed lookup leaves the former entry and mesh in use, unlike SpriteName with an unknown
// name. Each of the two calls logs one line.
TEST(MeshSpriteTest, UpdateMeshWithoutAnEntryForTheTextureLogsAndChangesNothing) {
  SpriteRig rig;
  rig.sprite->meshSpriteMaker(catalogue({entry("frame", Mode::NINE_SLICED)}, {"frame", "loose"}));
  auto built = rig.filter->mesh;
  rig.sprite->setMaterialMainTex(rig.sprite->meshSpriteMaker()->textureList()[1]);
  LogCapture log;
  rig.sprite->UpdateMesh();
  rig.sprite->setMaterialMainTex(nullptr);
  rig.sprite->UpdateMesh();  // no texture at all: no entry named like it either
  EXPECT_EQ(log.texts(LogLevel::Info),
            (std::vector<std::string>{"current mesh data is null", "current mesh data is null"}));
  EXPECT_EQ(rig.filter->mesh, built);
  EXPECT_EQ(rig.sprite->SpriteName(), "frame");
}

// Either list being empty is enough for the warning. The catalogue is stored all the same, so it
// reads back although nothing is shown from it.
TEST(MeshSpriteTest, ACatalogueWithoutTexturesOrEntriesWarnsAndChangesNothingElse) {
  auto noTextures = catalogue({entry("frame", Mode::NINE_SLICED)});
  noTextures->textureList().clear();
  auto noEntries = std::make_shared<MeshSpriteMaker>();
  noEntries->textureList().push_back(texture("frame"));
  for (auto& maker : {noTextures, noEntries}) {
    SpriteRig rig;
    LogCapture log;
    rig.sprite->meshSpriteMaker(maker);
    EXPECT_EQ(log.texts(LogLevel::Warning),
              std::vector<std::string>{"The MeshMaker Perfab have null item,Please Edit it!"});
    EXPECT_EQ(rig.sprite->meshSpriteMaker(), maker);
    EXPECT_EQ(rig.mesh(), nullptr);
    EXPECT_EQ(rig.renderer->sharedMaterial()->mainTexture(), nullptr);
    EXPECT_EQ(rig.sprite->SpriteName(), "");
  }
}

// Assigning a catalogue acts like choosing its first entry by name, and assigning null undoes
// that: entry, texture and mesh all go.
TEST(MeshSpriteTest, AssigningACatalogueShowsItsFirstEntryAndNoneClearsTheSprite) {
  SpriteRig rig;
  auto maker = catalogue({entry("film", Mode::TILED_SLICED), entry("plain", Mode::DEFAULT)});
  rig.sprite->meshSpriteMaker(maker);
  EXPECT_EQ(rig.sprite->SpriteName(), "film");
  EXPECT_EQ(rig.sprite->meshMode(), Mode::TILED_SLICED);
  EXPECT_EQ(rig.renderer->sharedMaterial()->mainTexture(), maker->textureList()[0]);
  EXPECT_NE(rig.mesh(), nullptr);
  rig.sprite->meshSpriteMaker(nullptr);
  EXPECT_EQ(rig.sprite->meshSpriteMaker(), nullptr);
  EXPECT_EQ(rig.sprite->SpriteName(), "");
  EXPECT_EQ(rig.renderer->sharedMaterial()->mainTexture(), nullptr);
  EXPECT_EQ(rig.mesh(), nullptr);
}

// The renderer starts on a material shared with other users. Setting a texture first gives the
// object an instance of its own, so that the shared one keeps its missing texture.
TEST(MeshSpriteTest, TheTextureGoesOnTheObjectsOwnMaterial) {
  SpriteRig rig;
  auto film = texture("film");
  rig.sprite->setMaterialMainTex(film);
  EXPECT_NE(rig.renderer->sharedMaterial(), rig.shared);
  EXPECT_EQ(rig.shared->mainTexture(), nullptr);
  EXPECT_EQ(rig.sprite->material()->mainTexture(), film);
  EXPECT_EQ(rig.read("mainTexture")["name"], "Resources/Frame/film");
}

TEST(MeshSpriteTest, ReadingMainTextureRemembersIt) {
  SpriteRig rig;
  auto film = texture("film");
  rig.renderer->material()->setMainTexture(film);
  // The texture was set through the renderer, behind the sprite's back, so the remembered field is
  // still null. Calling the mainTexture getter below copies it in, which means that the getter
  // changes state.
  EXPECT_EQ(rig.read("m_MainTexture"), nullptr);
  EXPECT_EQ(rig.sprite->mainTexture(), film);
  EXPECT_EQ(rig.read("m_MainTexture")["name"], "Resources/Frame/film");
}

// The rig is built without a material here. The setter still records the texture, but the getter
// reads from the material and so returns null.
TEST(MeshSpriteTest, WithoutAMaterialTexturesAreOnlyRemembered) {
  SpriteRig rig(false);
  auto film = texture("film");
  rig.sprite->setMaterialMainTex(film);
  EXPECT_EQ(rig.read("m_MainTexture")["name"], "Resources/Frame/film");
  EXPECT_EQ(rig.sprite->material(), nullptr);
  EXPECT_EQ(rig.sprite->mainTexture(), nullptr);
}

// Init stores its four values and neither builds a mesh nor touches the material. The renderer
// must still hold the shared material afterwards, so not even an instance may be made.
TEST(MeshSpriteTest, InitRecordsOnly) {
  SpriteRig rig;
  auto empty = texture("empty");
  rig.sprite->Init(5.625f, 10, Mode::DEFAULT, empty);
  EXPECT_EQ(rig.sprite->Width(), 5.625f);
  EXPECT_EQ(rig.sprite->Height(), 10.0f);
  EXPECT_EQ(rig.read("m_MainTexture")["name"], "Resources/Frame/empty");
  EXPECT_EQ(rig.mesh(), nullptr);
  EXPECT_EQ(rig.renderer->sharedMaterial(), rig.shared);
  EXPECT_EQ(rig.shared->mainTexture(), nullptr);
}

// Through meshMode this request would be refused with a warning, since the entry is DEFAULT. The
// plain setter skips both the check and the build.
TEST(MeshSpriteTest, SetMeshModeStoresOnly) {
  SpriteRig rig;
  LogCapture log;
  rig.sprite->meshSpriteMaker(catalogue({entry("plain", Mode::DEFAULT)}));
  auto built = rig.filter->mesh;
  rig.sprite->setMeshMode(Mode::TILED_SLICED);
  EXPECT_EQ(rig.sprite->meshMode(), Mode::TILED_SLICED);
  EXPECT_EQ(rig.filter->mesh, built);
  EXPECT_TRUE(log.lines().empty());
}

TEST(MeshSpriteTest, SelectDefaultTexLeavesTheLastNonEmptyTexture) {
  SpriteRig rig;
  // An empty name stands for an empty texture slot. The walk passes a, b and c and ends on an
  // empty slot, so the texture left on the material is c at index 3.
  auto maker = catalogue({entry("a", Mode::DEFAULT)}, {"a", "b", "", "c", ""});
  rig.sprite->meshSpriteMaker(maker);
  rig.sprite->selectDefaultTex();
  EXPECT_EQ(rig.renderer->sharedMaterial()->mainTexture(), maker->textureList()[3]);
  SpriteRig bare;
  bare.sprite->selectDefaultTex();  // no catalogue: nothing to walk
  EXPECT_EQ(bare.renderer->sharedMaterial()->mainTexture(), nullptr);
}

// Clear drops the mesh but not what it was built from. The later Height call builds with the width
// of 2 stored before.
TEST(MeshSpriteTest, ClearRemovesTheMeshUntilTheNextRebuild) {
  SpriteRig rig;
  rig.sprite->meshSpriteMaker(catalogue({entry("frame", Mode::NINE_SLICED)}));
  rig.sprite->Width(2);
  rig.sprite->Clear();
  EXPECT_EQ(rig.mesh(), nullptr);
  EXPECT_EQ(rig.sprite->Width(), 2.0f);
  EXPECT_EQ(rig.sprite->SpriteName(), "frame");
  rig.sprite->Height(3);
  EXPECT_EQ(rig.mesh()->bounds().size(), glm::vec3(2, 3, 0));
}

// The sprite supplies the components it needs, both in a running scene and on an object outside
// one. The count of three shows that no second filter or renderer is added.
TEST(MeshSpriteTest, MissingFilterAndRendererAreAdded) {
  auto engine = testutil::makeEngine();
  SceneObject& object = engine->scene().createObject("Bare");
  auto* sprite = object.addComponent<MeshSprite>();
  EXPECT_NE(object.getComponent<MeshFilter>(), nullptr);
  EXPECT_NE(object.getComponent<MeshRenderer>(), nullptr);
  SceneObject dormant("Dormant");
  auto* late = dormant.addComponent<MeshSprite>();
  late->meshSpriteMaker(catalogue({entry("frame", Mode::NINE_SLICED)}));
  ASSERT_NE(dormant.getComponent<MeshFilter>(), nullptr);
  EXPECT_EQ(dormant.getComponent<MeshFilter>()->mesh->vertices().size(), 16u);
  EXPECT_EQ(dormant.components().size(), 3u);
  (void)sprite;
}

// Drives the component the way scene files and tools do, by name and with JSON values, in one
// running sequence where later checks depend on earlier calls.
TEST(MeshSpriteTest, RegisteredOperationsAndPropertiesWorkByName) {
  SpriteRig rig;
  const ComponentType* type = Registry::instance().typeOf(*rig.sprite);
  ASSERT_NE(type, nullptr);
  EXPECT_EQ(type->name, "MeshSprite");
  AssetLibrary library(ZINDELO_ASSETS_DIR,
                       {std::filesystem::path(ZINDELO_ASSETS_DIR) / "Resources"});
  // The library in the context is what turns the resource path in the JSON into a catalogue.
  ReadContext context{nullptr, &library};
  type->property("meshSpriteMaker")->read(*rig.sprite, "Resources/MeshSpriteCatalogue", context);
  EXPECT_EQ(type->property("SpriteName")->write(*rig.sprite), "frame_classic");
  type->invoke(*rig.sprite, "UpdateMesh", Json::array({"frame_filmstrip"}), context);
  type->property("Width")->read(*rig.sprite, 2.0, context);
  EXPECT_EQ(type->property("meshMode")->write(*rig.sprite), "TILED_SLICED");
  EXPECT_EQ(rig.mesh()->bounds().size().x, 2.0f);
  // The material still shows the first texture, whose entry is only nine-sliced.
  type->invoke(*rig.sprite, "UpdateMesh", Json::array(), context);
  EXPECT_EQ(rig.sprite->meshMode(), Mode::NINE_SLICED);
  EXPECT_EQ(rig.sprite->SpriteName(), "frame_classic");
  // Whole numbers are accepted for the sizes, and null for the texture. The mode goes from
  // NINE_SLICED to DEFAULT, so Init stores the mode as well.
  type->invoke(*rig.sprite, "Init", Json::array({3, 4, "DEFAULT", nullptr}), context);
  EXPECT_EQ(rig.sprite->Width(), 3.0f);
  EXPECT_EQ(rig.sprite->meshMode(), Mode::DEFAULT);
  type->invoke(*rig.sprite, "Clear", Json::array(), context);
  EXPECT_EQ(rig.mesh(), nullptr);
  for (const char* name :
       {"Init", "setMaterialMainTex", "setMeshMode", "selectDefaultTex", "Clear", "UpdateMesh"}) {
    EXPECT_TRUE(type->hasOperation(name)) << name;
  }
  // A property without a read function cannot be set from JSON; write is the direction that gives
  // its value out.
  EXPECT_FALSE(type->property("material")->read) << "read-only";
  EXPECT_EQ(type->property("material")->write(*rig.sprite)["name"], "materials/sprite (instance)");
}

// The arrays in the dump must match the mesh given to the filter, so the values are those of the
// plain quad at 2 by 1.
TEST(MeshSpriteTest, TheDumpShowsTheBuiltArrays) {
  SpriteRig rig;
  rig.sprite->meshSpriteMaker(catalogue({entry("plain", Mode::DEFAULT)}));
  rig.sprite->Width(2);
  EXPECT_EQ(rig.read("verticesArr"), Json::parse("[[-1,-0.5,0],[1,-0.5,0],[-1,0.5,0],[1,0.5,0]]"));
  EXPECT_EQ(rig.read("uvsArr"), Json::parse("[[0,0],[1,0],[0,1],[1,1]]"));
  EXPECT_EQ(rig.read("traingVerArr"), Json::parse("[0,2,3,0,3,1]"));
  EXPECT_EQ(rig.read("m_MeshMode"), "DEFAULT");
  EXPECT_EQ(
      rig.read("m_MeshSpriteData"),
      Json::parse(
          R"({"name":"plain","Mode":"DEFAULT","texWidth":100,"texHeight":100,"LeftBorder":20,)"
          R"("RightBorder":20,"TopBorder":20,"BottomBorder":20})"));
}

// The inspector shows what the sliced builders worked out, kept until the next sliced build.
TEST(MeshSpriteTest, TheDumpShowsWhatTheSlicedBuildersWorkedOut) {
  // The four borders differ, so swapped sides would show. Left is 8 / 64 = 0.125, right 16 / 64 =
  // 0.25, and the middle 1 - 0.375 = 0.625. The heights divide by 32 in the same way: 4 gives
  // 0.125, 12 gives 0.375 and 0.5 is left. These fractions are exact in binary, so plain equality
  // works.
  SpriteRig nine;
  nine.sprite->meshSpriteMaker(
      catalogue({entry("frame", Mode::NINE_SLICED, 64, 32, 8, 16, 4, 12)}));
  EXPECT_EQ(nine.read("verLeftWidth"), 0.125);
  EXPECT_EQ(nine.read("verRightWidth"), 0.25);
  EXPECT_EQ(nine.read("subHorWidth"), 0.625);
  EXPECT_EQ(nine.read("horTopHeight"), 0.125);
  EXPECT_EQ(nine.read("horBottomHeight"), 0.375);
  EXPECT_EQ(nine.read("subVerHeight"), 0.5);
  EXPECT_EQ(nine.read("verticesArr").size(), 16u);
  EXPECT_EQ(nine.read("traingVerArr"), Json(nine.mesh()->triangles()));

  // A repeat is 0.6 long, 100 - 20 - 20 pixels over 100. At width 2 the borders leave 1.6, or
  // 2.6667 repeats, and at height 1.5 they leave 1.1, or 1.8333. The adjust values are the
  // fractions left over after the whole repeats, 0.6667 and 0.8333.
  SpriteRig tiled;
  tiled.sprite->meshSpriteMaker(catalogue({entry("film", Mode::TILED_SLICED)}));
  tiled.sprite->Width(2.0f);
  tiled.sprite->Height(1.5f);
  EXPECT_EQ(tiled.read("verticesWidthNo"), 7);
  EXPECT_EQ(tiled.read("verticesHeightNo"), 6);
  EXPECT_EQ(tiled.read("VerticeArrLength"), 36);
  EXPECT_EQ(tiled.read("isAdjustForX"), false);
  EXPECT_EQ(tiled.read("isAdjustForY"), true);
  EXPECT_NEAR(tiled.read("fAdjustValueX").get<double>(), 0.6667, 1e-4);
  EXPECT_NEAR(tiled.read("fAdjustValueY").get<double>(), 0.8333, 1e-4);
  EXPECT_FLOAT_EQ(tiled.read("subHorWidth").get<float>(), 0.6f);
  EXPECT_FLOAT_EQ(tiled.read("subVerHeight").get<float>(), 0.6f);
  EXPECT_EQ(tiled.read("verticesArr").size(), 36u);
  EXPECT_EQ(tiled.read("traingVerArr"), Json(tiled.mesh()->triangles()));
}

// The size is stored as given but built as zero, so infinity or NaN does not reach the vertices,
// the uvs or the bounds.
TEST(MeshSpriteTest, SizesThatAreNotFiniteBuildAsNoSizeAndReadBackAsSet) {
  const float inf = std::numeric_limits<float>::infinity();
  for (Mode mode : {Mode::NINE_SLICED, Mode::TILED_SLICED}) {
    for (float size : {std::nanf(""), inf, -inf}) {
      SpriteRig rig;
      rig.sprite->meshSpriteMaker(catalogue({entry("frame", mode)}));
      rig.sprite->Width(size);
      rig.sprite->Height(size);
      SCOPED_TRACE(::testing::Message() << static_cast<int>(mode) << ": " << size);
      const Mesh& mesh = *rig.mesh();
      // The mesh must still be complete enough to draw, even though it covers no area.
      ASSERT_TRUE(mesh.drawable());
      for (auto& v : mesh.vertices()) EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
      for (auto& uv : mesh.uv()) EXPECT_TRUE(std::isfinite(uv.x) && std::isfinite(uv.y));
      EXPECT_EQ(mesh.bounds().size(), glm::vec3(0));
      // NaN does not equal itself, so reading back is compared for the infinities alone.
      if (!std::isnan(size)) EXPECT_EQ(rig.sprite->Width(), size);
    }
  }
}

// Two ways to describe a sprite. Frame gives the saved fields, with its entry written out and no
// catalogue, while Film gives properties, which go through the setters and so need the catalogue
// to find their entry.
const char* const kSceneText = R"({
  "objects": [
    {"name": "Frame", "components": [
      {"type": "MeshFilter"},
      {"type": "MeshRenderer", "fields": {"material": "materials/sprite"}},
      {"type": "MeshSprite", "fields": {
        "m_MeshWidth": 2, "m_MeshHeight": 1.5, "m_MeshMode": "NINE_SLICED",
        "m_MeshSpriteData": {"name": "saved", "Mode": "NINE_SLICED", "texWidth": 100, "texHeight": 100,
                             "LeftBorder": 20, "RightBorder": 20, "TopBorder": 20, "BottomBorder": 20}}}]},
    {"name": "Film", "components": [
      {"type": "MeshFilter"},
      {"type": "MeshRenderer", "fields": {"material": "materials/sprite"}},
      {"type": "MeshSprite", "fields": {"meshSpriteMaker": "Resources/MeshSpriteCatalogue",
                                        "SpriteName": "frame_filmstrip", "Width": 2, "Height": 1.5}}]}
  ]
})";

TEST(MeshSpriteTest, SceneFilesSetSavedFieldsAndProperties) {
  AssetLibrary library(ZINDELO_ASSETS_DIR,
                       {std::filesystem::path(ZINDELO_ASSETS_DIR) / "Resources"});
  SceneFileResult result = SceneFile::parse(kSceneText, "sprites.json", library);
  ASSERT_TRUE(result.ok()) << result.errorText();
  auto* saved = result.roots[0]->getComponent<MeshSprite>();
  // A saved sprite works with its own copy of the entry; loading builds nothing.
  EXPECT_EQ(saved->SpriteName(), "saved");
  EXPECT_EQ(result.roots[0]->getComponent<MeshFilter>()->mesh, nullptr);
  // The height is the one already stored, so this also shows that the setter rebuilds without
  // comparing. The borders come from the saved entry, as this sprite has no catalogue.
  saved->Height(1.5f);
  EXPECT_EQ(result.roots[0]->getComponent<MeshFilter>()->mesh->vertices().size(), 16u);

  // Setting properties does build, so the mesh is there straight after parsing, at the size given
  // in the text.
  auto* film = result.roots[1]->getComponent<MeshSprite>();
  EXPECT_EQ(film->SpriteName(), "frame_filmstrip");
  EXPECT_EQ(film->meshMode(), Mode::TILED_SLICED);
  const Mesh& mesh = *result.roots[1]->getComponent<MeshFilter>()->mesh;
  EXPECT_EQ(mesh.bounds().size(), glm::vec3(2, 1.5f, 0));
  EXPECT_EQ(film->material()->mainTexture()->name(), "Resources/Frame/frame_filmstrip");
  EXPECT_EQ(film->meshSpriteMaker()->name(), "Resources/MeshSpriteCatalogue");
}

// The original shares its record with the catalogue, so renaming that record shows through it. The
// copy has a record of its own and keeps the old name, although both still point to the same
// catalogue.
TEST(MeshSpriteTest, AnInstantiatedCopyKeepsItsOwnCopyOfTheEntry) {
  auto engine = testutil::makeEngine();
  SceneObject& original = engine->scene().createObject("Sprite");
  original.addComponent<MeshFilter>();
  original.addComponent<MeshRenderer>();
  auto* sprite = original.addComponent<MeshSprite>();
  auto maker = catalogue({entry("frame", Mode::NINE_SLICED)});
  sprite->meshSpriteMaker(maker);
  SceneObject& copy = engine->scene().instantiate(original);
  auto* copied = copy.getComponent<MeshSprite>();
  EXPECT_EQ(copied->SpriteName(), "frame");
  EXPECT_EQ(copied->meshSpriteMaker(), maker);
  maker->items()[0]->name = "renamed";
  EXPECT_EQ(sprite->SpriteName(), "renamed");
  EXPECT_EQ(copied->SpriteName(), "frame");
}

TEST(MeshSpriteTest, TheBordersSceneShowsBothBordersAtThreeSizes) {
  std::filesystem::path assets = ZINDELO_ASSETS_DIR;
  AssetLibrary library(assets, {assets / "Resources"});
  SceneFileResult result = SceneFile::load(assets / "scenes/meshsprite_borders.json", library);
  ASSERT_TRUE(result.ok()) << result.errorText();
  int shown = 0;
  for (auto& root : result.roots) {
    for (auto& child : root->children()) {
      auto* sprite = child->getComponent<MeshSprite>();
      ASSERT_NE(sprite, nullptr) << child->path();
      // The mesh is read without running a frame, so loading the scene must already have built it.
      const Mesh& mesh = *child->getComponent<MeshFilter>()->mesh;
      EXPECT_EQ(mesh.bounds().size(), glm::vec3(sprite->Width(), sprite->Height(), 0))
          << child->path();
      EXPECT_EQ(sprite->meshMode(),
                root->name() == "NineSliced" ? Mode::NINE_SLICED : Mode::TILED_SLICED);
      ++shown;
    }
  }
  // Two borders at three sizes make 6. Without this count a scene with no children would pass, as
  // the loops would check nothing.
  EXPECT_EQ(shown, 6);
}

}  // namespace
}  // namespace zindelo
