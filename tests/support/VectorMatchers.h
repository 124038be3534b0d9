#pragma once
// gmock matchers for glm vectors and quaternions that are equal to within a
// tolerance; a failure shows the vectors (support/GlmPrinters.h) and how far
// apart they are:
//
//   EXPECT_THAT(hit.point, VecNear(glm::vec3(0, 0, 1.5f)));
//   EXPECT_THAT(canvas.size(), VecNear(glm::vec2(1080, 1920), 1e-3f));
//   EXPECT_THAT(copy.localRotation(), SameRotation(original.localRotation()));

#include <gmock/gmock.h>

#include <cmath>
#include <ostream>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "support/GlmPrinters.h"

namespace zindelo::testutil {

inline constexpr float kVectorTolerance = 1e-4f;

namespace detail {

// Each component of the actual value within `tolerance` of the expected one.
template <typename Value, int Components>
class ComponentsNearMatcher {
 public:
  using is_gtest_matcher = void;

  ComponentsNearMatcher(const Value& expected, float tolerance)
      : expected_(expected), tolerance_(tolerance) {}

  bool MatchAndExplain(const Value& actual, std::ostream* os) const {
    Value difference = actual;
    bool near = true;
    for (int i = 0; i < Components; ++i) {
      difference[i] = actual[i] - expected_[i];
      near = near && std::fabs(difference[i]) <= tolerance_;  // false for NaN
    }
    if (!near && os) {
      *os << "which differs by ";
      glm::PrintTo(difference, os);
    }
    return near;
  }
  void DescribeTo(std::ostream* os) const {
    *os << "is within " << tolerance_ << " of ";
    glm::PrintTo(expected_, os);
    *os << " in each component";
  }
  void DescribeNegationTo(std::ostream* os) const {
    *os << "isn't within " << tolerance_ << " of ";
    glm::PrintTo(expected_, os);
    *os << " in some component";
  }

 private:
  Value expected_;
  float tolerance_;
};

// q and -q are the same rotation: |dot| close to 1.
class SameRotationMatcher {
 public:
  using is_gtest_matcher = void;

  SameRotationMatcher(const glm::quat& expected, float tolerance)
      : expected_(expected), tolerance_(tolerance) {}

  bool MatchAndExplain(const glm::quat& actual, std::ostream* os) const {
    const float dot = std::fabs(glm::dot(actual, expected_));
    const bool same = dot > 1 - tolerance_;
    if (!same && os) *os << "whose |dot| with it is " << dot;
    return same;
  }
  void DescribeTo(std::ostream* os) const {
    *os << "is the rotation ";
    glm::PrintTo(expected_, os);
    *os << " (or its negation), |dot| above 1 - " << tolerance_;
  }
  void DescribeNegationTo(std::ostream* os) const {
    *os << "isn't the rotation ";
    glm::PrintTo(expected_, os);
  }

 private:
  glm::quat expected_;
  float tolerance_;
};

}  // namespace detail

// A vec2, vec3 or vec4 of floats within `tolerance` of `expected` in each component.
template <glm::length_t L, glm::qualifier Q>
auto VecNear(const glm::vec<L, float, Q>& expected, float tolerance = kVectorTolerance) {
  return detail::ComponentsNearMatcher<glm::vec<L, float, Q>, L>(expected, tolerance);
}

// A quaternion within `tolerance` of `expected` in each component.
inline auto QuatNear(const glm::quat& expected, float tolerance = kVectorTolerance) {
  return detail::ComponentsNearMatcher<glm::quat, 4>(expected, tolerance);
}

// A quaternion that turns like `expected` (q and -q turn alike): |dot| > 1 - tolerance.
inline auto SameRotation(const glm::quat& expected, float tolerance = 1e-5f) {
  return detail::SameRotationMatcher(expected, tolerance);
}

}  // namespace zindelo::testutil
