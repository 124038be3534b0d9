// Scene files, read into scene objects against an empty asset root: every
// asset a scene names is missing, so only the file's own text is exercised.
#include "fuzz/FuzzTarget.h"
#include "platform/core/AssetLibrary.h"
#include "platform/core/SceneFile.h"
#include "platform/core/SceneObject.h"

ZINDELO_FUZZ_TARGET(SceneFile) {
  static zindelo::fuzz::Scratch scratch("scene");
  zindelo::AssetLibrary assets(scratch.fresh());
  (void)zindelo::SceneFile::parse(std::string(zindelo::fuzz::text(bytes)), "fuzz.json", assets);
}
