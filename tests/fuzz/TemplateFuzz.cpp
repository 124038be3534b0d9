// Templates: one top-level scene object per file.
#include "fuzz/AssetFuzz.h"
#include "platform/core/Template.h"

ZINDELO_FUZZ_TARGET(Template) {
  static zindelo::fuzz::Scratch scratch("template");
  zindelo::fuzz::loadAsset<zindelo::Template>(scratch, "templates/Fuzz", bytes);
}
