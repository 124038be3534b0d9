#pragma once
// A GLSL ES 3.00 program from one file, assets/shaders/NAME.glsl. A file
// with both stages puts the vertex stage under "#ifdef VERTEX" and the
// fragment stage under "#ifdef FRAGMENT"; a file without "#ifdef VERTEX" is
// a fragment stage alone and gets the standard vertex stage, which passes
// v_uv and v_color on. "#pragma transparent" in the file makes everything
// drawn with it blend, ordered far to near.
//
// Inputs every shader may use: attributes a_position (0), a_uv (1),
// a_normal (2), a_color (3); uniforms u_mvp, u_model, u_mainTex, u_color,
// u_texelSize (1 / main texture size, in x and y) and u_time.

#include <map>
#include <memory>
#include <string>

#include "platform/core/Asset.h"

namespace zindelo {

class GlProgram;

class Shader : public Asset {
 public:
  Shader(std::string name, std::string source);
  ~Shader() override;

  const std::string& source() const { return source_; }
  bool transparent() const { return transparent_; }
  // Whether what it draws depends on u_time, so a frame's time matters to its pixels.
  bool readsTime() const { return readsTime_; }

  // Compiles on first use; a shader that fails logs its error once and draws nothing.
  bool use();
  int uniformLocation(const std::string& uniform);

 private:
  std::string source_;
  bool transparent_;
  bool readsTime_;
  bool failed_ = false;
  std::unique_ptr<GlProgram> program_;
  std::map<std::string, int> uniforms_;
};

}  // namespace zindelo
