/*
 * Builds scene object trees from a JSON document in two passes. The first walks "objects" depth
 * first, creating objects and components and queueing each component's "fields"; the second
 * applies the queue once the trees are complete, so a reference can point at an object that comes
 * later in the file. Problems are collected while reading goes on, so one load can report several,
 * and a single one is enough to drop the built trees. Loading from a file and parsing from text
 * differ only in how they obtain the document.
 */
#include "platform/core/SceneFile.h"

#include <set>

#include "platform/core/Component.h"
#include "platform/core/Json.h"
#include "platform/core/JsonDescription.h"
#include "platform/core/JsonFile.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"

namespace zindelo {

namespace {

// Stands in for a malformed list, so the loops below iterate the document itself.
const Json& emptyList() {
  static const Json empty = Json::array();
  return empty;
}

// Borrows everything but `where`: the component belongs to the object tree being built, and
// `fields` points into the JSON document, so both must stay alive and in place until readFields
// has run.
struct PendingComponent {
  Component* component;
  const ComponentType* type;
  const Json* fields;
  std::string where;  // object path, for errors
};

// Good for one document: the queue and the errors pile up in members and are not reset between
// reads.
class Reader {
 public:
  Reader(std::string label, AssetLibrary& assets) : label_(std::move(label)), assets_(assets) {}

  SceneFileResult read(const Json& document) {
    SceneFileResult result;
    if (!document.is_object() || !document.contains("objects") || !document["objects"].is_array()) {
      error("", "", "expected an object with an \"objects\" array");
    } else {
      checkKeys(document, {"objects"}, "");
      for (auto& object : document["objects"]) {
        if (auto built = buildObject(object, "")) result.roots.push_back(std::move(built));
      }
      // Must follow the loop above: the queue is complete and path lookups see all top-level
      // objects only now.
      readFields(result.roots);
    }
    // Moved before the check below, because ok() looks at result.errors; the other way round, a
    // failed file would keep its objects.
    result.errors = std::move(errors_);
    if (!result.ok()) result.roots.clear();
    return result;
  }

  // Empty parts drop out with their colon: label "a.json", where "Canvas/Panel", field "tag" gives
  // "a.json: Canvas/Panel: tag: reason"; with both empty it is "a.json: reason".
  void error(const std::string& where, const std::string& field, const std::string& reason) {
    std::string text = label_ + ": " + (where.empty() ? "" : where + ": ");
    text += (field.empty() ? "" : field + ": ") + reason;
    errors_.push_back(std::move(text));
  }

 private:
  void checkKeys(const Json& object, const std::set<std::string>& allowed,
                 const std::string& where) {
    for (auto& [key, value] : object.items()) {
      if (!allowed.count(key)) error(where, key, "unknown key");
    }
  }

  // An absent key is no error and leaves `out` at the caller's default. `field` replaces the key
  // in the error text when the key alone would be ambiguous, as with "enabled" on one of several
  // components.
  template <class T>
  void readValue(const Json& object, const char* key, T& out, const std::string& where,
                 const std::string& field = {}) {
    if (!object.contains(key)) return;
    try {
      ValueTraits<T>::read(object[key], out, context_);
    } catch (const ValueError& e) {
      error(where, field.empty() ? key : field, e.what());
    }
  }

  std::unique_ptr<SceneObject> buildObject(const Json& json, const std::string& parentPath) {
    if (!json.is_object()) {
      error(parentPath, "", "expected a scene object, got " + describeJsonType(json));
      return nullptr;
    }
    std::string name = "SceneObject";
    readValue(json, "name", name, parentPath);
    // The name has to be read first, since it forms the path, so an error in the name itself is
    // reported under the parent. Under "Canvas", a child "Panel" gets "Canvas/Panel".
    std::string where = parentPath.empty() ? name : parentPath + "/" + name;
    checkKeys(json,
              {"name", "tag", "active", "position", "euler", "scale", "components", "children"},
              where);

    auto object = std::make_unique<SceneObject>(name);
    // Seeded from the new object, so setTag below writes the same tag back when the file gives
    // none.
    std::string tag = object->tag();
    bool active = true;
    glm::vec3 position{0}, euler{0}, scale{1};
    readValue(json, "tag", tag, where);
    readValue(json, "active", active, where);
    readValue(json, "position", position, where);
    readValue(json, "euler", euler, where);
    readValue(json, "scale", scale, where);
    object->setTag(tag);
    object->setActive(active);
    object->transform().setLocalPosition(position);
    object->transform().setLocalEulerAngles(euler);
    object->transform().setLocalScale(scale);

    if (json.contains("components")) {
      if (!json["components"].is_array()) error(where, "components", "expected an array");
      std::size_t index = 0;
      // Not `: Json::array()`: that would loop over a copy, and pending fields point into it.
      const Json& components = json["components"].is_array() ? json["components"] : emptyList();
      for (auto& c : components) {
        // The index advances for rejected entries too, so "components[2]" is the third entry as
        // written in the file.
        buildComponent(c, *object, where, "components[" + std::to_string(index++) + "]");
      }
    }
    if (json.contains("children")) {
      if (!json["children"].is_array()) error(where, "children", "expected an array");
      const Json& children = json["children"].is_array() ? json["children"] : emptyList();
      for (auto& child : children) {
        if (auto built = buildObject(child, where)) object->adoptChild(std::move(built));
      }
    }
    return object;
  }

