/*
 * Builds a JSON snapshot of the running engine by walking down from the scene to its objects,
 * their components and the registered fields of each. Each level is made by its own describe()
 * overload, which can also be called alone for one object or component. Values are read at the
 * moment of the call, and the result holds no link back to the engine.
 */
#include "platform/host/Inspector.h"

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"

namespace zindelo {

namespace {
Json vec3(const glm::vec3& v) {
  return ValueTraits<glm::vec3>::write(v);
}
}  // namespace

Json Inspector::dump(Engine& engine) {
  Json out;
  out["frame"] = engine.time().frame;
  out["time"] = engine.time().time;
  out["screen"] = {engine.screenSize().x, engine.screenSize().y};
  out["scene"] = engine.scene().name();
  Json objects = Json::array();
  // Objects go into one flat list, not nested under their parents; the path in each entry tells
  // where it belongs.
  engine.scene().forEachObject([&](SceneObject& o) { objects.push_back(describe(o)); });
  out["objects"] = std::move(objects);
  Json log = Json::array();
  for (auto& line : Log::lines())
    log.push_back({{"level", toString(line.level)}, {"text", line.text}});
  out["log"] = std::move(log);
  return out;
}

Json Inspector::describe(const SceneObject& object) {
  const Transform& t = object.transform();
  Json out;
  out["path"] = object.path();
  out["name"] = object.name();
  out["tag"] = object.tag();
  // Both flags are written because they can differ: an object switched on itself is still inactive
  // under an inactive parent.
  out["active"] = object.activeSelf();
  out["activeInHierarchy"] = object.activeInHierarchy();
  out["localPosition"] = vec3(t.localPosition());
  out["position"] = vec3(t.position());
  out["localEulerAngles"] = vec3(t.localEulerAngles());
  out["localScale"] = vec3(t.localScale());
  Json components = Json::array();
  for (auto& c : object.components()) components.push_back(describe(*c));
  out["components"] = std::move(components);
  return out;
}

Json Inspector::describe(const Component& component) {
  Json out;
  out["type"] = component.typeName();
  out["enabled"] = component.enabled();
  const ComponentType* type = Registry::instance().typeOf(component);
  // A component whose type is not registered still appears, with its type name and enabled flag
  // only.
  if (!type) return out;
  Json fields = Json::object();
  for (auto& f : type->fields) fields[f.name] = f.write(component);
  out["fields"] = std::move(fields);
  // For a registered type "fields" is present even when empty, while "properties" is left out if
  // there are none, so readers must check for that key.
  if (!type->properties.empty()) {
    Json properties = Json::object();
    for (auto& p : type->properties) properties[p.name] = p.write(component);
    out["properties"] = std::move(properties);
  }
  return out;
}

}  // namespace zindelo
