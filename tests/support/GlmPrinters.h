#pragma once
// How tests print glm vectors and quaternions: "(1, 0.5, -2)" and
// "quat(w 1, x 0, y 0, z 0)" rather than a dump of their bytes.
//
// gtest keeps one printer per type for the whole test binary, made where a
// file first prints it; a file that printed glm values without these would
// make its own, and either could be kept. So the build includes this header
// ahead of every test file (CMakeLists.txt), and a file need not include it.

#include <limits>
#include <ostream>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace glm {

// gtest finds these by argument-dependent lookup, so they are in glm's namespace.
template <length_t L, typename T, qualifier Q>
void PrintTo(const vec<L, T, Q>& v, std::ostream* os) {
  const auto precision = os->precision(std::numeric_limits<float>::digits10 + 1);
  *os << "(";
  for (length_t i = 0; i < L; ++i) *os << (i ? ", " : "") << +v[i];
  *os << ")";
  os->precision(precision);
}

template <typename T, qualifier Q>
void PrintTo(const qua<T, Q>& q, std::ostream* os) {
  const auto precision = os->precision(std::numeric_limits<float>::digits10 + 1);
  *os << "quat(w " << q.w << ", x " << q.x << ", y " << q.y << ", z " << q.z << ")";
  os->precision(precision);
}

}  // namespace glm