  void buildComponent(const Json& json, SceneObject& object, const std::string& where,
                      const std::string& slot) {
    if (!json.is_object() || !json.contains("type") || !json["type"].is_string()) {
      error(where, slot, "expected a component with a \"type\"");
      return;
    }
    std::string typeName = json["type"].get<std::string>();
    checkKeys(json, {"type", "enabled", "fields"}, where + ": " + typeName);
    const ComponentType* type = Registry::instance().find(typeName);
    if (!type) {
      error(where, slot, "unknown component type " + quotedName(typeName));
      return;
    }
    bool enabled = true;
    readValue(json, "enabled", enabled, where, typeName + ".enabled");
    Component& component = object.addComponent(type->create());
    component.setEnabled(enabled);
    if (json.contains("fields")) {
      if (!json["fields"].is_object()) {
        error(where, typeName + ".fields", "expected an object");
        return;
      }
      // The address of the element inside the document, not of a copy.
      pending_.push_back({&component, type, &json["fields"], where});
    }
  }

  // References need every object of the file, so fields are read last;
  // plain fields first, then properties, each in registration order.
  void readFields(const std::vector<std::unique_ptr<SceneObject>>& roots) {
    // The first segment matches top-level objects only; for "Canvas/Panel/Icon", the root "Canvas"
    // is asked for "Panel/Icon". If roots share a name, a bare name gives the first, while a
    // longer path moves on to the next when the child isn't found. The lambda refers to `roots`,
    // so it must not be called once that vector is gone.
    context_.findObject = [&roots](std::string_view path) -> SceneObject* {
      auto slash = path.find('/');
      std::string_view top = path.substr(0, slash);
      for (auto& root : roots) {
        if (root->name() != top) continue;
        if (slash == std::string_view::npos) return root.get();
        if (auto* found = root->findChild(path.substr(slash + 1))) return found;
      }
      return nullptr;
    };
    for (auto& p : pending_) {
      // Gathers names matched in either list. Read-only properties are entered before they are
      // refused, so they don't get a second "no such field" error below.
      std::set<std::string> known;
      auto apply = [&](const std::vector<FieldInfo>& infos) {
        for (auto& info : infos) {
          if (!p.fields->contains(info.name)) continue;
          known.insert(info.name);
          if (!info.read) {
            error(p.where, p.type->name + "." + info.name, "read-only property");
            continue;
          }
          try {
            info.read(*p.component, (*p.fields)[info.name], context_);
          } catch (const ValueError& e) {
            error(p.where, p.type->name + "." + info.name, e.what());
          }
        }
      };
      apply(p.type->fields);
      apply(p.type->properties);
      for (auto& [key, value] : p.fields->items()) {
        if (!known.count(key)) error(p.where, p.type->name + "." + key, "no such field");
      }
    }
  }

  std::string label_;
  AssetLibrary& assets_;
  // Takes the address through assets_, which must therefore stay declared above it. The empty
  // first member is the object lookup, set in readFields; values read while building objects have
  // no lookup yet.
  ReadContext context_{nullptr, &assets_, true};
  std::vector<PendingComponent> pending_;
  std::vector<std::string> errors_;
};

// The document's nesting is bounded (JsonFile::kMaxDepth), which bounds
// buildObject's recursion through "children".
SceneFileResult readDocument(Result<Json> document, const std::string& label,
                             AssetLibrary& assets) {
  // The reader's own error is passed on as it is, without the label in front. On success the
  // by-value `document` keeps the JSON alive for the queued field pointers until read returns.
  if (!document) {
    SceneFileResult result;
    result.errors.push_back(document.error());
    return result;
  }
  return Reader(label, assets).read(*document);
}

}  // namespace

// The newline goes before each error but the first, so there is none at the end, and no errors
// give an empty string.
std::string SceneFileResult::errorText() const {
  std::string text;
  for (auto& e : errors) text += (text.empty() ? "" : "\n") + e;
  return text;
}

SceneFileResult SceneFile::load(const std::filesystem::path& file, AssetLibrary& assets) {
  return readDocument(JsonFile::read(file), file.string(), assets);
}

SceneFileResult SceneFile::parse(const std::string& text, const std::string& label,
                                 AssetLibrary& assets) {
  return readDocument(JsonFile::parse(text, label), label, assets);
}

}  // namespace zindelo
