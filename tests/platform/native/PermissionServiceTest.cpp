/*
 * Checks what a caller sees when a permission name is refused, and when the user's answer comes
 * some frames after the request. The first suite runs each name of its table through every backend
 * in kBackends, with a new service and a new log capture each time. The second half puts a
 * component in an engine: start() launches a routine that asks and then waits, while tick()
 * queries again in each frame. The test answers between two frames and runs one more, after which
 * both the query and the routine must show the same answer.
 */
#include "platform/native/PermissionService.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "platform/native/DesktopPermissionService.h"
#include "platform/native/TestPermissionService.h"
#include "support/CaseNames.h"
#include "support/TestEngine.h"

namespace zindelo {
namespace {

using ::testing::ElementsAre;
using User = TestPermissionService::User;

constexpr std::string_view kStorage = permissions::kWriteExternalStorage;

// Holds a factory rather than a service, so each name meets a backend with no requests or grants
// left from an earlier case.
struct Backend {
  const char* label;
  std::function<std::unique_ptr<PermissionService>()> make;
};

// Both would grant a declared name.
const Backend kBackends[] = {
    {"desktop", [] { return std::make_unique<DesktopPermissionService>(); }},
    {"test double", [] { return std::make_unique<TestPermissionService>(User::Grants); }},
};

struct NameCase {
  const char* label;
  std::string name;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// NameCase.
void PrintTo(const NameCase& c, std::ostream* os) {
  *os << c.label;
}

class UndeclaredNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(UndeclaredNameTest, IsRefusedWithOneWarning) {
  const std::string& name = GetParam().name;
  for (const Backend& backend : kBackends) {
    SCOPED_TRACE(backend.label);
    // Opened before the service is made and renewed for each backend, so the one warning expected
    // below belongs to this backend alone.
    LogCapture log;
    auto service = backend.make();
    EXPECT_FALSE(service->hasUserAuthorizedPermission(name));
    auto request = service->requestUserPermission(name);
    EXPECT_TRUE(request->done()) << "nobody is asked";
    EXPECT_FALSE(request->granted());
    // Queried again because the request in between must not have left a grant behind.
    EXPECT_FALSE(service->hasUserAuthorizedPermission(name));
    // Compares the whole list: two queries and one request must give one warning between them, so
    // a warning for each call would fail here.
    EXPECT_EQ(log.texts(LogLevel::Warning),
              std::vector<std::string>{"Permission '" + name +
                                       "' is not one the app declares; it is refused"});
  }
}

INSTANTIATE_TEST_SUITE_P(
    Names, UndeclaredNameTest,
    ::testing::Values(NameCase{"empty", ""},
                      NameCase{"misspelt", "android.permission.WRITE_EXTERNAL_STORGE"},
                      NameCase{"without its prefix", "CAMERA"},
                      NameCase{"not declared", "android.permission.READ_CONTACTS"}),
    testutil::PrintedName());

// Asks for the storage permission when it starts, as the page-mode controller will, and keeps
// what it sees through the context: the query in every frame tick, and the answer a stepped
// routine waits for.
class StorageAsker : public Component {
 public:
  bool grantedInTick = false;
  // Empty until the routine gets past its wait, which keeps "no answer yet" apart from a refusal.
  std::optional<bool> answer;
  std::uint64_t answeredOnFrame = 0;

  void start() override {
    // Without the service no routine starts, so answer stays empty for the whole run.
    if (auto* permissions = context().service<PermissionService>()) startRoutine(ask(*permissions));
  }
  void tick() override {
    auto* permissions = context().service<PermissionService>();
    // A missing service reads as not granted, since the null check stops the query.
    grantedInTick = permissions && permissions->hasUserAuthorizedPermission(kStorage);
  }

 private:
  // The reference is used only before the wait, but the request is read after it, so the answer is
  // taken in whichever frame the routine resumes.
  Routine ask(PermissionService& permissions) {
    auto request = permissions.requestUserPermission(kStorage);
    // By reference: the request lives in the routine's frame.
    co_await WaitUntil{[&] { return request->done(); }};
    answer = request->granted();
    answeredOnFrame = context().time().frame;
  }
};

TEST(PermissionServiceTest, AComponentAsksOnStartAndSeesTheAnswerInALaterFrame) {
  for (bool granted : {true, false}) {
    SCOPED_TRACE(granted ? "granted" : "refused");
    auto engine = testutil::makeEngine();
    auto owned = std::make_unique<TestPermissionService>(User::AnswersLater);
    // Taken before the move, which leaves owned null; from then on the engine owns the service and
    // must outlive this reference.
    TestPermissionService& service = *owned;
    engine->addService<PermissionService>(std::move(owned));
    auto& asker = *engine->scene().createObject("Booth").addComponent<StorageAsker>();

    // Two frames let the component start and its routine wait without an answer. The request list
    // must still hold one entry, although the tick has kept querying.
    engine->runFrame();
    engine->runFrame();
    EXPECT_THAT(service.requests(), ElementsAre(kStorage));
    EXPECT_FALSE(asker.grantedInTick);
    EXPECT_FALSE(asker.answer) << "the user has not answered yet";

    ASSERT_TRUE(service.answer(kStorage, granted).ok());
    engine->runFrame();
    EXPECT_EQ(asker.grantedInTick, granted);
    // An empty optional equals neither true nor false, so for a refusal this also proves that an
    // answer came.
    EXPECT_EQ(asker.answer, granted);
    // The routine must have resumed in the very frame after the answer, not in a later one.
    EXPECT_EQ(asker.answeredOnFrame, engine->time().frame);
  }
}

TEST(PermissionServiceTest, ARunWithoutTheServiceReadsAsNotGranted) {
  auto engine = testutil::makeEngine();
  auto& asker = *engine->scene().createObject("Booth").addComponent<StorageAsker>();
  engine->runFrame();
  engine->runFrame();
  EXPECT_FALSE(asker.grantedInTick);
  EXPECT_FALSE(asker.answer) << "nothing to ask";
}

}  // namespace
}  // namespace zindelo
