/*
 * Checks the permission service double that other tests use in place of a real user. The kind of
 * user given at construction decides whether a request is settled at once or waits for answer() or
 * answerAll(). A granted name then reads as authorized in later queries, and the service keeps
 * separate records of the queries and requests made. The tests follow single requests, several
 * waiting ones, and the order of those records.
 */
#include "platform/native/TestPermissionService.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

#include "platform/core/Log.h"
#include "support/CaseNames.h"

namespace zindelo {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using User = TestPermissionService::User;

constexpr std::string_view kCamera = permissions::kCamera;
constexpr std::string_view kStorage = permissions::kWriteExternalStorage;

struct UserCase {
  const char* label;
  User user;
  // A waiting request also reads as not granted, so answeredAtOnce is what tells "answers later"
  // from "refuses".
  bool answeredAtOnce, granted;
};

void PrintTo(const UserCase& c, std::ostream* os) {
  *os << c.label;
}

class TestPermissionUserTest : public ::testing::TestWithParam<UserCase> {};

TEST_P(TestPermissionUserTest, AnswersARequestAsTheUserWould) {
  const UserCase& c = GetParam();
  TestPermissionService service(c.user);
  // Only storage is requested, so even the granting user must leave the camera unauthorized.
  auto request = service.requestUserPermission(kStorage);
  EXPECT_EQ(request->done(), c.answeredAtOnce);
  EXPECT_EQ(request->granted(), c.granted);
  EXPECT_EQ(service.hasUserAuthorizedPermission(kStorage), c.granted);
  EXPECT_FALSE(service.hasUserAuthorizedPermission(kCamera)) << "only what was asked for";
}

INSTANTIATE_TEST_SUITE_P(Users, TestPermissionUserTest,
                         ::testing::Values(UserCase{"grants", User::Grants, true, true},
                                           UserCase{"refuses", User::Refuses, true, false},
                                           UserCase{"answers later", User::AnswersLater, false,
                                                    false}),
                         testutil::PrintedName());

TEST(TestPermissionServiceTest, AnswerDeliversEveryWaitingRequestOfThatNameOnly) {
  TestPermissionService service(User::AnswersLater);
  // The two storage requests lie on either side of the camera one, so a single answer has to find
  // both and pass over the other.
  auto first = service.requestUserPermission(kStorage);
  auto camera = service.requestUserPermission(kCamera);
  auto second = service.requestUserPermission(kStorage);

  ASSERT_TRUE(service.answer(kStorage, true).ok());
  EXPECT_TRUE(first->granted());
  EXPECT_TRUE(second->granted());
  EXPECT_TRUE(service.hasUserAuthorizedPermission(kStorage));
  EXPECT_FALSE(camera->done());

  // Only the camera request is still waiting, so this refusal must not reach back to the storage
  // grant.
  service.answerAll(false);
  EXPECT_TRUE(camera->done());
  EXPECT_FALSE(camera->granted());
  EXPECT_FALSE(service.hasUserAuthorizedPermission(kCamera));
  EXPECT_TRUE(service.hasUserAuthorizedPermission(kStorage)) << "a refusal elsewhere takes nothing";
}

TEST(TestPermissionServiceTest, AnsweringWhatNobodyAskedFailsAndGrantsNothing) {
  TestPermissionService service(User::AnswersLater);
  Result<void> answered = service.answer(kCamera, true);
  // The message names the permission, and the failed answer must not count as a grant made in
  // advance.
  EXPECT_EQ(answered.error(), "no request for permission 'android.permission.CAMERA' is waiting");
  EXPECT_FALSE(service.hasUserAuthorizedPermission(kCamera));
}

TEST(TestPermissionServiceTest, AGrantedPermissionIsNotAskedAgain) {
  TestPermissionService service(User::AnswersLater);
  // The returned request is dropped here; the grant must be remembered by the service all the
  // same.
  service.requestUserPermission(kCamera);
  service.answerAll(true);
  // Done at once although this user answers later, because the permission is already held.
  auto again = service.requestUserPermission(kCamera);
  EXPECT_TRUE(again->done());
  EXPECT_TRUE(again->granted());
  // Fails because the repeated request was never put among the waiting ones.
  EXPECT_FALSE(service.answer(kCamera, false).ok()) << "nothing was left waiting";
}

TEST(TestPermissionServiceTest, RecordsEveryQueryAndRequestInOrder) {
  LogCapture log;  // the misspelt name is refused with a warning
  TestPermissionService service(User::Refuses);
  EXPECT_THAT(service.queries(), IsEmpty());
  service.hasUserAuthorizedPermission(kStorage);
  service.requestUserPermission(kStorage);
  service.hasUserAuthorizedPermission(kCamera);
  service.requestUserPermission("android.permission.CAMRA");
  service.hasUserAuthorizedPermission(kStorage);
  // Repeats are kept, and requests do not show up among the queries: the list holds just the three
  // direct calls in their order.
  EXPECT_THAT(service.queries(), ElementsAre(kStorage, kCamera, kStorage));
  // The refused name is recorded too, so a test can see a misspelling that its code asked for.
  EXPECT_THAT(service.requests(), ElementsAre(kStorage, "android.permission.CAMRA"));
}

}  // namespace
}  // namespace zindelo
