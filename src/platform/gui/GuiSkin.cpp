/*
 * Loads skins from JSON and describes them as JSON. A loader registered during static
 * initialisation finds the file through the asset library, parses it and reads each key present
 * over the skin's defaults. The first bad key fails the whole load, so a half-read skin is never
 * returned.
 */
#include "platform/gui/GuiSkin.h"

#include "platform/core/AssetLibrary.h"
#include "platform/core/Json.h"
#include "platform/core/JsonDescription.h"
#include "platform/core/JsonFile.h"
#include "platform/core/ValueTraits.h"

namespace zindelo {

namespace {

Result<std::shared_ptr<GuiSkin>> readSkin(AssetLibrary& library, const std::string& name) {
  auto file = library.resolve(name, ".json");
  if (!file)
    return Failure{"skin " + quotedName(name) + " not found under " + library.root().string()};
  auto parsed = JsonFile::read(*file);
  if (!parsed) return Failure{parsed.error()};
  const Json& j = *parsed;
  std::string where = file->string() + ": ";
  try {
    if (!j.is_object()) throw ValueError("expected an object, got " + describeJsonType(j));
    auto skin = std::make_shared<GuiSkin>(name);
    ReadContext context{nullptr, &library};
    for (auto& [key, value] : j.items()) {
      try {
        if (key == "font") {
          ValueTraits<std::string>::read(value, skin->font, context);
        } else if (key == "fontSize") {
          ValueTraits<float>::read(value, skin->fontSize, context);
          // Negated so that NaN, which compares false, is refused along with 0 and below.
          if (!(skin->fontSize > 0))
            throw ValueError("expected a size above 0, got " + describeJson(value));
        } else if (key == "textColor") {
          ValueTraits<Color>::read(value, skin->textColor, context);
        } else if (key == "backgroundColor") {
          ValueTraits<Color>::read(value, skin->backgroundColor, context);
        } else {
          throw ValueError("unknown key");
        }
      } catch (const ValueError& e) {
        // Names the key here; the outer handler puts the file in front, giving "FILE: fontSize:
        // expected a size above 0, ...".
        throw ValueError(key + ": " + e.what());
      }
    }
    return skin;
  } catch (const Json::exception& e) {
    return Failure{where + e.what()};
  } catch (const ValueError& e) {
    return Failure{where + e.what()};
  }
}

// The bool exists only so that its initialiser runs the registration.
const bool registered = [] {
  AssetLibrary::registerLoader<GuiSkin>(readSkin);
  return true;
}();

}  // namespace

std::shared_ptr<const GuiSkin> GuiSkin::standard() {
  // Built on the first call and shared by all later ones.
  static const auto skin = std::make_shared<const GuiSkin>("standard");
  return skin;
}

// Writes "name" besides the four keys readSkin accepts, so readSkin would refuse this output as a
// skin file.
nlohmann::ordered_json GuiSkin::describe() const {
  return {{"name", name()},
          {"font", font},
          {"fontSize", fontSize},
          {"textColor", ValueTraits<Color>::write(textColor)},
          {"backgroundColor", ValueTraits<Color>::write(backgroundColor)}};
}

}  // namespace zindelo
