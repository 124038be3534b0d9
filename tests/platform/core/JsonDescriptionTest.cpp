#include "platform/core/JsonDescription.h"

#include <gtest/gtest.h>

#include <string>

namespace zindelo {
namespace {

// Built level by level (a parser would refuse it); moved in, as copying would recurse.
Json nested(int depth, const char* key) {
  // A null key asks for nested arrays, any other for objects that hold the next level under that
  // key. The innermost container stays empty, so depth 3 without a key gives [[[]]].
  Json value = key ? Json::object() : Json::array();
  for (int i = 1; i < depth; ++i) {
    Json outer = key ? Json::object() : Json::array();
    if (key) {
      outer[key] = std::move(value);
    } else {
      outer.push_back(std::move(value));
    }
    value = std::move(outer);
  }
  return value;
}

std::string repeat(const std::string& text, std::size_t times) {
  std::string out;
  for (std::size_t i = 0; i < times; ++i) out += text;
  return out;
}

// What a description longer than the limit shows: its first 77 bytes and the cut mark.
std::string cutTo77(const std::string& text) {
  return text.substr(0, 77) + "...";
}

TEST(JsonDescriptionTest, ShowsShortValuesWholeAndCutsLongOnesToTheLimit) {
  struct Case {
    const char* name;
    Json value;
    std::string description;
  };
  // With its quotes the 78-letter string is 80 bytes, as long as 77 bytes plus the dots, and is
  // still shown whole. The byte FF is not valid UTF-8 and must come out as U+FFFD, encoded EF BF
  // BD.
  const Case cases[] = {
      {"number", Json(1.5), "1.5"},
      {"null", Json(nullptr), "null"},
      {"string", Json("hi \"you\""), R"("hi \"you\"")"},
      {"array", Json::parse(R"([7, "x", [true]])"), R"([7,"x",[true]])"},
      {"object in file order", Json::parse(R"({"b": 1, "a": {}})"), R"({"b":1,"a":{}})"},
      {"string of the limit", Json(repeat("a", 78)), "\"" + repeat("a", 78) + "\""},
      {"long string", Json(repeat("a", 100000)), cutTo77("\"" + repeat("a", 100))},
      {"long array", Json(std::vector<int>(100000, 1)), cutTo77("[" + repeat("1,", 100))},
      {"deep arrays", nested(100000, nullptr), cutTo77(repeat("[", 100))},
      {"deep objects", nested(100000, "k"), cutTo77(repeat(R"({"k":)", 100))},
      {"not UTF-8", Json("\xff"), "\"\xEF\xBF\xBD\""},
  };
  for (const Case& c : cases) {
    std::string description = describeJson(c.value);
    EXPECT_EQ(description, c.description) << c.name;
    EXPECT_LE(description.size(), kMaxDescriptionLength) << c.name;
  }
}

TEST(JsonDescriptionTest, CutsOnlyBetweenUtf8Characters) {
  // Two-byte characters: a cut at an odd byte would split one.
  const std::string umlauts = repeat("\xC3\xBC", 50);
  // Ten bytes less three for the dots leave seven, but the seventh is the first half of a
  // character, so the cut falls back to six. With 11, the eight bytes left hold four whole
  // characters.
  EXPECT_EQ(clipText(umlauts, 10), umlauts.substr(0, 6) + "...");
  EXPECT_EQ(clipText(umlauts, 11), umlauts.substr(0, 8) + "...");
  EXPECT_EQ(clipText("short", 10), "short");
  // The opening quote takes one byte, so the 77 bytes are that quote and 38 whole characters.
  EXPECT_EQ(describeJson(Json(umlauts)), cutTo77("\"" + umlauts));
}

// Names from outside (asset, object and component names, paths) show in quotes, cut to the limit.
TEST(JsonDescriptionTest, QuotedNamesAreCutToTheLimit) {
  EXPECT_EQ(quotedName("Resources/Sticker/a"), "'Resources/Sticker/a'");
  EXPECT_EQ(quotedName(""), "''");
  const std::string longName = "Resources/Frame/" + repeat("x", 700);
  EXPECT_EQ(quotedName(longName), "'" + longName.substr(0, kMaxDescriptionLength - 3) + "...'");
}

}  // namespace
}  // namespace zindelo
