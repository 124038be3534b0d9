/*
 * Exercises the native bridge from three sides. The desktop bridge calls classes registered with
 * it and keeps count of the handles it gives out, which the caller must release. The test bridge
 * takes prepared answers and records calls, so code written against NativeBridge can be checked
 * for what it asked and released. Replies travel the other way: they name an object and an
 * operation as text, may be posted from another thread, and reach the components when the engine
 * runs a frame.
 */
#include "platform/native/NativeBridge.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/native/DesktopNativeBridge.h"
#include "platform/native/GalleryReplyProbe.h"
#include "platform/native/NativeClassNames.h"
#include "platform/native/NativeRef.h"
#include "platform/native/PlayerClass.h"
#include "platform/native/TestNativeBridge.h"
#include "support/TestEngine.h"

namespace zindelo {
namespace {

using ::testing::ElementsAre;
using testutil::GalleryReplyProbe;

// A class with a typed method and a static field, as the app's native classes have.
class Counter : public NativeClass {
 public:
  // Arguments arrive as untyped values. unpackArgs checks their count and types in one go, and its
  // message, such as "Repeat takes (string, int, bool)", is passed on unchanged. A count of zero
  // or less gives an empty string.
  Result<NativeValue> callStatic(NativeBridge&, std::string_view method,
                                 const NativeArgs& args) override {
    if (method != "Repeat") return Failure{"no method"};
    auto unpacked = unpackArgs<std::string, std::int32_t, bool>("Repeat", args);
    if (!unpacked) return Failure{unpacked.error()};
    auto [text, times, shout] = *unpacked;
    std::string out;
    for (int i = 0; i < times; ++i) out += shout ? text + "!" : text;
    return NativeValue{out};
  }
  Result<NativeValue> getStatic(NativeBridge&, std::string_view field) override {
    if (field == "limit") return NativeValue{std::int32_t{3}};
    return Failure{"no field"};
  }
};

class DesktopBridgeTest : public ::testing::Test {
 protected:
  // Each test starts with a bridge of its own, so handle counts begin at zero.
  void SetUp() override {
    bridge.registerClass("app.test.Counter", std::make_unique<Counter>());
    bridge.registerClass(native::kPlayerClass, std::make_unique<PlayerClass>());
  }
  DesktopNativeBridge bridge;
};

TEST_F(DesktopBridgeTest, CallsAStaticMethodWithTypedArgumentsAndReadsAField) {
  auto counter = bridge.findClass("app.test.Counter");
  ASSERT_TRUE(counter) << counter.error();
  // The integer is spelled out as int32_t because the native value must hold exactly the type the
  // method unpacks.
  auto repeated = bridge.callStatic(*counter, "Repeat", {std::string("ab"), std::int32_t{2}, true});
  ASSERT_TRUE(repeated) << repeated.error();
  // The mark is added to each copy, not once at the end.
  EXPECT_EQ(std::get<std::string>(*repeated), "ab!ab!");
  auto limit = bridge.getStatic(*counter, "limit");
  ASSERT_TRUE(limit) << limit.error();
  EXPECT_EQ(std::get<std::int32_t>(*limit), 3);
  EXPECT_TRUE(bridge.release(*counter));
  // The class handle was the only one taken; the string and the integer are plain values and need
  // no release.
  EXPECT_EQ(bridge.liveHandles(), 0u);
}

TEST_F(DesktopBridgeTest, RefusesWhatCannotBeCalled) {
  auto counter = bridge.findClass("app.test.Counter");
  ASSERT_TRUE(counter);
  struct Case {
    const char* label;
    std::function<Result<NativeValue>()> call;
    const char* reason;
  };
  // The calls are kept as functions so that each runs inside the loop, under its own label. Handle
  // 999 was never given out, and it is refused both as an argument and as the class to call. The
  // last case shows that a class's own failure text reaches the caller.
  const Case cases[] = {
      {"wrong argument types",
       [&] {
         return bridge.callStatic(*counter, "Repeat", {std::int32_t{2}, std::string("ab"), true});
       },
       "Repeat takes (string, int, bool)"},
      {"too few arguments",
       [&] { return bridge.callStatic(*counter, "Repeat", {std::string("ab")}); },
       "Repeat takes (string, int, bool)"},
      {"a handle never given as an argument",
       [&] { return bridge.callStatic(*counter, "Repeat", {NativeObject{999}}); }, "is not held"},
      {"a class handle that was never given",
       [&] { return bridge.callStatic(NativeObject{999}, "Repeat", {}); }, "is not held"},
      {"a native failure", [&] { return bridge.getStatic(*counter, "missing"); }, "no field"},
  };
  for (const Case& c : cases) {
    auto result = c.call();
    EXPECT_FALSE(result) << c.label;
    EXPECT_THAT(result.error(), ::testing::HasSubstr(c.reason)) << c.label;
  }
  EXPECT_FALSE(bridge.findClass("app.test.Missing"));
  EXPECT_TRUE(bridge.release(*counter));
}

TEST_F(DesktopBridgeTest, AnObjectHandleIsNotAClassAndGoesWithItsRelease) {
  auto player = bridge.findClass(native::kPlayerClass);
  ASSERT_TRUE(player);
  auto activity = bridge.getStatic(*player, native::kCurrentActivity);
  ASSERT_TRUE(activity) << activity.error();
  NativeObject object = std::get<NativeObject>(*activity);
  EXPECT_FALSE(bridge.callStatic(object, "Anything"));
  // The player class and the activity read from it are held separately, so each needs its own
  // release.
  EXPECT_EQ(bridge.liveHandles(), 2u);
  EXPECT_TRUE(bridge.release(object));
  // The second release reports failure, so a caller can tell that a handle was already gone.
  EXPECT_FALSE(bridge.release(object)) << "released twice";
  auto counter = bridge.findClass("app.test.Counter");
  EXPECT_FALSE(bridge.callStatic(*counter, "Repeat", {object})) << "a released handle as argument";
  EXPECT_TRUE(bridge.release(*player));
  EXPECT_TRUE(bridge.release(*counter));
}

// The announce-a-file pattern: the activity from the player class, one call, both released.
Result<NativeValue> scanWithActivity(NativeBridge& bridge, NativeObject gallery) {
  auto player = bridge.findClass(native::kPlayerClass);
  if (!player) return Failure{player.error()};
  // From here the handle is released on any way out, including the early return below. The
  // activity gets the same treatment once it is known to be there.
  NativeRef playerRef(bridge, *player);
  auto activity = bridge.getStatic(*player, native::kCurrentActivity);
  if (!activity) return Failure{activity.error()};
  NativeRef activityRef(bridge, *activity);
  // The result is made before the two refs are destroyed, so the activity is still held while the
  // call runs.
  return bridge.callStatic(gallery, native::kMediaScanFile,
                           {activityRef.get(), std::string("/a.png")});
}

TEST(TestNativeBridgeTest, RecordsCallsAndReleasesHandlesOnEveryPath) {
  for (bool fails : {false, true}) {
    TestNativeBridge bridge;
    // Without a prepared answer the scan succeeds, so the two rounds differ in this line alone.
    if (fails) bridge.answer(native::kGalleryClass, native::kMediaScanFile, {Failure{"disk gone"}});
    auto gallery = bridge.findClass(native::kGalleryClass);
    ASSERT_TRUE(gallery);
    auto scanned = scanWithActivity(bridge, *gallery);
    EXPECT_EQ(scanned.ok(), !fails);
    // A successful result has an empty error text, which lets one comparison serve both rounds.
    EXPECT_EQ(scanned.error(), fails ? "disk gone" : "");
    // The count is the same whether the scan failed or not: the player class and the activity are
    // gone, and the gallery handle belongs to this test.
    EXPECT_EQ(bridge.liveHandles(), 1u) << "only the gallery class is still held";
    // Looking up a class is not recorded as a call. What remains is the field read followed by the
    // scan.
    ASSERT_EQ(bridge.calls().size(), 2u);
    EXPECT_EQ(bridge.calls()[0].member, native::kCurrentActivity);
    EXPECT_TRUE(bridge.calls()[0].fieldRead);
    const NativeCall& scan = bridge.calls()[1];
    EXPECT_EQ(scan.className, native::kGalleryClass);
    EXPECT_EQ(scan.member, native::kMediaScanFile);
    ASSERT_EQ(scan.args.size(), 2u);
    EXPECT_TRUE(std::holds_alternative<NativeObject>(scan.args[0]));
    EXPECT_EQ(std::get<std::string>(scan.args[1]), "/a.png");
  }
}

TEST(TestNativeBridgeTest, AnswersWithAValueARefusedClassAndALaterReply) {
  TestNativeBridge bridge;
  // One answer can carry both a value for the caller and a reply for later.
  bridge.answer(native::kGalleryClass, native::kGetFilePath,
                {.result = NativeValue{std::string("/pictures/Zindelo")},
                 .freshObject = false,
                 .reply = NativeReply{"Bridge", "OnSaveComplete", "/x.png"}});
  bridge.refuseClass("app.test.Missing");
  auto gallery = bridge.findClass(native::kGalleryClass);
  auto folder = bridge.callStatic(*gallery, native::kGetFilePath, {std::string("Zindelo")});
  EXPECT_EQ(std::get<std::string>(*folder), "/pictures/Zindelo");
  auto unanswered = bridge.callStatic(*gallery, native::kBrowse);
  // A method with no prepared answer succeeds with an empty value and does not fail.
  EXPECT_TRUE(std::holds_alternative<std::monostate>(*unanswered));
  EXPECT_FALSE(bridge.findClass("app.test.Missing"));

  auto engine = testutil::makeEngine();
  // The target object is made after the call that was answered. That works because the reply names
  // it by text, and it only has to exist when replies are delivered.
  auto* probe = engine->scene().createObject("Bridge").addComponent<GalleryReplyProbe>();
  bridge.deliverReplies(engine->scene());
  EXPECT_THAT(probe->received,
              ElementsAre(GalleryReplyProbe::Received{"OnSaveComplete", "/x.png", true}));
}

TEST(NativeReplyTest, AReplyFromAnotherThreadArrivesOnTheMainThreadInTheNextFrame) {
  LogCapture log;
  auto engine = testutil::makeEngine();
  auto owned = std::make_unique<TestNativeBridge>();
  // Taken before the bridge moves into the engine, which owns it from then on; the engine must
  // outlive the thread that uses this reference.
  TestNativeBridge& bridge = *owned;
  engine->attachNativeBridge(std::move(owned));
  SceneObject& target = engine->scene().createObject("Gallery");
  auto* first = target.addComponent<GalleryReplyProbe>();
  auto* second = target.addComponent<GalleryReplyProbe>();
  engine->scene().createObject("Asleep").setActive(false);

  // The five replies are posted off the main thread. Two have a taker; the others name an object
  // that does not exist, one that is inactive, and an operation that no component on the object
  // has.
  std::thread native([&bridge] {
    bridge.reply({"Gallery", "OnPickComplete", "/p.jpg"});
    bridge.reply({"Gallery", "OnFailure", "cancelled"});
    bridge.reply({"Nobody", "OnFailure", "lost"});
    bridge.reply({"Asleep", "OnFailure", "lost"});
    bridge.reply({"Gallery", "OnUnknown", "lost"});
  });
  // Joined before the frame runs, so all the replies are waiting and the result does not depend on
  // timing.
  native.join();
  EXPECT_TRUE(first->received.empty()) << "nothing arrives between frames";
  engine->runFrame();
  // Posting order is kept, and the true flags show that the components were called on the main
  // thread although the replies came from another.
  const std::vector<GalleryReplyProbe::Received> expected{{"OnPickComplete", "/p.jpg", true},
                                                          {"OnFailure", "cancelled", true}};
  EXPECT_EQ(first->received, expected);
  EXPECT_EQ(second->received, expected) << "every component with the operation takes it";
  // One warning for each of the three replies without a taker.
  EXPECT_EQ(log.count(LogLevel::Warning), 3u);
  engine->runFrame();
  // A second frame adds nothing, so delivered replies have left the queue.
  EXPECT_EQ(first->received.size(), 2u) << "a reply is delivered once";
}

}  // namespace
}  // namespace zindelo
