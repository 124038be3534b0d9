#include "platform/render/Material.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/AssetLibrary.h"
#include "support/FaultFiles.h"

namespace zindelo {
namespace {

// tests/data/faults: a material that once crashed the app. It is refused
// before its shader is loaded, so this needs no GL context.
TEST(MaterialTest, FaultFilesAreRefusedNamingTheFile) {
  AssetLibrary faults(testutil::faultsDir());
  auto failed = faults.tryLoad<Material>("material_deep_color");
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.error(), testutil::faultFile("material_deep_color.json").string() + ": " +
                                testutil::tooDeepReason());
}

TEST(MaterialTest, AMissingMaterialIsAnError) {
  AssetLibrary faults(testutil::faultsDir());
  auto failed = faults.tryLoad<Material>("materials/none");
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.error(),
            "material 'materials/none' not found under " + testutil::faultsDir().string());
}

}  // namespace
}  // namespace zindelo
