#pragma once
// How each field type reads from a file, shows in the dump and is copied
// when a template is instantiated. One specialisation per type; other areas
// add theirs (an enum needs only an enumEntries overload next to it).

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Asset.h"
#include "platform/core/Color.h"
#include "platform/core/Json.h"
#include "platform/core/JsonDescription.h"
#include "platform/core/Rect.h"
#include "platform/core/Ref.h"

namespace zindelo {

class AssetLibrary;
class Component;
class SceneObject;

// A value that does not fit its field; the loader adds file, object and field.
struct ValueError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// What reading a value may need: references by path within the same file
// (or the live scene, for scripts), and assets by path.
struct ReadContext {
  std::function<SceneObject*(std::string_view path)> findObject;
  AssetLibrary* assets = nullptr;
  // Scene files and the catalogue take an asset that cannot be loaded as none (the library has
  // reported it), so one bad picture costs its field, not the whole file; a file that refers to
  // itself is still a fault of the file.
  bool leavesOutFailedAssets = false;
};

// Original-to-copy maps of an instantiation, so inner references follow the copy.
struct CopyContext {
  std::unordered_map<const SceneObject*, SceneObject*> objects;
  std::unordered_map<const Component*, Component*> components;
};

std::string describeJsonType(const Json& value);
std::string componentPath(const Component& component);  // "Obj/Path#Type"
Component* findComponentByPath(const ReadContext& context, std::string_view path,
                               const std::function<bool(Component&)>& fits);

template <class T, class Enable = void>
struct ValueTraits;  // no specialisation: the type cannot be a registered field

template <class T>
concept Registrable = requires {
  ValueTraits<T>::kind;
};

template <>
struct ValueTraits<bool> {
  static constexpr const char* kind = "bool";
  static Json write(bool v) { return v; }
  static void read(const Json& j, bool& out, const ReadContext&) {
    if (!j.is_boolean()) throw ValueError("expected true or false, got " + describeJsonType(j));
    out = j.get<bool>();
  }
  static void copy(bool from, bool& to, const CopyContext&) { to = from; }
};

namespace detail {
// A double too large for the field's type would convert with undefined behaviour.
template <class T>
T checkedFloat(const Json& j) {
  double v = j.get<double>();
  if (std::abs(v) > static_cast<double>(std::numeric_limits<T>::max())) {
    throw ValueError("number out of range: " + describeJson(j));
  }
  return static_cast<T>(v);
}
}  // namespace detail

template <class T>
struct ValueTraits<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
  static constexpr const char* kind = std::is_integral_v<T> ? "integer" : "number";
  static Json write(T v) { return v; }
  static void read(const Json& j, T& out, const ReadContext&) {
    if (!j.is_number())
      throw ValueError(std::string("expected ") + kind + ", got " + describeJsonType(j));
    if constexpr (std::is_integral_v<T>) {
      if (!j.is_number_integer()) throw ValueError("expected integer, got " + describeJson(j));
      if (j.is_number_unsigned()) {
        auto v = j.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
          throw ValueError("integer out of range: " + describeJson(j));
        out = static_cast<T>(v);
      } else {
        auto v = j.get<std::int64_t>();
        if (v < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
            (v > 0 && static_cast<std::uint64_t>(v) >
                          static_cast<std::uint64_t>(std::numeric_limits<T>::max())))
          throw ValueError("integer out of range: " + describeJson(j));
        out = static_cast<T>(v);
      }
    } else {
      out = detail::checkedFloat<T>(j);
    }
  }
  static void copy(T from, T& to, const CopyContext&) { to = from; }
};

template <>
struct ValueTraits<std::string> {
  static constexpr const char* kind = "string";
  static Json write(const std::string& v) { return v; }
  static void read(const Json& j, std::string& out, const ReadContext&) {
    if (!j.is_string()) throw ValueError("expected string, got " + describeJsonType(j));
    out = j.get<std::string>();
  }
  static void copy(const std::string& from, std::string& to, const CopyContext&) { to = from; }
};

// Enums by name: declare `const std::vector<std::pair<const char*, E>>& enumEntries(E)`
// in the enum's namespace.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
  enumEntries(e);
};

