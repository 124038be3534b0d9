// Materials: shader, textures, colour and parameters.
#include "fuzz/AssetFuzz.h"
#include "platform/render/Material.h"

ZINDELO_FUZZ_TARGET(Material) {
  static zindelo::fuzz::Scratch scratch("material");
  zindelo::fuzz::loadAsset<zindelo::Material>(scratch, "materials/Fuzz", bytes);
}
