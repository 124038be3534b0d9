/*
 * Drives the gallery's browse call through the portal's file chooser, against a fake portal on a
 * private bus, and checks what comes back to the scene. A test puts a portal on the bus, calls
 * browse(), then pumps the bridge with replies() until the probe has heard enough. The probe, the
 * picker and the bus are shared by the whole fixture, so replies pile up in the probe unless a
 * test clears them.
 */
#include "platform/native/PortalFileChooser.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "platform/core/FixedWallClock.h"
#include "platform/core/Scene.h"
#include "platform/native/DesktopGallery.h"
#include "platform/native/DesktopNativeBridge.h"
#include "platform/native/FakeFileChooserPortal.h"
#include "platform/native/GalleryReplyProbe.h"
#include "platform/native/NativeClassNames.h"
#include "support/PrivateBus.h"
#include "support/TempDir.h"
#include "support/TestEngine.h"

namespace zindelo {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::SizeIs;
using testutil::FakeFileChooserPortal;
using testutil::GalleryReplyProbe;
using Response = FakeFileChooserPortal::Response;

// The gallery with the portal's chooser at a bus of the test's own; its replies reach a probe
// named as the gallery's reply object.
class PortalFileChooserTest : public ::testing::Test {
 protected:
  // A skip here returns before the gallery is opened, and GoogleTest then leaves out the test
  // body, which would otherwise use a null bridge.
  void SetUp() override {
    if (!bus.running()) GTEST_SKIP() << bus.reason();
    openGallery(bus.address());
  }

  // May be called again within a test to move to another address: the new bridge replaces the old
  // one, along with the gallery registered there.
  void openGallery(const std::string& address) {
    bridge = std::make_unique<DesktopNativeBridge>();
    bridge->registerClass(
        native::kGalleryClass,
        std::make_unique<DesktopGallery>(
            DesktopGallery::Settings{dir / "Pictures", dir / "index.db", dir / "Camera", "Bridge"},
            DesktopGallery::Devices{picker, std::make_unique<PortalFileChooser>(address), nullptr,
                                    std::make_unique<FixedWallClock>(LocalDateTime{})}));
    // Looked up anew each time, as the former handle came from the bridge just replaced.
    gallery = *bridge->findClass(native::kGalleryClass);
  }

  // A failed ASSERT leaves only this helper; the test itself goes on to its next line.
  void browse(const std::string& title) {
    ASSERT_TRUE(
        bridge->callStatic(gallery, native::kBrowse, {title, std::string(""), std::int32_t{1024}}));
  }

  // The replies delivered within two seconds, once `count` have come.
  const std::vector<GalleryReplyProbe::Received>& replies(std::size_t count) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    // Ends on the count or the deadline, whichever comes first, so callers must check the size
    // themselves. If enough replies are already there, nothing is delivered.
    while (probe->received.size() < count && std::chrono::steady_clock::now() < deadline) {
      // Replies reach the probe only when delivered here, on the test's own thread, which is what
      // the onMainThread check relies on.
      bridge->deliverReplies(engine->scene());
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return probe->received;
  }

