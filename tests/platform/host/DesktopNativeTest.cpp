/*
 * Checks which picture chooser the desktop's native layer opens when the gallery's browse call
 * comes through the bridge. On a private message bus, the test attaches the layer once without a
 * file chooser portal and once with a fake one, and expects the in-app picker or the portal to
 * receive the call.
 */
#include "platform/host/DesktopNative.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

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
using ::testing::SizeIs;

TEST(DesktopNativeTest, BrowseOpensTheDesktopsChooserWhereTheBusHasThePortalElseTheInAppPicker) {
  testutil::PrivateBus bus;
  if (!bus.running()) GTEST_SKIP() << bus.reason();
  for (bool withPortal : {false, true}) {
    // Filled in the second round only. It is declared before the engine and so destroyed after it,
    // which keeps the portal there for as long as the engine may use it.
    std::optional<testutil::FakeFileChooserPortal> portal;
    if (withPortal) portal.emplace(bus.address(), std::nullopt);
    testutil::TempDir dir{"desktop-native"};
    auto engine = testutil::makeEngine();
    engine->paths().setPersistentDataPath(dir / "data");
    // Clears lines left from the previous round, so that the one found below comes from this
    // attach.
    Log::clear();
    attachDesktopNative(*engine, dir / "Pictures", desktopFileChooser(bus.address()));
    EXPECT_THAT(
        Log::lines(),
        Contains(Field(&LogLine::text, withPortal ? "Browse opens the desktop's file chooser"
                                                  : "Browse opens the in-app picture picker")));
    NativeBridge& bridge = *engine->context().service<NativeBridge>();
    auto gallery = bridge.findClass(native::kGalleryClass);
    ASSERT_TRUE(bridge.callStatic(*gallery, native::kBrowse,
                                  {std::string("Select"), std::string(""), std::int32_t{1024}}));
    ASSERT_TRUE(bridge.release(*gallery));
    // Exactly one of the two answers: the in-app picker is open without the portal and must stay
    // closed with it.
    EXPECT_EQ(engine->context().service<GalleryPicker>()->isOpen(), !withPortal);
    if (withPortal) EXPECT_THAT(portal->waitForCalls(1), SizeIs(1));
  }
}

}  // namespace
}  // namespace zindelo
