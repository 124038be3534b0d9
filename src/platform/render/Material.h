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
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"

namespace zindelo {

class Material : public Asset {
 public:
  explicit Material(std::shared_ptr<Shader> shader, std::string name = {});
  std::shared_ptr<Material> clone() const;

  const std::shared_ptr<Shader>& shader() const { return shader_; }
  void setShader(std::shared_ptr<Shader> shader) { shader_ = std::move(shader); }
  const std::shared_ptr<Texture>& mainTexture() const { return mainTexture_; }
  void setMainTexture(std::shared_ptr<Texture> texture) { mainTexture_ = std::move(texture); }
  const Color& color() const { return color_; }
  void setColor(const Color& color) { color_ = color; }

  void setFloat(const std::string& name, float value) { floats_[name] = value; }
  float getFloat(const std::string& name, float fallback = 0) const;
  void setVector(const std::string& name, const glm::vec4& value) { vectors_[name] = value; }
  glm::vec4 getVector(const std::string& name, const glm::vec4& fallback = glm::vec4(0)) const;
  void setTexture(const std::string& name, std::shared_ptr<Texture> texture);
  std::shared_ptr<Texture> getTexture(const std::string& name) const;

  // The shader's choice unless the material says otherwise.
  bool transparent() const;
  void setTransparent(bool transparent) { transparentOverride_ = transparent; }

  // Makes the shader current and sets every uniform; `missing` stands in for
  // absent textures. False when it cannot draw.
  bool bind(const float* mvp, const float* model, float time, Texture& missing);

  nlohmann::ordered_json describe() const override;

 private:
  std::shared_ptr<Shader> shader_;
  std::shared_ptr<Texture> mainTexture_;
  Color color_;
  std::map<std::string, float> floats_;
  std::map<std::string, glm::vec4> vectors_;
  std::map<std::string, std::shared_ptr<Texture>> textures_;
  std::optional<bool> transparentOverride_;
};

}  // namespace zindelo