  // Members are destroyed in reverse order, so the bridge goes before the picker, the engine, the
  // folder and the bus.
  testutil::PrivateBus bus;
  testutil::TempDir dir{"portal"};
  std::unique_ptr<Engine> engine = testutil::makeEngine();
  // Owned by the scene. It must be declared after the engine, which its initializer uses.
  GalleryReplyProbe* probe =
      engine->scene().createObject("Bridge").addComponent<GalleryReplyProbe>();
  GalleryPicker picker;
  std::unique_ptr<DesktopNativeBridge> bridge;
  NativeObject gallery;
};

TEST_F(PortalFileChooserTest, ThePortalsAnswerReachesTheBridgeAsAPickOrAFailure) {
  struct Case {
    const char* label;
    Response response;
    const char* method;
    const char* argument;  // the whole path, or a part of the failure
  };
  // The number in a response decides first: 0 gives a pick if a local file follows, 1 a cancel, 2
  // another failure. The URI is percent-decoded into a path, so My%20Day.png arrives as "My
  // Day.png".
  const Case cases[] = {
      {"a chosen file",
       {0, {"file:///home/u/Pictures/My%20Day.png"}},
       "OnPickComplete",
       "/home/u/Pictures/My Day.png"},
      {"the first of two", {0, {"file:///a.jpg", "file:///b.jpg"}}, "OnPickComplete", "/a.jpg"},
      {"a cancel", {1, {}}, "OnFailure", GalleryPicker::kCancelled},
      {"another end", {2, {}}, "OnFailure", "ended without a choice"},
      {"a file elsewhere", {0, {"sftp://server/a.png"}}, "OnFailure", "not a local file"},
      {"no file at all", {0, {}}, "OnFailure", "gave no file"},
  };
  for (const Case& c : cases) {
    // Without this the reply of the case before would satisfy replies(1) at once.
    probe->received.clear();
    // Lives for one pass of the loop, so each case has its own portal on the same bus. It must own
    // its name before browse() calls it.
    FakeFileChooserPortal portal(bus.address(), c.response);
    ASSERT_TRUE(portal.owned()) << c.label;
    browse("Select");
    ASSERT_THAT(replies(1), SizeIs(1)) << c.label;
    const auto& reply = probe->received.front();
    EXPECT_EQ(reply.method, c.method) << c.label;
    if (reply.method == "OnPickComplete") {
      EXPECT_EQ(reply.argument, c.argument) << c.label;
    } else {
      EXPECT_THAT(reply.argument, HasSubstr(c.argument)) << c.label;
    }
    EXPECT_TRUE(reply.onMainThread) << c.label;
    EXPECT_FALSE(picker.isOpen()) << c.label;
  }
}

TEST_F(PortalFileChooserTest, OpenFileAsksForOnePngOrJpegUnderTheTitleGiven) {
  // The answer is a plain cancel because only the request matters here; waiting for its reply
  // ensures that the call has been recorded.
  FakeFileChooserPortal portal(bus.address(), Response{1, {}});
  browse("Pick a background");
  ASSERT_THAT(replies(1), SizeIs(1));
  auto calls = portal.calls();
  ASSERT_THAT(calls, SizeIs(1));
  EXPECT_EQ(calls[0].title, "Pick a background");
  // The options are compared as GVariant text, where only the first number of an array carries its
  // type: hence "uint32 1" for PNG but a bare "1" for JPEG.
  EXPECT_THAT(calls[0].options,
              AllOf(HasSubstr("'handle_token': <'zindelo1'>"), HasSubstr("'multiple': <false>"),
                    HasSubstr("(uint32 1, 'image/png')"), HasSubstr("(1, 'image/jpeg')")));
}

TEST_F(PortalFileChooserTest, ASecondBrowseIsRefusedWhileTheDialogIsOpenWhichClosesWithTheGallery) {
  // With no response set the portal takes the call and never answers, which keeps the dialog open.
  FakeFileChooserPortal portal(bus.address(), std::nullopt);
  browse("Select");
  // The first call must have arrived before the second browse, so that the portal's count below is
  // settled.
  ASSERT_THAT(portal.waitForCalls(1), SizeIs(1));
  browse("Again");
  // This one reply belongs to the second browse, as the first is still unanswered.
  ASSERT_THAT(replies(1), SizeIs(1));
  EXPECT_EQ(probe->received[0],
            (GalleryReplyProbe::Received{"OnFailure", PortalFileChooser::kBusy, true}));
  EXPECT_THAT(portal.calls(), SizeIs(1)) << "the open dialog stays";

  bridge.reset();  // the app quits with the dialog open
  EXPECT_TRUE(portal.waitForClose());
}

TEST_F(PortalFileChooserTest, ABusWithoutThePortalOrNoBusAnswersAFailure) {
  // No fake portal is made in this test, so the bus runs but nobody on it offers the chooser.
  EXPECT_FALSE(PortalFileChooser::available(bus.address()));
  browse("Select");
  ASSERT_THAT(replies(1), SizeIs(1));
  EXPECT_EQ(probe->received[0].method, "OnFailure");
  EXPECT_THAT(probe->received[0].argument, HasSubstr("did not open"));

  // Nothing creates this socket, so connecting must fail.
  openGallery("unix:path=" + (dir / "no-bus").string());
  browse("Select");
  // Waits for two because the probe still holds the failure from the first half.
  ASSERT_THAT(replies(2), SizeIs(2));
  EXPECT_THAT(probe->received[1].argument, HasSubstr("cannot reach the session bus"));
  EXPECT_FALSE(PortalFileChooser::available("unix:path=" + (dir / "no-bus").string()));
}

}  // namespace
}  // namespace zindelo