template <NamedEnum E>
struct ValueTraits<E> {
  static constexpr const char* kind = "enum";
  static Json write(E v) {
    for (auto& [name, value] : enumEntries(E{})) {
      if (value == v) return name;
    }
    return static_cast<long long>(v);
  }
  static void read(const Json& j, E& out, const ReadContext&) {
    std::string names;
    for (auto& [name, value] : enumEntries(E{})) {
      if (j.is_string() && j.get<std::string>() == name) {
        out = value;
        return;
      }
      names += names.empty() ? name : std::string(", ") + name;
    }
    throw ValueError("expected one of " + names + ", got " + describeJson(j));
  }
  static void copy(E from, E& to, const CopyContext&) { to = from; }
};

namespace detail {
// Writes `out` only once every element has been read, so a bad value changes nothing.
template <int N>
void readFloats(const Json& j, float* out, int minimum = N) {
  if (!j.is_array() || static_cast<int>(j.size()) < minimum || static_cast<int>(j.size()) > N) {
    std::string count = std::to_string(N);
    if (minimum != N) count = std::to_string(minimum) + " or " + count;
    throw ValueError("expected an array of " + count + " numbers, got " + describeJson(j));
  }
  float values[N];
  for (std::size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) throw ValueError("expected numbers, got " + describeJson(j));
    values[i] = checkedFloat<float>(j[i]);
  }
  std::copy(values, values + j.size(), out);
}
}  // namespace detail

template <int N, glm::qualifier Q>
struct ValueTraits<glm::vec<N, float, Q>> {
  using V = glm::vec<N, float, Q>;
  static constexpr const char* kind = "vector";
  static Json write(const V& v) {
    Json a = Json::array();
    for (int i = 0; i < N; ++i) a.push_back(v[i]);
    return a;
  }
  static void read(const Json& j, V& out, const ReadContext&) { detail::readFloats<N>(j, &out[0]); }
  static void copy(const V& from, V& to, const CopyContext&) { to = from; }
};

template <int N, glm::qualifier Q>
struct ValueTraits<glm::vec<N, int, Q>> {
  using V = glm::vec<N, int, Q>;
  static constexpr const char* kind = "integer vector";
  static Json write(const V& v) {
    Json a = Json::array();
    for (int i = 0; i < N; ++i) a.push_back(v[i]);
    return a;
  }
  static void read(const Json& j, V& out, const ReadContext& c) {
    if (!j.is_array() || j.size() != N) {
      throw ValueError("expected an array of " + std::to_string(N) + " integers, got " +
                       describeJson(j));
    }
    V values;
    for (int i = 0; i < N; ++i) {
      ValueTraits<int>::read(j[static_cast<std::size_t>(i)], values[i], c);
    }
    out = values;
  }
  static void copy(const V& from, V& to, const CopyContext&) { to = from; }
};

// [r, g, b] or [r, g, b, a], components in [0, 1].
template <>
struct ValueTraits<Color> {
  static constexpr const char* kind = "colour";
  static Json write(const Color& c) { return Json::array({c.r, c.g, c.b, c.a}); }
  static void read(const Json& j, Color& out, const ReadContext&) {
    float v[4] = {1, 1, 1, 1};
    detail::readFloats<4>(j, v, 3);
    out = {v[0], v[1], v[2], v[3]};
  }
  static void copy(const Color& from, Color& to, const CopyContext&) { to = from; }
};

// [x, y, width, height], as a vector of four.
template <>
struct ValueTraits<Rect> {
  static constexpr const char* kind = "rectangle";
  static Json write(const Rect& r) { return Json::array({r.x, r.y, r.width, r.height}); }
  static void read(const Json& j, Rect& out, const ReadContext&) {
    float v[4];
    detail::readFloats<4>(j, v);
    out = {v[0], v[1], v[2], v[3]};
  }
  static void copy(const Rect& from, Rect& to, const CopyContext&) { to = from; }
};

