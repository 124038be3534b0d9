#include "platform/host/DesktopNative.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/native/FakeFileChooserPortal.h"
#include "platform/native/GalleryPicker.h"
#include "platform/native/NativeBridge.h"
#include "platform/native/NativeClassNames.h"
#include "support/PrivateBus.h"
#include "support/TempDir.h"
#include "support/TestEngine.h"

namespace zindelo {
namespace {

using ::testing::Contains;
using ::testing::Field;

TEST(DesktopNativeTest, BrowseOpensTheInAppPickerWhereTheBusHasNoPortal) {
  testutil::PrivateBus bus;
  if (!bus.running()) GTEST_SKIP() << bus.reason();
  {
    testutil::FakeFileChooserPortal portal(bus.address(), std::nullopt);
    EXPECT_TRUE(desktopFileChooser(bus.address())) << "the portal is there";
  }
  EXPECT_FALSE(desktopFileChooser(bus.address())) << "the portal left";

  testutil::TempDir dir{"desktop-native"};
  auto engine = testutil::makeEngine();
  engine->paths().setPersistentDataPath(dir / "data");
  Log::clear();
  attachDesktopNative(*engine, dir / "Pictures", desktopFileChooser(bus.address()));
  EXPECT_THAT(Log::lines(),
              Contains(Field(&LogLine::text, "Browse opens the in-app picture picker")));
  NativeBridge& bridge = *engine->context().service<NativeBridge>();
  auto gallery = bridge.findClass(native::kGalleryClass);
  ASSERT_TRUE(bridge.callStatic(*gallery, native::kBrowse,
                                {std::string("Select"), std::string(""), std::int32_t{1024}}));
  EXPECT_TRUE(engine->context().service<GalleryPicker>()->isOpen());
  ASSERT_TRUE(bridge.release(*gallery));
}

}  // namespace
}  // namespace zindelo
