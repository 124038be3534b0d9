/*
 * Checks the conversion between JSON values and typed fields in both directions. Bad input must be
 * refused with an exact message and leave the target unchanged, and good input must arrive as the
 * expected value. The reading tests go through readError, which turns a thrown ValueError into
 * text, so that tables can compare messages and an empty string stands for success.
 */
#include "platform/core/ValueTraits.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "common/TamsoEnums.h"
#include "platform/core/Rotation.h"
#include "support/VectorMatchers.h"

namespace zindelo {
namespace {

using TAMSO::MeshSpriteMode;

// The error a read gives, or "" when it succeeds.
template <class T>
std::string readError(const Json& value, T& out) {
  // Only ValueError becomes text; an exception of another type escapes and fails the test. The
  // caller owns out and can look at it after a failure as well.
  try {
    ValueTraits<T>::read(value, out, ReadContext{});
    return "";
  } catch (const ValueError& e) {
    return e.what();
  }
}

// For cases where only the message matters: the value read is thrown away.
template <class T>
std::string readError(const Json& value) {
  T out{};
  return readError(value, out);
}

// Arrays `levels` deep, built level by level (a file could not hold so many).
Json deepArrays(int levels) {
  // The innermost array is empty, so 3 levels give [[[]]]. Each level is moved into the next,
  // because a copy would walk the whole nest built so far at every step.
  Json value = Json::array();
  for (int i = 1; i < levels; ++i) {
    Json outer = Json::array();
    outer.push_back(std::move(value));
    value = std::move(outer);
  }
  return value;
}

TEST(ValueTraitsTest, RefusesValuesThatDoNotFitTheirType) {
  struct Case {
    const char* what;
    std::string error;
    std::string expected;
  };
  // The reads run while this table is built, and the loop below only compares. Integer rows sit
  // one step outside their type's limits, such as 128 and -129 for int8, and 1e39 is beyond the
  // largest float, about 3.4e38. A bad value is shown with at most 77 characters and three dots,
  // 80 in all; for the long string the opening quote is one of the 77, which leaves 76 x's. A bad
  // list element is named by its index, as in "[1]: ".
  const Case cases[] = {
      {"bool from a number", readError<bool>(1), "expected true or false, got 1"},
      {"int from a string", readError<int>("4"), "expected integer, got the string \"4\""},
      {"int from a fraction", readError<int>(1.5), "expected integer, got 1.5"},
      {"int from a bool", readError<int>(true), "expected integer, got true"},
      {"int8 above its range", readError<std::int8_t>(128), "integer out of range: 128"},
      {"int8 below its range", readError<std::int8_t>(-129), "integer out of range: -129"},
      {"uint8 above its range", readError<std::uint8_t>(256), "integer out of range: 256"},
      {"unsigned from a negative", readError<unsigned>(-1), "integer out of range: -1"},
      {"int above its range", readError<int>(2147483648LL), "integer out of range: 2147483648"},
      {"float beyond its range", readError<float>(1e39), "number out of range: 1e+39"},
      {"float from a string", readError<float>("1"), "expected number, got the string \"1\""},
      {"string from a number", readError<std::string>(3), "expected string, got 3"},
      {"enum name not in the list", readError<MeshSpriteMode>("NINE_SLICE"),
       "expected one of DEFAULT, NINE_SLICED, TILED_SLICED, NONE, got \"NINE_SLICE\""},
      {"enum by number", readError<MeshSpriteMode>(1),
       "expected one of DEFAULT, NINE_SLICED, TILED_SLICED, NONE, got 1"},
      {"vector too short", readError<glm::vec3>(Json::array({1, 2})),
       "expected an array of 3 numbers, got [1,2]"},
      {"vector too long", readError<glm::vec2>(Json::array({1, 2, 3})),
       "expected an array of 2 numbers, got [1,2,3]"},
      {"vector of strings", readError<glm::vec2>(Json::array({1, "2"})),
       "expected numbers, got [1,\"2\"]"},
      {"vector element beyond float", readError<glm::vec2>(Json::array({1, 1e39})),
       "number out of range: 1e+39"},
      {"integer vector of fractions", readError<glm::ivec2>(Json::array({1, 2.5})),
       "expected integer, got 2.5"},
      {"colour of two", readError<Color>(Json::array({1, 0})),
       "expected an array of 3 or 4 numbers, got [1,0]"},
      {"colour of five", readError<Color>(Json::array({1, 0, 0, 1, 1})),
       "expected an array of 3 or 4 numbers, got [1,0,0,1,1]"},
      {"rectangle of three", readError<Rect>(Json::array({0, 0, 10})),
       "expected an array of 4 numbers, got [0,0,10]"},
      {"rectangle by names", readError<Rect>(Json::parse(R"({"x": 0})")),
       "expected an array of 4 numbers, got {\"x\":0}"},
      {"rotation of two", readError<glm::quat>(Json::array({0, 90})),
       "expected an array of 3 or 4 numbers, got [0,90]"},
      {"rotation of zero length", readError<glm::quat>(Json::array({0, 0, 0, 0})),
       "expected a quaternion of non-zero length, got [0,0,0,0]"},
      {"array from an object", readError<std::vector<int>>(Json::object()),
       "expected an array, got an object"},
      {"array with a bad element", readError<std::vector<int>>(Json::array({1, "x"})),
       "[1]: expected integer, got the string \"x\""},
      // Messages show a bad value cut short, however deep or long it is.
      {"vector from a deep value", readError<glm::vec3>(deepArrays(100000)),
       "expected an array of 3 numbers, got " + std::string(77, '[') + "..."},
      {"colour from a deep value", readError<Color>(deepArrays(100000)),
       "expected an array of 3 or 4 numbers, got " + std::string(77, '[') + "..."},
      {"enum from a long string", readError<MeshSpriteMode>(std::string(100000, 'x')),
       "expected one of DEFAULT, NINE_SLICED, TILED_SLICED, NONE, got \"" + std::string(76, 'x') +
           "..."},
      {"string from a long array", readError<std::string>(Json(std::vector<int>(100000, 1))),
       "expected string, got an array"},
  };
  // EXPECT_EQ goes on after a mismatch, so one run reports every wrong row.
  for (const Case& c : cases) EXPECT_EQ(c.error, c.expected) << c.what;
}

TEST(ValueTraitsTest, ReadsGoodValues) {
  int integer = 0;
  // The lowest int must still be accepted, as must 255 for a byte below: the limits belong to the
  // range.
  EXPECT_EQ(readError<int>(-2147483648LL, integer), "");
  EXPECT_EQ(integer, -2147483648LL);
  std::uint8_t byte = 0;
  EXPECT_EQ(readError<std::uint8_t>(255, byte), "");
  EXPECT_EQ(byte, 255);
  float number = 0;
  EXPECT_EQ(readError<float>(3, number), "");  // an integer in the file is a fine number
  EXPECT_EQ(number, 3.0f);
  MeshSpriteMode mode = MeshSpriteMode::DEFAULT;
  EXPECT_EQ(readError<MeshSpriteMode>("TILED_SLICED", mode), "");
  EXPECT_EQ(mode, MeshSpriteMode::TILED_SLICED);
  Color rgb, rgba;
  EXPECT_EQ(readError<Color>(Json::array({1, 0.5, 0}), rgb), "");
  // The outer parentheses keep the commas inside the braces from splitting the macro's arguments.
  // Fractions such as 0.5 and 100.5 are exact in float, so plain equality works.
  EXPECT_EQ(rgb, (Color{1, 0.5f, 0, 1}));  // alpha defaults to opaque
  EXPECT_EQ(readError<Color>(Json::array({0, 0, 1, 0.25}), rgba), "");
  EXPECT_EQ(rgba, (Color{0, 0, 1, 0.25f}));
  Rect rect;
  EXPECT_EQ(readError<Rect>(Json::array({-10, -20, 100.5, 50}), rect), "");
  EXPECT_EQ(rect, (Rect{-10, -20, 100.5f, 50}));  // negative corners are the operation's to judge
  std::vector<glm::vec2> points;
  EXPECT_EQ(readError<std::vector<glm::vec2>>(Json::parse("[[1, 2], [3, 4]]"), points), "");
  EXPECT_EQ(points, (std::vector<glm::vec2>{{1, 2}, {3, 4}}));
}

TEST(ValueTraitsTest, WritesWhatItReads) {
  // An enum is written by name, the form that reading accepts; a number would be refused on the
  // way back.
  EXPECT_EQ(ValueTraits<MeshSpriteMode>::write(MeshSpriteMode::NINE_SLICED), "NINE_SLICED");
  EXPECT_EQ(ValueTraits<Color>::write(Color{1, 0, 0, 0.5f}), Json::parse("[1, 0, 0, 0.5]"));
  EXPECT_EQ(ValueTraits<glm::vec3>::write({1, 2, 3}), Json::parse("[1, 2, 3]"));
  EXPECT_EQ(ValueTraits<Rect>::write({1, 2, 30, 40}), Json::parse("[1, 2, 30, 40]"));
  EXPECT_EQ(ValueTraits<std::vector<int>>::write({4, 5}), Json::parse("[4, 5]"));
  // A reference to nothing is written as JSON null.
  EXPECT_EQ(ValueTraits<Ref<SceneObject>>::write(nullptr), Json(nullptr));
}

// Three numbers are Euler degrees, four a quaternion [x, y, z, w]; the dump
// shows Euler degrees, so a written value reads back as the same rotation.
TEST(ValueTraitsTest, RotationsReadAsEulerDegreesOrQuaternionsAndWriteAsEuler) {
  struct Case {
    const char* what;
    Json value;
    glm::quat expected;
  };
  // JSON puts w last, while the glm::quat constructor used below takes it first. A turn of 90
  // degrees about z has sin 45 = cos 45 = 0.70710678 as its z and w. [0, 2, 0, 0] has length 2 and
  // becomes [0, 1, 0, 0], half a turn about y.
  const Case cases[] = {
      {"euler about z", Json::array({0, 0, 90}), quatFromAxisAngle({0, 0, 1}, 90)},
      {"euler on all axes", Json::array({10, 20, 30}), quatFromEuler({10, 20, 30})},
      {"unit quaternion", Json::array({0, 0, 0.70710678, 0.70710678}),
       quatFromAxisAngle({0, 0, 1}, 90)},
      {"quaternion of any length is normalised", Json::array({0, 2, 0, 0}),
       quatFromAxisAngle({0, 1, 0}, 180)},
  };
  for (const Case& c : cases) {
    glm::quat read{1, 0, 0, 0};
    // The steps below use the value read, so a failed read ends the test instead of comparing the
    // identity it started from.
    ASSERT_EQ(readError<glm::quat>(c.value, read), "") << c.what;
    EXPECT_THAT(read, testutil::SameRotation(c.expected, 1e-5f)) << c.what;
    glm::quat again{1, 0, 0, 0};
    ASSERT_EQ(readError<glm::quat>(ValueTraits<glm::quat>::write(read), again), "") << c.what;
    // The tolerance is ten times wider than above, since going to degrees and back adds rounding.
    EXPECT_THAT(again, testutil::SameRotation(read, 1e-4f)) << c.what;
  }
  // Index 2 is the z angle. Written angles lie within a full turn from 0, so -90 comes out as 270.
  EXPECT_EQ(ValueTraits<glm::quat>::write(quatFromAxisAngle({0, 0, 1}, -90))[2].get<float>(),
            270.0f);
}

// A script's "set" writes straight into the field: a bad value must change nothing.
TEST(ValueTraitsTest, FailedReadLeavesTheValueAsItWas) {
  // The bad element comes after a good one, so a read that stored elements as it went would leave
  // {1, 8, 9}. The colour and the integer vector fail at their third element for the same reason.
  glm::vec3 vector{7, 8, 9};
  EXPECT_NE(readError<glm::vec3>(Json::array({1, "x", 3}), vector), "");
  EXPECT_EQ(vector, glm::vec3(7, 8, 9));

  glm::ivec3 integers{7, 8, 9};
  EXPECT_NE(readError<glm::ivec3>(Json::array({1, 2, 0.5}), integers), "");
  EXPECT_EQ(integers, glm::ivec3(7, 8, 9));

  Color colour{0.1f, 0.2f, 0.3f, 0.4f};
  EXPECT_NE(readError<Color>(Json::array({1, 1, "x"}), colour), "");
  EXPECT_EQ(colour, (Color{0.1f, 0.2f, 0.3f, 0.4f}));

  // A list must not be cleared or filled before every element has been read: 5 and 6 are good, and
  // the old {1, 2} still has to survive.
  std::vector<int> list{1, 2};
  EXPECT_NE(readError<std::vector<int>>(Json::array({5, 6, "x"}), list), "");
  EXPECT_EQ(list, (std::vector<int>{1, 2}));

  // All four elements are valid numbers here and only their length is wrong, so the length must be
  // checked before the target is written.
  glm::quat rotation = quatFromEuler({0, 0, 30});
  EXPECT_NE(readError<glm::quat>(Json::array({0, 0, 0, 0}), rotation), "");
  EXPECT_EQ(rotation, quatFromEuler({0, 0, 30}));

  // Narrowing 300 to a byte would give 300 - 256 = 44, so the range check has to come before the
  // store.
  std::uint8_t byte = 9;
  EXPECT_NE(readError<std::uint8_t>(300, byte), "");
  EXPECT_EQ(byte, 9);
}

}  // namespace
}  // namespace zindelo