// Rotations: Euler degrees [x, y, z] (the engine's convention, see Rotation.h)
// or a quaternion [x, y, z, w], normalised; written back as Euler degrees.
template <>
struct ValueTraits<glm::quat> {
  static constexpr const char* kind = "rotation";
  static Json write(const glm::quat& q);
  static void read(const Json& j, glm::quat& out, const ReadContext&);
  static void copy(const glm::quat& from, glm::quat& to, const CopyContext&) { to = from; }
};

template <class T>
struct ValueTraits<std::vector<T>> {
  static constexpr const char* kind = "array";
  static Json write(const std::vector<T>& v) {
    Json a = Json::array();
    for (auto& e : v) a.push_back(ValueTraits<T>::write(e));
    return a;
  }
  static void read(const Json& j, std::vector<T>& out, const ReadContext& c) {
    if (!j.is_array()) throw ValueError("expected an array, got " + describeJsonType(j));
    std::vector<T> values(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
      try {
        ValueTraits<T>::read(j[i], values[i], c);
      } catch (const ValueError& e) {
        throw ValueError("[" + std::to_string(i) + "]: " + e.what());
      }
    }
    out = std::move(values);
  }
  static void copy(const std::vector<T>& from, std::vector<T>& to, const CopyContext& c) {
    to.resize(from.size());
    for (std::size_t i = 0; i < from.size(); ++i) ValueTraits<T>::copy(from[i], to[i], c);
  }
};

// References: "Canvas/Panel" for an object, "Canvas/Panel#TypeName" for a
// component (a bare object path takes its first component of the field's type).
template <>
struct ValueTraits<Ref<SceneObject>> {
  static constexpr const char* kind = "object reference";
  static Json write(const Ref<SceneObject>& v);
  static void read(const Json& j, Ref<SceneObject>& out, const ReadContext& c);
  static void copy(const Ref<SceneObject>& from, Ref<SceneObject>& to, const CopyContext& c);
};

template <class T>
struct ValueTraits<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  static constexpr const char* kind = "component reference";
  static Json write(const Ref<T>& v) { return v ? Json(componentPath(*v)) : Json(nullptr); }
  static void read(const Json& j, Ref<T>& out, const ReadContext& c) {
    if (j.is_null()) {
      out = nullptr;
      return;
    }
    if (!j.is_string()) throw ValueError("expected a path, got " + describeJsonType(j));
    Component* found = findComponentByPath(c, j.get<std::string>(), [](Component& x) {
      if constexpr (std::is_same_v<T, Component>)
        return true;  // a cast here only draws a warning
      else
        return dynamic_cast<T*>(&x) != nullptr;
    });
    out = dynamic_cast<T*>(found);
  }
  static void copy(const Ref<T>& from, Ref<T>& to, const CopyContext& c) {
    auto it = from ? c.components.find(from.get()) : c.components.end();
    to = it != c.components.end() ? dynamic_cast<T*>(it->second) : from.get();
  }
};

// Assets by path (loaded through the asset library); null for none.
template <class T>
struct ValueTraits<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<Asset, T>>> {
  static constexpr const char* kind = "asset";
  static Json write(const std::shared_ptr<T>& v) { return v ? Json(v->describe()) : Json(nullptr); }
  static void read(const Json& j, std::shared_ptr<T>& out, const ReadContext& c);
  static void copy(const std::shared_ptr<T>& from, std::shared_ptr<T>& to, const CopyContext&) {
    to = from;
  }
};

}  // namespace zindelo

#include "platform/core/AssetLibrary.h"

namespace zindelo {
template <class T>
void ValueTraits<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<Asset, T>>>::read(
    const Json& j, std::shared_ptr<T>& out, const ReadContext& c) {
  if (j.is_null()) {
    out = nullptr;
    return;
  }
  if (!j.is_string()) throw ValueError("expected an asset path, got " + describeJsonType(j));
  if (!c.assets) throw ValueError("assets cannot be loaded here");
  const std::string& name = j.get_ref<const std::string&>();
  auto loaded = c.assets->tryLoad<T>(name);
  if (!loaded && c.leavesOutFailedAssets && !c.assets->isLoading<T>(name)) {
    out = nullptr;
    return;
  }
  if (!loaded) throw ValueError(loaded.error());
  out = std::move(loaded).value();
}
}  // namespace zindelo
