/*
 * Reads, writes and copies rotations and scene object references, and holds the path lookup that
 * component references share. A reference goes from its JSON string through the context's
 * findObject to an object and, for components, on to one of that object's components. A value that
 * does not fit ends in a ValueError, thrown before the output is assigned.
 */
#include "platform/core/ValueTraits.h"

#include "platform/core/Component.h"
#include "platform/core/JsonDescription.h"
#include "platform/core/Registry.h"
#include "platform/core/Rotation.h"
#include "platform/core/SceneObject.h"

namespace zindelo {

std::string describeJsonType(const Json& value) {
  if (value.is_string()) return "the string " + describeJson(value);
  if (value.is_array()) return "an array";
  if (value.is_object()) return "an object";
  return describeJson(value);
}

std::string componentPath(const Component& component) {
  return component.sceneObject().path() + "#" + component.typeName();
}

Json ValueTraits<glm::quat>::write(const glm::quat& q) {
  return ValueTraits<glm::vec3>::write(eulerFromQuat(q));
}

void ValueTraits<glm::quat>::read(const Json& j, glm::quat& out, const ReadContext&) {
  float v[4] = {0, 0, 0, 0};
  detail::readFloats<4>(j, v, 3);
  if (j.size() == 3) {
    out = quatFromEuler({v[0], v[1], v[2]});
    return;
  }
  // The constructor takes w first while the file has it last: [0, 0, 0, 2] gives w = 2 and length
  // 2, stored as w = 1.
  glm::quat q(v[3], v[0], v[1], v[2]);
  // A zero quaternion has no direction to normalise to.
  float length = glm::length(q);
  // Negated so that NaN fails too; the second test catches components whose squares overflow to
  // infinity.
  if (!(length > 1e-6f) || !std::isfinite(length))
    throw ValueError("expected a quaternion of non-zero length, got " + describeJson(j));
  out = q / length;
}

namespace {
SceneObject& objectAt(const ReadContext& context, std::string_view path) {
  SceneObject* object = context.findObject ? context.findObject(path) : nullptr;
  if (!object) throw ValueError("no scene object at " + quotedName(path));
  return *object;
}
}  // namespace

Component* findComponentByPath(const ReadContext& context, std::string_view path,
                               const std::function<bool(Component&)>& fits) {
  // Without a '#', substr keeps the whole path; a path ending in '#' has an empty type name and
  // counts as bare too.
  auto hash = path.find('#');
  SceneObject& object = objectAt(context, path.substr(0, hash));
  std::string typeName = hash == std::string_view::npos ? "" : std::string(path.substr(hash + 1));
  for (auto& c : object.components()) {
    if (typeName.empty()) {
      if (fits(*c)) return c.get();
      continue;
    }
    if (c->typeName() != typeName) continue;
    // The first component of that type name decides; a later one with the same name is not tried.
    if (!fits(*c)) {
      throw ValueError("component " + quotedName(path) + " is not of the field's type");
    }
    return c.get();
  }
  throw ValueError(typeName.empty() ? "no fitting component on " + quotedName(object.path())
                                    : "no component " + quotedName(typeName) + " on " +
                                          quotedName(object.path()));
}

Json ValueTraits<Ref<SceneObject>>::write(const Ref<SceneObject>& v) {
  return v ? Json(v->path()) : Json(nullptr);
}

void ValueTraits<Ref<SceneObject>>::read(const Json& j, Ref<SceneObject>& out,
                                         const ReadContext& c) {
  if (j.is_null()) {
    out = nullptr;
    return;
  }
  if (!j.is_string()) throw ValueError("expected a path, got " + describeJsonType(j));
  out = &objectAt(c, j.get<std::string>());
}

void ValueTraits<Ref<SceneObject>>::copy(const Ref<SceneObject>& from, Ref<SceneObject>& to,
                                         const CopyContext& c) {
  // A target inside the copied tree is swapped for its copy; one outside it, or null, stays as it
  // is.
  auto it = from ? c.objects.find(from.get()) : c.objects.end();
  to = it != c.objects.end() ? it->second : from.get();
}

}  // namespace zindelo
