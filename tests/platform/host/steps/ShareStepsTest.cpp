/*
 * Drives the scripted "share" step against a test share sheet registered as the engine's
 * ShareSheet service. A test offers a picture, then a one-step script chooses a target by id or
 * name, or cancels with null. The sheet keeps a list of completed shares and the offer still open,
 * and those two with the step's result are what the tests check. An offer has to exist before the
 * step runs.
 */
#include "platform/host/steps/ShareSteps.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

#include "platform/host/ScriptRunner.h"
#include "platform/native/SharePicture.h"
#include "platform/native/TestShareSheet.h"
#include "support/TempDir.h"
#include "support/TestEngine.h"

namespace zindelo {
namespace {

using ::testing::HasSubstr;

class ShareStepsTest : public ::testing::Test {
 protected:
  ShareStepsTest() {
    engine = testutil::makeEngine();
    // The cast down is valid because the service was created as a TestShareSheet on the next line.
    // The engine owns the sheet; this pointer only borrows it and gives the tests the extra test
    // methods.
    sheet = &static_cast<TestShareSheet&>(
        engine->addService<ShareSheet>(std::make_unique<TestShareSheet>(dir / "Shared")));
  }

  ScriptResult run(const Json& value) {
    ScriptRunner runner(
        *engine, [this] { engine->runFrame(); }, 1.0 / 60);
    addShareSteps(runner);
    return runner.run({{"steps", {{{"share", value}}}}});
  }

  testutil::TempDir dir{"share-step"};
  std::unique_ptr<Engine> engine;
  TestShareSheet* sheet = nullptr;
};

// Names and ids lead to the same target, and the sheet records the id in either case. Any
// successful step, a cancel included, closes the offer.
TEST_F(ShareStepsTest, ChoosesTheOfferedPicturesTargetByIdOrNameOrCancels) {
  struct Case {
    Json value;
    std::optional<std::string> sharedTo;  // none: cancelled
  };
  const Case cases[] = {
      {TestShareSheet::kViewerId, TestShareSheet::kViewerId},
      {TestShareSheet::kViewerName, TestShareSheet::kViewerId},
      {ShareSheet::kAlbumFolderName, ShareSheet::kAlbumFolderId},
      {nullptr, std::nullopt},
  };
  for (const Case& c : cases) {
    // Stays empty until the callback runs, so a share that never reports back fails the comparison
    // instead of passing unnoticed.
    std::optional<std::string> heard;
    sheet->shareImage(testutil::sharePicture(),
                      [&heard](const auto& done) { heard = done ? "shared" : done.error(); });
    // One sheet serves all the cases and its list keeps growing, so each case compares with the
    // count taken just before its step.
    const std::size_t before = sheet->shares().size();
    ScriptResult result = run(c.value);
    ASSERT_TRUE(result.ok) << c.value << ": " << result.message();
    EXPECT_EQ(sheet->offer(), nullptr) << c.value;
    if (c.sharedTo) {
      ASSERT_EQ(sheet->shares().size(), before + 1) << c.value;
      EXPECT_EQ(sheet->shares().back().targetId, *c.sharedTo);
      EXPECT_EQ(heard, "shared");
    } else {
      EXPECT_EQ(sheet->shares().size(), before);
      EXPECT_EQ(heard, ShareSheet::kCancelled);
    }
  }
}

TEST_F(ShareStepsTest, FailsWithoutAnOfferOrAKnownTarget) {
  struct Case {
    const char* label;
    bool offered;
    Json value;
    const char* reason;
  };
  const Case cases[] = {
      {"no offer", false, TestShareSheet::kViewerId, "no picture is offered for sharing"},
      {"no offer to cancel", false, nullptr, "no picture is offered for sharing"},
      {"unknown", true, "Painter",
       "there is no share target 'Painter'; there are 'viewer.test' (Test viewer), "
       "'album-folder' (Open the album folder)"},
      {"a number", true, 3, "expected a share target's id or name"},
  };
  for (const Case& c : cases) {
    // A failed step leaves its offer open, so the offer from the case before is withdrawn here.
    // Without this, a case meant to have no offer could find an old one.
    sheet->cancel();
    if (c.offered) sheet->shareImage(testutil::sharePicture());
    ScriptResult result = run(c.value);
    EXPECT_FALSE(result.ok) << c.label;
    EXPECT_THAT(result.message(), HasSubstr(c.reason)) << c.label;
    // A mistyped target must not use up the offer, so a later step can still answer it.
    if (c.offered) EXPECT_NE(sheet->offer(), nullptr) << c.label << ": the offer stays open";
  }
  EXPECT_TRUE(sheet->shares().empty());
}

// The target is known and the offer is open, but the share itself fails; the step must pass the
// sheet's reason on, with the target's name in front.
TEST_F(ShareStepsTest, AFailedShareFailsTheStep) {
  sheet->shareImage(testutil::sharePicture());
  sheet->failWith("the viewer crashed");
  ScriptResult result = run(TestShareSheet::kViewerId);
  EXPECT_FALSE(result.ok);
  EXPECT_THAT(result.message(), HasSubstr("share to Test viewer: the viewer crashed"));
}

}  // namespace
}  // namespace zindelo
