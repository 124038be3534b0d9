/*
 * Turns a mesh sprite record into JSON and back, and duplicates it. One field list serves writing,
 * reading and the check for unknown keys, so a field added there takes part in all three. Reading
 * fills a fresh record and hands it over only after its keys and values have passed, so a failed
 * read leaves the caller's record as it was.
 */
#include "meshsprite/MeshSpriteData.h"

namespace zindelo {

namespace {

// The fields in declaration order, for reading and writing alike.
template <class Visit>
void eachField(MeshSpriteData& d, Visit&& visit) {
  visit("name", d.name);
  visit("Mode", d.Mode);
  visit("texWidth", d.texWidth);
  visit("texHeight", d.texHeight);
  visit("LeftBorder", d.LeftBorder);
  visit("RightBorder", d.RightBorder);
  visit("TopBorder", d.TopBorder);
  visit("BottomBorder", d.BottomBorder);
}

}  // namespace

Json ValueTraits<std::shared_ptr<MeshSpriteData>>::write(const std::shared_ptr<MeshSpriteData>& v) {
  if (!v) return nullptr;
  Json out = Json::object();
  // The field list takes its record by non-const reference, so writing visits a copy and the
  // shared record stays untouched.
  MeshSpriteData copy = *v;
  eachField(copy, [&out](const char* key, auto& value) {
    out[key] = ValueTraits<std::decay_t<decltype(value)>>::write(value);
  });
  return out;
}

void ValueTraits<std::shared_ptr<MeshSpriteData>>::read(const Json& j,
                                                        std::shared_ptr<MeshSpriteData>& out,
                                                        const ReadContext& c) {
  if (j.is_null()) {
    out = nullptr;
    return;
  }
  if (!j.is_object())
    throw ValueError("expected an object of mesh sprite data, got " + describeJsonType(j));
  auto data = std::make_shared<MeshSpriteData>();
  // A misspelt key would otherwise leave its field at the default unnoticed.
  for (auto& item : j.items()) {
    // Named, not a structured binding: clang 14 (the fuzz build) cannot capture one.
    const std::string& key = item.key();
    bool known = false;
    eachField(*data, [&](const char* name, auto&) { known = known || key == name; });
    if (!known) throw ValueError(key + ": no such field of mesh sprite data");
  }
  eachField(*data, [&](const char* key, auto& value) {
    // An absent key keeps the default the new record was built with, so an empty object reads as a
    // record of defaults.
    if (!j.contains(key)) return;
    try {
      ValueTraits<std::decay_t<decltype(value)>>::read(j[key], value, c);
    } catch (const ValueError& e) {
      // Puts the key in front, so the message tells which field held the bad value.
      throw ValueError(std::string(key) + ": " + e.what());
    }
  });
  out = std::move(data);
}

void ValueTraits<std::shared_ptr<MeshSpriteData>>::copy(const std::shared_ptr<MeshSpriteData>& from,
                                                        std::shared_ptr<MeshSpriteData>& to,
                                                        const CopyContext&) {
  to = from ? std::make_shared<MeshSpriteData>(*from) : nullptr;
}

}  // namespace zindelo
