// The asset library's sweep of unused assets and textures made at run time.

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/AssetLibrary.h"
#include "platform/render/Texture.h"

namespace zindelo {
namespace {

TEST(TextureUnloadTest, TheSweepKeepsANeverUnloadTextureAndDropsAnOrdinaryOne) {
  AssetLibrary library("unused-root");
  auto ordinary = std::make_shared<Texture>(4, 4, TextureFormat::RGBA32);
  auto kept = std::make_shared<Texture>(4, 4, TextureFormat::RGBA32);
  kept->setNeverUnload(true);
  // Taken before the move below empties the pointer; a raw address adds no owner, so it cannot
  // keep the texture alive.
  Texture* keptAddress = kept.get();
  // Moved in, so the test keeps no reference of its own. A copy left here would count as a holder,
  // and the sweep would return 0.
  library.add("made/ordinary", std::move(ordinary));
  library.add("made/kept", std::move(kept));

  EXPECT_EQ(library.unloadUnused(), 1u);
  EXPECT_EQ(library.size(), 1u);
  EXPECT_EQ(library.load<Texture>("made/kept").get(), keptAddress);
  EXPECT_FALSE(library.tryLoad<Texture>("made/ordinary").ok());
}

TEST(TextureUnloadTest, AHeldTextureIsKeptAndDroppedOnceReleased) {
  AssetLibrary library("unused-root");
  auto held = std::make_shared<Texture>(4, 4, TextureFormat::RGBA32);
  // Passed as a copy: the test and the library now share the texture until the reset below.
  library.add("made/held", held);

  EXPECT_EQ(library.unloadUnused(), 0u);
  held.reset();
  EXPECT_EQ(library.unloadUnused(), 1u);
  EXPECT_EQ(library.size(), 0u);
}

}  // namespace
}  // namespace zindelo
