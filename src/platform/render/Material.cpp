/*
 * Reads materials from JSON, holds their values and hands them to GL when something is drawn. A
 * loader registered during static initialisation turns a named file into a Material through the
 * same setters that other code uses. Those setters go through change() and changeEntry(), so the
 * version moves only when a value really differs. bind() then reads the stored values each time
 * and sends them as uniforms, so an edit shows at the next bind without any upload step here.
 */
#include "platform/render/Material.h"

#include <glm/gtc/type_ptr.hpp>

#include "platform/core/AssetLibrary.h"
#include "platform/core/Json.h"
#include "platform/core/JsonDescription.h"
#include "platform/core/JsonFile.h"
#include "platform/core/ValueTraits.h"
#include "platform/render/GlObjects.h"

namespace zindelo {

namespace {

// Works all or nothing: the Material is returned only after every key has been read, so an error
// part way drops it and gives a Failure. Keys left out keep the Material's defaults, and the order
// of keys in the file does not matter.
Result<std::shared_ptr<Material>> readMaterial(AssetLibrary& library, const std::string& name) {
  auto file = library.resolve(name, ".json");
  if (!file)
    return Failure{"material " + quotedName(name) + " not found under " + library.root().string()};
  auto parsed = JsonFile::read(*file);
  if (!parsed) return Failure{parsed.error()};
  const Json& j = *parsed;
  std::string where = file->string() + ": ";
  try {
    ReadContext context{nullptr, &library};
    std::shared_ptr<Shader> shader;
    // The one required key: at() throws when it is absent, and the catch below turns that into a
    // Failure naming the file.
    ValueTraits<std::shared_ptr<Shader>>::read(j.at("shader"), shader, context);
    auto material = std::make_shared<Material>(shader, name);
    for (auto& [key, value] : j.items()) {
      if (key == "shader") continue;
      if (key == "mainTexture") {
        std::shared_ptr<Texture> texture;
        ValueTraits<std::shared_ptr<Texture>>::read(value, texture, context);
        material->setMainTexture(texture);
      } else if (key == "color") {
        Color color;
        ValueTraits<Color>::read(value, color, context);
        material->setColor(color);
      } else if (key == "transparent") {
        bool transparent = false;
        ValueTraits<bool>::read(value, transparent, context);
        material->setTransparent(transparent);
      } else if (key == "bakeAtTextureSize") {
        bool bake = false;
        ValueTraits<bool>::read(value, bake, context);
        material->setBakeAtTextureSize(bake);
      } else if (key == "floats" && value.is_object()) {
        for (auto& [param, number] : value.items()) {
          float f = 0;
          ValueTraits<float>::read(number, f, context);
          material->setFloat(param, f);
        }
      } else if (key == "vectors" && value.is_object()) {
        for (auto& [param, vector] : value.items()) {
          glm::vec4 v{0};
          ValueTraits<glm::vec4>::read(vector, v, context);
          material->setVector(param, v);
        }
      } else if (key == "textures" && value.is_object()) {
        for (auto& [param, path] : value.items()) {
          std::shared_ptr<Texture> texture;
          ValueTraits<std::shared_ptr<Texture>>::read(path, texture, context);
          material->setTexture(param, texture);
        }
      } else {
        return Failure{where + key + ": unknown key"};
      }
    }
    return material;
  } catch (const Json::exception& e) {
    return Failure{where + e.what()};
  } catch (const ValueError& e) {
    return Failure{where + e.what()};
  }
}

const bool registered = [] {
  AssetLibrary::registerLoader<Material>(readMaterial);
  return true;
}();

}  // namespace

Material::Material(std::shared_ptr<Shader> shader, std::string name)
    : Asset(std::move(name)), shader_(std::move(shader)) {}

// Fields are copied one by one, so a new field must be added here too or instances lose it. The
// shader and textures stay shared with the source, while the maps are separate; version_ is not
// carried over.
std::shared_ptr<Material> Material::clone() const {
  auto copy = std::make_shared<Material>(shader_, name() + " (instance)");
  copy->mainTexture_ = mainTexture_;
  copy->color_ = color_;
  copy->mainTextureTransform_ = mainTextureTransform_;
  copy->floats_ = floats_;
  copy->vectors_ = vectors_;
  copy->textures_ = textures_;
  copy->transparentOverride_ = transparentOverride_;
  copy->bakeAtTextureSize_ = bakeAtTextureSize_;
  return copy;
}

void Material::setShader(std::shared_ptr<Shader> shader) {
  change(shader_, std::move(shader));
}

void Material::setMainTexture(std::shared_ptr<Texture> texture) {
  change(mainTexture_, std::move(texture));
}

void Material::setColor(const Color& color) {
  change(color_, color);
}

void Material::setMainTextureTransform(const glm::vec4& transform) {
  change(mainTextureTransform_, transform);
}

void Material::setFloat(const std::string& name, float value) {
  changeEntry(floats_, name, value);
}

void Material::setVector(const std::string& name, const glm::vec4& value) {
  changeEntry(vectors_, name, value);
}

// Wrapped so that both arguments of change() have one type. Passing false is not the same as
// leaving it unset: it keeps the material opaque even with a transparent shader.
void Material::setTransparent(bool transparent) {
  change(transparentOverride_, std::optional<bool>(transparent));
}

void Material::setBakeAtTextureSize(bool bake) {
  change(bakeAtTextureSize_, bake);
}

float Material::getFloat(const std::string& name, float fallback) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? fallback : it->second;
}

