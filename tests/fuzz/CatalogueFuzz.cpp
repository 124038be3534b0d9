// The sliced-texture catalogue: Resources/MeshSpriteCatalogue.json.
#include "fuzz/AssetFuzz.h"
#include "meshsprite/MeshSpriteMaker.h"

ZINDELO_FUZZ_TARGET(Catalogue) {
  // Static, so one folder serves every input of the process; loadAsset empties it before writing
  // the next file.
  static zindelo::fuzz::Scratch scratch("catalogue");
  zindelo::fuzz::loadAsset<zindelo::MeshSpriteMaker>(scratch, "Resources/MeshSpriteCatalogue",
                                                     bytes);
}
