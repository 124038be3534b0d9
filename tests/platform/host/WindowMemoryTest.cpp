// The window's place kept in the config folder: what a file must hold to be
// taken, and that a missing, bad or hostile one is one log line and no place.

#include "platform/host/WindowMemory.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "platform/core/Log.h"
#include "support/TempDir.h"

namespace zindelo {
namespace {

namespace fs = std::filesystem;

// Covers the window's place as text and as a file. The first test sends JSON text through
// WindowMemory::parse and expects either this place or an error that names the file and the bad
// value. The fixture tests work on a folder inside a temporary one: remember writes the place,
// recall reads it back, and each obstacle put in the way must give one warning without a crash or
// a wait. The negative y is deliberate data: a place may lie above the origin.
const WindowPlace kPlace{{{301, -172}, {360, 500}}, {22, 1, 5, 1}};

// A file of `kPlace` with one value replaced by `value` (JSON text).
std::string withValue(const std::string& key, const std::string& value) {
  std::string text = R"({"x": 301, "y": -172, "width": 360, "height": 500,)"
                     R"( "frame": {"top": 22, "left": 1, "bottom": 5, "right": 1}})";
  // The key must belong to one of the numbers in the text, as the search result is used unchecked.
  // The old value ends at the next comma or closing brace, so `right`, the last in the frame,
  // works like the others. The new value goes in as it is, which is how a case can also slip in an
  // extra key.
  std::string quoted = "\"" + key + "\": ";
  std::size_t at = text.find(quoted) + quoted.size();
  std::size_t end = text.find_first_of(",}", at);
  return text.replace(at, end - at, value);
}

TEST(WindowMemoryTest, OnlyIntegersInTheirRangesAreTaken) {
  struct Case {
    const char* what;
    std::string text;
    const char* refusal;  // null: taken as kPlace
  };
  // Some values are chosen to get past a careless check. 18446744073709551611 is 2^64 - 5 and
  // would turn into -5, a valid x, if cast to a signed 64-bit integer; 1e400 is beyond the largest
  // double, about 1.8e308. The binary text is given its length, 10, because a plain C string would
  // end at the first zero byte.
  const Case cases[] = {
      {"as written", WindowMemory::format(kPlace), nullptr},
      {"other keys beside", withValue("width", "360, \"zoom\": [1, 2]"), nullptr},
      {"garbled", R"({"x": 3000, "y": )", "not valid JSON"},
      {"empty", "", "not valid JSON"},
      {"binary", std::string("\x89PNG\r\n\x1a\n\0\0", 10), "not valid JSON"},
      {"a number past a double", withValue("x", "1e400"), "not valid JSON"},
      {"nested past the bound", std::string(200, '[') + std::string(200, ']'),
       "nested deeper than"},
      {"an array", "[301, 172, 360, 500]", "not an object"},
      {"no frame", R"({"x": 1, "y": 1, "width": 360, "height": 500})", "not an object"},
      {"a frame that is a number", R"({"x": 1, "y": 1, "width": 360, "height": 500, "frame": 5})",
       "not an object"},
      {"no height", withValue("height", "null"), "'height' is not an integer"},
      {"a fraction", withValue("width", "360.5"), "'width' is not an integer from 1 to 32767"},
      {"a string", withValue("width", "\"360\""), "'width' is not an integer"},
      {"a truth value", withValue("y", "true"), "'y' is not an integer"},
      {"no width at all", withValue("width", "0"), "'width' is not an integer from 1"},
      {"a negative height", withValue("height", "-500"), "'height' is not an integer"},
      {"past X11's coordinates", withValue("x", "40000"), "'x' is not an integer"},
      {"before X11's coordinates", withValue("x", "-40000"), "'x' is not an integer"},
      {"an unsigned number that wraps to -5", withValue("x", "18446744073709551611"),
       "'x' is not an integer"},
      {"a frame too wide", withValue("top", "600"), "'top' is not an integer from 0 to 512"},
      {"a negative frame", withValue("right", "-1"), "'right' is not an integer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Result<WindowPlace> place = WindowMemory::parse(c.text, "window.json");
    if (!c.refusal) {
      ASSERT_TRUE(place.ok()) << place.error();
      EXPECT_EQ(*place, kPlace);
      continue;
    }
    ASSERT_FALSE(place.ok());
    // Searching backwards from position 0 can only match at the very start, so this checks that
    // the message begins with the name passed to parse.
    EXPECT_EQ(place.error().rfind("window.json: ", 0), 0u) << place.error();
    EXPECT_NE(place.error().find(c.refusal), std::string::npos) << place.error();
  }
}

class WindowMemoryFileTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::setEcho(false); }
  void TearDown() override { Log::setEcho(true); }

