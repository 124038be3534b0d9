/*
 * Checks what JsonFile makes of text and of files: a Json value when it accepts them, otherwise a
 * reason that starts with the name of the source. The parse tests pass the text together with the
 * name "t.json"; the read test goes through the file system, where the path stands in that place.
 * Long inputs are generated in memory, and their depth is derived from JsonFile::kMaxDepth so that
 * they fall exactly on the limit or one level beyond it.
 */
#include "platform/core/JsonFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "support/FaultFiles.h"
#include "support/TempDir.h"
#include "support/TestEngine.h"

namespace zindelo {
namespace {

std::string repeat(const std::string& text, std::size_t times) {
  std::string out;
  out.reserve(text.size() * times);
  for (std::size_t i = 0; i < times; ++i) out += text;
  return out;
}

// `levels` arrays, one inside the other, around `inner`.
std::string nestedArrays(std::size_t levels, const std::string& inner = "") {
  // With 2 levels around "1" this gives "[[1]]". An object or array passed as `inner` adds its own
  // depth on top of `levels`.
  return repeat("[", levels) + inner + repeat("]", levels);
}

// Taken from the parser's own constant, so the accepted and refused cases keep to either side of
// the limit if it is changed.
constexpr std::size_t kLimit = static_cast<std::size_t>(JsonFile::kMaxDepth);

TEST(JsonFileTest, ParsesJsonKeepingTheKeysInFileOrder) {
  auto parsed = JsonFile::parse(R"({"b": [1, 2.5, "x"], "a": {"c": null}})", "t.json");
  ASSERT_TRUE(parsed) << parsed.error();
  // Here "b" comes before "a", so an object type that sorts its keys would fail this comparison.
  EXPECT_EQ(parsed->dump(), R"({"b":[1,2.5,"x"],"a":{"c":null}})");
}

TEST(JsonFileTest, AcceptsNestingUpToTheLimitAndNumbersADoubleHolds) {
  // The numbers sit at the edges of a double: the largest finite value of either sign, the
  // smallest one above zero, and 1e-400, which is too small to represent but must not be refused
  // the way an overflow is.
  const std::string cases[] = {
      nestedArrays(kLimit),
      nestedArrays(kLimit - 1, R"({"k": 1})"),  // an object is a level too
      repeat(R"({"k":)", kLimit) + "1" + repeat("}", kLimit),
      "[1.7976931348623157e308, -1.7976931348623157e308, 4.9e-324, 1e-400]",
      "18446744073709551616",  // past a 64-bit integer: read as a double
  };
  for (const std::string& text : cases) {
    auto parsed = JsonFile::parse(text, "t.json");
    // gtest evaluates the streamed message just when the check fails, so error() is not asked of a
    // successful parse.
    EXPECT_TRUE(parsed) << text.substr(0, 60) << ": " << parsed.error();
  }
}

TEST(JsonFileTest, RefusesWhatItCannotHoldLikeASyntaxErrorNamingTheSource) {
  struct Case {
    const char* what;
    std::string text;
    std::string error;
  };
  // Unclosed brackets expect this same reason, so the depth must be refused while reading, before
  // the missing end can be noticed as a syntax error.
  const std::string deep = "t.json: " + testutil::tooDeepReason();
  const Case cases[] = {
      {"syntax error", R"({"a": )",
       "t.json: not valid JSON: parse error at line 1, column 7: syntax error while parsing "
       "value - unexpected end of input; expected '[', '{', or a literal"},
      {"number too large", "[1e400]", "t.json: " + testutil::numberOverflowReason()},
      {"negative number too large", R"({"a": -1e400})",
       "t.json: not valid JSON: number overflow parsing '-1e400'"},
      {"arrays one level too deep", nestedArrays(kLimit + 1), deep},
      {"objects one level too deep", repeat(R"({"k":)", kLimit + 1) + "1" + repeat("}", kLimit + 1),
       deep},
      {"100,000 levels", nestedArrays(100000), deep},
      {"100,000 levels never closed", repeat("[", 100000), deep},
  };
  for (const Case& c : cases) {
    auto parsed = JsonFile::parse(c.text, "t.json");
    ASSERT_FALSE(parsed) << c.what;
    EXPECT_EQ(parsed.error(), c.error) << c.what;
  }
}

// The token is a 1 followed by 100,000 zeros, so a reason that quoted it whole would be longer
// than the input.
TEST(JsonFileTest, AReasonQuotingALongTokenIsCut) {
  auto parsed = JsonFile::parse("[1" + repeat("0", 100000) + "]", "t.json");
  ASSERT_FALSE(parsed);
  EXPECT_EQ(parsed.error().rfind("t.json: not valid JSON: number overflow parsing '100", 0), 0u)
      << parsed.error().substr(0, 100);
  EXPECT_LE(parsed.error().size(), 250u);
  EXPECT_EQ(parsed.error().substr(parsed.error().size() - 3), "...");
}

TEST(JsonFileTest, ReadsAFileOrSaysItCannot) {
  auto good = JsonFile::read(testutil::fixturesDir() / "scenes/scripted.json");
  ASSERT_TRUE(good) << good.error();
  EXPECT_TRUE(good->contains("objects"));

  const std::filesystem::path missing = testutil::faultsDir() / "none.json";
  auto none = JsonFile::read(missing);
  ASSERT_FALSE(none);
  EXPECT_EQ(none.error(), missing.string() + ": cannot be read");

  auto folder = JsonFile::read(testutil::faultsDir());
  ASSERT_FALSE(folder);
  EXPECT_EQ(folder.error(), testutil::faultsDir().string() + ": cannot be read");

  // A pipe with no writer is refused at once rather than waited on.
  testutil::TempDir temp;
  const std::filesystem::path pipe = temp.path() / "scene.json";
  // Mode 0600 lets the owner read and write, so a refusal comes from the file being a pipe and not
  // from its permissions.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  auto fifo = JsonFile::read(pipe);
  ASSERT_FALSE(fifo);
  EXPECT_EQ(fifo.error(), pipe.string() + ": cannot be read");

  // This file can be read but its content is refused, so the reason is the parser's, behind the
  // full path.
  const std::filesystem::path bad = testutil::faultFile("script_number_overflow.json");
  auto refused = JsonFile::read(bad);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error(), bad.string() + ": " + testutil::numberOverflowReason());
}

}  // namespace
}  // namespace zindelo
