#pragma once
// Reads scene and template files (JSON, described in docs/FORMATS.md). A bad
// file yields errors naming the file, the object path and the field, and no
// objects at all: a file loads whole or not.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace zindelo {

class AssetLibrary;
class SceneObject;

struct SceneFileResult {
  std::vector<std::unique_ptr<SceneObject>> roots;
  std::vector<std::string> errors;
  bool ok() const { return errors.empty(); }
  std::string errorText() const;  // one error per line
};

class SceneFile {
 public:
  static SceneFileResult load(const std::filesystem::path& file, AssetLibrary& assets);
  // `label` names the source in error texts.
  static SceneFileResult parse(const std::string& text, const std::string& label,
                               AssetLibrary& assets);
};

}  // namespace zindelo
