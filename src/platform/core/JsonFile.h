#pragma once
// Reads JSON that comes from outside the program: scenes, templates, scripts,
// materials, skins and the mesh sprite catalogue. Whatever the text holds,
// reading it ends in a value or in a reason that begins with the file's
// name; nothing throws, and nothing recurses with the text's nesting.
//
// Refused, with the same "FILE: not valid JSON: ..." reason as a syntax error:
//   - a number beyond a double's range (1e400);
//   - arrays and objects nested deeper than kMaxDepth levels.
// A new loader that reads through here gets both checks.

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/core/Json.h"
#include "platform/core/Result.h"

namespace zindelo {

class JsonFile {
 public:
  // The deepest nesting of arrays and objects a file may have ([[1]] is 2
  // levels). Bounded nesting lets readers walk a document recursively (scene
  // children, field values, error messages). A scene object costs two levels
  // (itself and its "children" array) below the file's two, so this leaves
  // room for 49 generations of objects with their field values; the deepest
  // scene shipped nests 17 levels.
  static constexpr int kMaxDepth = 100;

  // The file's text, parsed; "FILE: cannot be read" or "FILE: not valid JSON: ..." when not.
  static Result<Json> read(const std::filesystem::path& file);
  // `label` (a file name) begins every reason.
  static Result<Json> parse(std::string_view text, const std::string& label);
};

}  // namespace zindelo