  testutil::TempDir temp_{"window-memory"};
  // Neither this folder nor its parent exists at first: remember has to create both. The members
  // are built in this order, each from the one before, so they must stay in it.
  fs::path folder_ = temp_ / "config" / "zindelo";
  WindowMemory memory_{folder_};
};

TEST_F(WindowMemoryFileTest, ARememberedPlaceComesBackWholeFromAFolderMadeForIt) {
  {
    // This capture has its own scope so that the expected line about the missing file is not
    // counted by the second capture, which must stay empty.
    LogCapture log;
    EXPECT_EQ(memory_.recall(), std::nullopt);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("No window place remembered yet"));
  }
  LogCapture log;
  memory_.remember(kPlace);
  EXPECT_EQ(memory_.file(), folder_ / "window.json");
  EXPECT_EQ(memory_.recall(), kPlace);
  // The second write goes to a file that already exists and must replace it, with only the
  // position changed.
  WindowPlace moved = kPlace;
  moved.inside.position = {10, 20};
  memory_.remember(moved);
  EXPECT_EQ(memory_.recall(), moved);
  EXPECT_TRUE(log.lines().empty()) << testing::PrintToString(log.texts(LogLevel::Warning));
  // Whole or nothing: no temporary is left beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
}

TEST_F(WindowMemoryFileTest, AHostileFileIsOneWarningAndNoPlace) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> make;
    const char* says;
  };
  const Case cases[] = {
      {"longer than a window place can be",
       [](const fs::path& file) {
         // The file starts with a valid place and only adds spaces, which JSON allows, so its
         // length is the sole reason to refuse it.
         std::ofstream(file) << WindowMemory::format(kPlace)
                             << std::string(WindowMemory::kMaxFileBytes, ' ');
       },
       "longer than 4096 bytes"},
      // No writer: opened as a file, it would wait for ever.
      {"a pipe", [](const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); },
       "a pipe"},
      {"a link to an endless device",
       [](const fs::path& file) { fs::create_symlink("/dev/zero", file); }, "a device"},
      {"a folder", [](const fs::path& file) { fs::create_directory(file); }, "a folder"},
      {"a place out of range",
       [](const fs::path& file) { std::ofstream(file) << withValue("width", "99999"); },
       "'width' is not an integer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears what the previous case left. For the link, remove_all deletes the link itself and not
    // the device it points to.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    c.make(memory_.file());
    // Starts after the obstacle is in place, so it holds just what recall logs: one warning and
    // nothing beside it.
    LogCapture log;
    EXPECT_EQ(memory_.recall(), std::nullopt);
    ASSERT_EQ(log.count(LogLevel::Warning), 1u);
    EXPECT_EQ(log.lines().size(), 1u);
    const std::string line = log.texts(LogLevel::Warning).front();
    EXPECT_NE(line.find("Window place not restored"), std::string::npos) << line;
    EXPECT_NE(line.find(c.says), std::string::npos) << line;
  }
}

TEST_F(WindowMemoryFileTest, APlaceThatCannotBeWrittenIsOneWarning) {
  struct Case {
    const char* what;
    std::function<void()> make;
  };
  const Case cases[] = {
      {"the config folder is a file",
       [&] {
         fs::create_directories(folder_.parent_path());
         std::ofstream(folder_) << "not a folder";
       }},
      // Never followed: the link and what it names are left alone.
      {"the file is a link",
       [&] {
         // The linked file lies outside `config`, so clearing that folder for each case does not
         // touch it.
         fs::create_directories(folder_);
         std::ofstream(temp_ / "elsewhere") << "theirs";
         fs::create_symlink(temp_ / "elsewhere", memory_.file());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Takes away the file that the first case puts where the folder belongs; otherwise the second
    // case could not create the folder.
    fs::remove_all(temp_ / "config");
    c.make();
    LogCapture log;
    // Called directly in the test, so a failure to write must end in a warning and not in an
    // exception, which would fail the test.
    memory_.remember(kPlace);
    ASSERT_EQ(log.count(LogLevel::Warning), 1u);
    EXPECT_NE(log.texts(LogLevel::Warning).front().find("Window place not remembered"),
              std::string::npos);
  }
  // Shows that remember did not write through the link: the text put there by the second case must
  // be unchanged.
  std::ifstream elsewhere(temp_ / "elsewhere");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(elsewhere), {}), "theirs");
}

}  // namespace
}  // namespace zindelo