glm::vec4 Material::getVector(const std::string& name, const glm::vec4& fallback) const {
  auto it = vectors_.find(name);
  return it == vectors_.end() ? fallback : it->second;
}

// A null texture is kept as an entry, so bind() still gives that name a unit and binds `missing`
// there.
void Material::setTexture(const std::string& name, std::shared_ptr<Texture> texture) {
  changeEntry(textures_, name, std::move(texture));
}

std::shared_ptr<Texture> Material::getTexture(const std::string& name) const {
  auto it = textures_.find(name);
  return it == textures_.end() ? nullptr : it->second;
}

bool Material::transparent() const {
  return transparentOverride_.value_or(shader_ && shader_->transparent());
}

// The shader must be in use first, because glUniform calls act on the current program. The UV
// transform comes from the argument; the material's own mainTextureTransform_ is not read here.
bool Material::bind(const float* mvp, const float* model, float time, Texture& missing,
                    const glm::vec4& mainTextureTransform) {
  if (!shader_ || !shader_->use()) return false;
  Shader& s = *shader_;
  glUniformMatrix4fv(s.uniformLocation("u_mvp"), 1, GL_FALSE, mvp);
  glUniformMatrix4fv(s.uniformLocation("u_model"), 1, GL_FALSE, model);
  glUniform1f(s.uniformLocation("u_time"), time);
  glUniform4f(s.uniformLocation("u_color"), color_.r, color_.g, color_.b, color_.a);
  Texture& main = mainTexture_ ? *mainTexture_ : missing;
  main.bind(0);
  glUniform1i(s.uniformLocation("u_mainTex"), 0);
  glUniform4fv(s.uniformLocation("u_mainTexTransform"), 1, glm::value_ptr(mainTextureTransform));
  // Taken from the texture really bound, `missing` included: 512 x 256 gives 1/512 and 1/256.
  glUniform2f(s.uniformLocation("u_texelSize"), 1.0f / static_cast<float>(main.width()),
              1.0f / static_cast<float>(main.height()));
  // Sent after the built-in uniforms, so an entry named "u_time" would replace the value set
  // above.
  for (auto& [name, value] : floats_) glUniform1f(s.uniformLocation(name), value);
  for (auto& [name, value] : vectors_)
    glUniform4fv(s.uniformLocation(name), 1, glm::value_ptr(value));
  // Unit 0 holds the main texture. The map is sorted by name, so entries "a" and "b" get units 1
  // and 2.
  int unit = 1;
  for (auto& [name, texture] : textures_) {
    (texture ? *texture : missing).bind(unit);
    glUniform1i(s.uniformLocation(name), unit++);
  }
  return true;
}

nlohmann::ordered_json Material::describe() const {
  nlohmann::ordered_json out = {{"name", name()}, {"shader", shader_ ? shader_->name() : ""}};
  out["mainTexture"] = mainTexture_ ? mainTexture_->describe() : nlohmann::ordered_json(nullptr);
  out["color"] = {color_.r, color_.g, color_.b, color_.a};
  return out;
}

}  // namespace zindelo
