#pragma once
// The JSON assets read through AssetLibrary (templates, materials, skins,
// catalogues): the input is the one file under an otherwise empty asset
// root, loaded by the asset type's own loader.

#include <span>
#include <string>

#include "fuzz/FuzzTarget.h"
#include "platform/core/AssetLibrary.h"

namespace zindelo::fuzz {

template <class T>
void loadAsset(Scratch& scratch, const std::string& name, std::span<const std::uint8_t> bytes) {
  scratch.fresh();
  scratch.write(name + ".json", bytes);
  AssetLibrary assets(scratch.path());
  (void)assets.tryLoad<T>(name);
}

}  // namespace zindelo::fuzz
