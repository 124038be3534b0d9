// GUI skins: font, size and colours.
#include "fuzz/AssetFuzz.h"
#include "platform/gui/GuiSkin.h"

ZINDELO_FUZZ_TARGET(Skin) {
  static zindelo::fuzz::Scratch scratch("skin");
  zindelo::fuzz::loadAsset<zindelo::GuiSkin>(scratch, "skins/Fuzz", bytes);
}
