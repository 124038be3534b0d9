/*
 * Writes small JSON skin files into a temporary folder and loads them through an asset library
 * rooted there, checking both the values read and the wording of errors. An asset path such as
 * "skins/Loader" stands for the file skins/Loader.json under that root. Loading gives a result
 * that holds either a shared skin or an error text, and the error tests search that text for the
 * file and the key at fault. The last test reads from a fixed folder of fault files instead of a
 * temporary one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "platform/core/AssetLibrary.h"
#include "platform/core/ValueTraits.h"
#include "platform/gui/GuiSkin.h"
#include "support/CaseNames.h"
#include "support/FaultFiles.h"
#include "support/TempDir.h"

namespace zindelo {
namespace {

class GuiSkinTest : public ::testing::Test {
 protected:
  // The folder must exist before write() runs, since an output file stream creates a file but not
  // its parent directory.
  void SetUp() override { std::filesystem::create_directories(folder.path() / "skins"); }
  void write(const std::string& name, const std::string& text) {
    std::ofstream(folder.path() / "skins" / (name + ".json")) << text;
  }

  // Declared before the library, which is built from this folder's path; members are initialised
  // in order of declaration and destroyed in reverse.
  testutil::TempDir folder{"gui-skin"};
  AssetLibrary library{folder.path()};
};

TEST_F(GuiSkinTest, LoadsFromAFileAndKeepsDefaultsForWhatIsLeftOut) {
  // The colour has three numbers, so its alpha is filled in as 1; backgroundColor is left out on
  // purpose.
  write("Loader", R"({"font": "DejaVuSans.ttf", "fontSize": 32, "textColor": [1, 0, 0]})");
  auto skinLoaded = library.tryLoad<GuiSkin>("skins/Loader");
  ASSERT_TRUE(skinLoaded) << skinLoaded.error();
  auto skin = *skinLoaded;
  EXPECT_EQ(skin->font, "DejaVuSans.ttf");
  EXPECT_EQ(skin->fontSize, 32);
  EXPECT_EQ(skin->textColor, (Color{1, 0, 0, 1}));
  // Compared with a freshly built skin rather than fixed numbers, so the test holds if the default
  // colour changes.
  EXPECT_EQ(skin->backgroundColor, GuiSkin().backgroundColor);
  EXPECT_EQ(skin->describe()["fontSize"], 32);
}

TEST_F(GuiSkinTest, AComponentFieldNamesASkinByItsAssetPath) {
  write("Loader", R"({"fontSize": 40})");
  std::shared_ptr<GuiSkin> field;
  // The JSON value is just the asset path; the library in the read context turns it into a skin.
  ValueTraits<std::shared_ptr<GuiSkin>>::read(Json("skins/Loader"), field,
                                              ReadContext{nullptr, &library});
  ASSERT_TRUE(field);
  EXPECT_EQ(field->fontSize, 40);
  // Comparing shared pointers compares identity, so an equal but separate copy would fail here.
  EXPECT_EQ(field, library.load<GuiSkin>("skins/Loader"));  // loaded once, shared
  EXPECT_EQ(ValueTraits<std::shared_ptr<GuiSkin>>::write(field)["name"], "skins/Loader");
}

// One file that must be refused: a name for the case, the file's whole text, and what the error
// has to mention.
struct BadSkin {
  const char* name;
  const char* text;
  const char* reason;  // a part of the error
};

// GoogleTest finds this function by argument-dependent lookup and prints the case's name instead
// of the struct's raw bytes.
void PrintTo(const BadSkin& c, std::ostream* os) {
  *os << c.name;
}

class GuiSkinErrors : public GuiSkinTest, public ::testing::WithParamInterface<BadSkin> {};

TEST_P(GuiSkinErrors, ABadFileIsRefusedNamingTheFileAndTheKey) {
  write("Bad", GetParam().text);
  auto failed = library.tryLoad<GuiSkin>("skins/Bad");
  EXPECT_FALSE(failed);
  const std::string& error = failed.error();
  EXPECT_NE(error.find("Bad.json"), std::string::npos) << error;
  EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
}

// The first five are valid JSON that the skin reader turns down. The last two fail in the JSON
// parser: one ends in the middle of an object, and 1e400 is beyond the largest double, about
// 1.8e308.
INSTANTIATE_TEST_SUITE_P(
    Cases, GuiSkinErrors,
    ::testing::Values(BadSkin{"unknownKey", R"({"colour": [1, 1, 1]})", "colour: unknown key"},
                      BadSkin{"shortColour", R"({"textColor": [1, 1]})", "textColor"},
                      BadSkin{"zeroSize", R"({"fontSize": 0})", "fontSize"},
                      BadSkin{"fontNotText", R"({"font": 3})", "font: expected string"},
                      BadSkin{"notAnObject", R"([1, 2])", "expected an object"},
                      BadSkin{"notJson", R"({"font": )", "Bad.json: not valid JSON: parse error"},
                      BadSkin{"hugeSize", R"({"fontSize": 1e400})",
                              "Bad.json: not valid JSON: number overflow parsing '1e400'"}),
    testutil::PrintedName());

TEST_F(GuiSkinTest, AMissingSkinIsAnError) {
  // No file is written here, and the error gives the asset path as it was asked for.
  auto failed = library.tryLoad<GuiSkin>("skins/Nowhere");
  EXPECT_FALSE(failed);
  const std::string& error = failed.error();
  EXPECT_NE(error.find("skin 'skins/Nowhere' not found"), std::string::npos) << error;
}

TEST_F(GuiSkinTest, ADeepValueIsShownCutShort) {
  // The value is 60 opening and 60 closing brackets, 120 characters. The error shows the first 77
  // of them, 60 + 17, and then three dots, which makes 80.
  write("Deep", R"({"textColor": )" + std::string(60, '[') + std::string(60, ']') + "}");
  auto failed = library.tryLoad<GuiSkin>("skins/Deep");
  ASSERT_FALSE(failed);
  const std::string& error = failed.error();
  const std::string expected = "textColor: expected an array of 3 or 4 numbers, got " +
                               std::string(60, '[') + std::string(17, ']') + "...";
  // Compares the end of the error, since the file's path comes first and varies. The min keeps the
  // subtraction from wrapping below zero when the error is shorter than expected, where substr
  // would throw.
  EXPECT_EQ(error.substr(error.size() - std::min(error.size(), expected.size())), expected)
      << error;
}

// tests/data/faults: a skin that once crashed the app.
TEST(GuiSkinFaultTest, FaultFilesAreRefusedNamingTheFile) {
  AssetLibrary faults(testutil::faultsDir());
  auto failed = faults.tryLoad<GuiSkin>("skin_deep_color");
  ASSERT_FALSE(failed);
  // The whole error is compared, not a part: the file's full path, a colon and the reason.
  EXPECT_EQ(failed.error(), testutil::faultFile("skin_deep_color.json").string() + ": " +
                                testutil::tooDeepReason());
}

}  // namespace
}  // namespace zindelo
