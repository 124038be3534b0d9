/*
 * Turns GLSL source into a linked GL program, without touching GL until something is drawn. The
 * loader registered here reads the text, the constructor scans it for what the renderer must know
 * beforehand, and use() compiles, links and binds on its first call. Both outcomes of that call
 * are kept: a program is reused, a failure makes later calls return false at once.
 * uniformLocation() asks the linked program, so call it after a successful use().
 */
#include "platform/render/Shader.h"

#include <regex>
#include <vector>

#include "platform/core/AssetLibrary.h"
#include "platform/core/JsonDescription.h"
#include "platform/core/Log.h"
#include "platform/io/FileSystem.h"
#include "platform/render/GlObjects.h"

namespace zindelo {

namespace {

// The transform picks a part of the main texture: with scale (0.5, 0.5) and offset (0.25, 0), the
// corner uv (1, 1) becomes (0.75, 0.5).
constexpr const char* kStandardVertexStage = R"(
in vec3 a_position;
in vec2 a_uv;
in vec4 a_color;
uniform mat4 u_mvp;
uniform vec4 u_mainTexTransform;  // scale xy, offset zw
out vec2 v_uv;
out vec4 v_color;
void main() {
  v_uv = a_uv * u_mainTexTransform.xy + u_mainTexTransform.zw;
  v_color = a_color;
  gl_Position = u_mvp * vec4(a_position, 1.0);
}
)";

GLuint compileStage(GLenum stage, const std::string& source, const std::string& name) {
  const char* define = stage == GL_VERTEX_SHADER ? "#define VERTEX\n" : "#define FRAGMENT\n";
  std::string text =
      std::string("#version 300 es\nprecision highp float;\n") + define + "#line 1\n" + source;
  GLuint shader = glCreateShader(stage);
  const char* sources[] = {text.c_str()};
  glShaderSource(shader, 1, sources, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    Log::error("Shader " + quotedName(name) + " (" +
               (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + ") does not compile: " + log);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

const bool registered = [] {
  AssetLibrary::registerLoader<Shader>(
      [](AssetLibrary& library, const std::string& name) -> Result<std::shared_ptr<Shader>> {
        auto file = library.resolve(name, ".glsl");
        if (!file)
          return Failure{"shader " + quotedName(name) + " not found under " +
                         library.root().string()};
        auto read = FileSystem::readAllBytes(*file);
        if (!read) return Failure{"shader " + quotedName(name) + ": " + read.error()};
        return std::make_shared<Shader>(name, std::string(read->begin(), read->end()));
      });
  return true;
}();

}  // namespace

// source_ is declared before the two flags, so the searches read the stored text. u_time must
// stand as a whole word: u_timeScale does not count, but a mention in a GLSL comment does.
Shader::Shader(std::string name, std::string source)
    : Asset(std::move(name)),
      source_(std::move(source)),
      transparent_(std::regex_search(
          source_, std::regex(R"(^\s*#pragma\s+transparent\b)", std::regex::multiline))),
      readsTime_(std::regex_search(source_, std::regex(R"(\bu_time\b)"))) {}

Shader::~Shader() = default;

bool Shader::use() {
  if (failed_) return false;
  if (!program_) {
    bool bothStages = source_.find("#ifdef VERTEX") != std::string::npos;
    GLuint vertex =
        compileStage(GL_VERTEX_SHADER, bothStages ? source_ : kStandardVertexStage, name());
    // The fragment stage gets the whole file in either case; with both stages in it, the FRAGMENT
    // define picks the part.
    GLuint fragment = vertex ? compileStage(GL_FRAGMENT_SHADER, source_, name()) : 0;
    if (!fragment) {
      if (vertex) glDeleteShader(vertex);
      failed_ = true;
      return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    const char* attributes[] = {"a_position", "a_uv", "a_normal", "a_color"};
    // Attribute bindings take effect only at linking, so they must come before glLinkProgram.
    for (GLuint i = 0; i < 4; ++i) glBindAttribLocation(program, i, attributes[i]);
    glLinkProgram(program);
    // The program keeps attached shaders alive; deleting them here lets them go with it.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
      char log[2048] = {};
      glGetProgramInfoLog(program, sizeof log, nullptr, log);
      Log::error("Shader " + quotedName(name()) + " does not link: " + log);
      glDeleteProgram(program);
      failed_ = true;
      return false;
    }
    program_ = std::make_unique<GlProgram>(program);
  }
  glUseProgram(program_->get());
  return true;
}

int Shader::uniformLocation(const std::string& uniform) {
  auto found = uniforms_.find(uniform);
  if (found != uniforms_.end()) return found->second;
  int location = program_ ? glGetUniformLocation(program_->get(), uniform.c_str()) : -1;
  // A name the program lacks is remembered as -1, which glUniform calls ignore.
  uniforms_[uniform] = location;
  return location;
}

}  // namespace zindelo
