/*
 * Teaches the asset library to load templates: during static initialisation it registers a loader
 * that reads a scene file and keeps its single root object.
 */
#include "platform/core/Template.h"

#include "platform/core/AssetLibrary.h"
#include "platform/core/JsonDescription.h"
#include "platform/core/SceneFile.h"

namespace zindelo {

namespace {
// Template assets are named by their path under the assets root: "templates/StickerItem".
const bool registered = [] {
  AssetLibrary::registerLoader<Template>(
      [](AssetLibrary& library, const std::string& name) -> Result<std::shared_ptr<Template>> {
        auto file = library.resolve(name, ".json");
        if (!file) {
          return Failure{"template " + quotedName(name) + " not found under " +
                         library.root().string()};
        }
        SceneFileResult result = SceneFile::load(*file, library);
        // Counted only on a load without errors, so a broken file reports its own faults and not a
        // misleading count as well.
        if (result.ok() && result.roots.size() != 1) {
          result.errors.push_back(file->string() +
                                  ": a template holds exactly one top-level object");
        }
        if (!result.ok()) return Failure{result.errorText()};
        return std::make_shared<Template>(name, std::move(result.roots.front()));
      });
  // The value is never read; it exists so that the initialiser runs the registration.
  return true;
}();
}  // namespace

}  // namespace zindelo
