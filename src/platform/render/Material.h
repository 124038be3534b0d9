#pragma once
// How a mesh is drawn: a shader, its main texture and colour, and named
// parameters. Materials are shared; a renderer makes its own copy when one
// object's material is changed (see MeshRenderer::material()).
// Files: assets/materials/NAME.json (docs/FORMATS.md).

#include <map>
#include <memory>
#include <optional>
#include <string>

#include <glm/vec4.hpp>

#include "platform/core/Asset.h"
#include "platform/core/Color.h"
#include "platform/render/ContentVersion.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"

namespace zindelo {

class Material : public Asset {
 public:
  explicit Material(std::shared_ptr<Shader> shader, std::string name = {});
  std::shared_ptr<Material> clone() const;

  const std::shared_ptr<Shader>& shader() const { return shader_; }
  void setShader(std::shared_ptr<Shader> shader);
  const std::shared_ptr<Texture>& mainTexture() const { return mainTexture_; }
  void setMainTexture(std::shared_ptr<Texture> texture);
  const Color& color() const { return color_; }
  void setColor(const Color& color);

  void setFloat(const std::string& name, float value);
  float getFloat(const std::string& name, float fallback = 0) const;
  void setVector(const std::string& name, const glm::vec4& value);
  glm::vec4 getVector(const std::string& name, const glm::vec4& fallback = glm::vec4(0)) const;
  void setTexture(const std::string& name, std::shared_ptr<Texture> texture);
  std::shared_ptr<Texture> getTexture(const std::string& name) const;
  // The main texture, then the named ones (null where unset), as bind() binds them.
  template <class F>
  void forEachTexture(F f) const {
    f(mainTexture_.get());
    for (auto& [name, texture] : textures_) f(texture.get());
  }

  // Scale (xy) and offset (zw) of the main texture's UVs where the material is drawn, so an
  // object can show part of its picture. An effect baked at its texture's size is evaluated
  // over the whole picture, and the baked picture is drawn through this.
  const glm::vec4& mainTextureTransform() const { return mainTextureTransform_; }
  void setMainTextureTransform(const glm::vec4& transform);
  inline static const glm::vec4 kWholeTexture{1, 1, 0, 0};

  // The shader's choice unless the material says otherwise.
  bool transparent() const;
  void setTransparent(bool transparent);
  // Evaluated once per picture of the main texture, at its size, and drawn as that picture:
  // for effects that depend on the picture alone, not on where or how large it is drawn.
  bool bakeAtTextureSize() const { return bakeAtTextureSize_; }
  void setBakeAtTextureSize(bool bake);
  // Changes whenever a value above does (not when a texture's pixels do: see Texture::version).
  std::uint64_t version() const { return version_.value(); }

  // Makes the shader current and sets every uniform, the main texture's UVs transformed by
  // `mainTextureTransform` (scale xy, offset zw); `missing` stands in for absent textures.
  // False when it cannot draw.
  bool bind(const float* mvp, const float* model, float time, Texture& missing,
            const glm::vec4& mainTextureTransform);

  nlohmann::ordered_json describe() const override;

 private:
  // Setting a value it already holds is no change: a frame that sets the same texture
  // again (the live feed does, every frame) need not be drawn again.
  template <class T>
  void change(T& field, T value) {
    if (field == value) return;
    field = std::move(value);
    version_.bump();
  }
  template <class Map, class T>
  void changeEntry(Map& map, const std::string& name, T value) {
    auto it = map.find(name);
    if (it != map.end() && it->second == value) return;
    map.insert_or_assign(name, std::move(value));
    version_.bump();
  }

  std::shared_ptr<Shader> shader_;
  std::shared_ptr<Texture> mainTexture_;
  Color color_;
  glm::vec4 mainTextureTransform_ = kWholeTexture;
  std::map<std::string, float> floats_;
  std::map<std::string, glm::vec4> vectors_;
  std::map<std::string, std::shared_ptr<Texture>> textures_;
  std::optional<bool> transparentOverride_;
  bool bakeAtTextureSize_ = false;
  ContentVersion version_;
};

}  // namespace zindelo
