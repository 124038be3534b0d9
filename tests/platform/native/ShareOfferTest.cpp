// The life of a share offer: the picture waits for a choice of target or a
// cancel, and its completion hears how it ended, once.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/native/SharePicture.h"
#include "platform/native/TestShareSheet.h"
#include "support/TempDir.h"

namespace zindelo {
namespace {

using ::testing::ElementsAre;
using ::testing::Field;
using ::testing::IsEmpty;

// The sheet holds at most the one offer that offer() returns. A test opens it through the helper,
// ends it with choose(), cancel() or another offer, and reads in heard what the completion was
// told.
class ShareOfferTest : public ::testing::Test {
 public:  // the case table's ends reach in
  // Offers `image`, keeping what its completion hears.
  void offer(std::shared_ptr<Texture> image) {
    sheet.shareImage(std::move(image), [this](const Result<std::filesystem::path>& done) {
      // Keeps only the file name, so expectations don't depend on the temporary path; the prefix
      // tells success from failure.
      heard.push_back(done ? "shared " + done->filename().string() : "failed: " + done.error());
    });
  }

  testutil::TempDir dir{"share-offer"};
  TestShareSheet sheet{dir.path()};
  std::shared_ptr<Texture> picture = testutil::sharePicture(6, 4);
  std::vector<std::string> heard;
};

TEST_F(ShareOfferTest, WaitsForAChoiceThenSharesToItAndCloses) {
  offer(picture);
  EXPECT_EQ(sheet.offer(), picture);
  EXPECT_THAT(sheet.shares(), IsEmpty());
  // The outcome is reported twice, as this return value and to the completion, and both must name
  // the same file.
  auto shared = sheet.choose(TestShareSheet::kViewerId);
  ASSERT_TRUE(shared) << shared.error();
  EXPECT_EQ(sheet.offer(), nullptr);
  EXPECT_THAT(sheet.shares(),
              ElementsAre(Field(&TestShareSheet::Share::targetId, TestShareSheet::kViewerId)));
  EXPECT_EQ(testutil::decodedPixels(*shared), picture->pixels().pixels);
  EXPECT_THAT(heard, ElementsAre("shared " + shared->filename().string()));
}

TEST_F(ShareOfferTest, EndsEachWayTellingTheCompletionOnce) {
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas can't capture and get the fixture as an argument.
    void (*end)(ShareOfferTest&);
    const char* heard;
  };
  // A second offer ends the first as a cancel. The new one is still open at that point, so its own
  // completion has heard nothing yet.
  const Case cases[] = {
      {"cancelled", [](ShareOfferTest& t) { t.sheet.cancel(); }, "failed: the share was cancelled"},
      {"a second offer", [](ShareOfferTest& t) { t.offer(testutil::sharePicture(2, 2)); },
       "failed: the share was cancelled"},
      {"a hand-off that fails",
       [](ShareOfferTest& t) {
         t.sheet.failWith("the viewer crashed");
         (void)t.sheet.choose(TestShareSheet::kViewerId);
       },
       "failed: share to Test viewer: the viewer crashed"},
  };
  for (const Case& c : cases) {
    heard.clear();
    // Undoes the failure that a case may have set. No offer is open here, so the cancel() that
    // follows adds nothing to heard.
    sheet.succeed();
    sheet.cancel();
    offer(picture);
    c.end(*this);
    ASSERT_FALSE(heard.empty()) << c.what;
    EXPECT_EQ(heard.front(), c.heard) << c.what;
    // Counted before the closing cancel(), which in the second-offer case makes the new offer's
    // completion report as well.
    EXPECT_EQ(heard.size(), 1u) << c.what;
    sheet.cancel();  // closes the offer a case leaves open
    EXPECT_EQ(sheet.offer(), nullptr) << c.what;
  }
  // None of these ends counts as a share, not even the hand-off that was tried and failed.
  EXPECT_THAT(sheet.shares(), IsEmpty());
}

TEST_F(ShareOfferTest, AnUnknownTargetLeavesTheOfferOpenForAnotherChoice) {
  offer(picture);
  // A wrong id is the caller's slip and not an end: the offer stays, its completion is silent, and
  // the next choose() can still succeed.
  auto refused = sheet.choose("viewer");
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error(), "share: there is no share target 'viewer'");
  EXPECT_EQ(sheet.offer(), picture);
  EXPECT_THAT(heard, IsEmpty());
  ASSERT_TRUE(sheet.choose(ShareSheet::kAlbumFolderId));
  EXPECT_THAT(sheet.shares(),
              ElementsAre(Field(&TestShareSheet::Share::targetId, ShareSheet::kAlbumFolderId)));
}

TEST_F(ShareOfferTest, WithoutAnOfferOrAPictureNothingIsShared) {
  auto none = sheet.choose(TestShareSheet::kViewerId);
  ASSERT_FALSE(none);
  EXPECT_EQ(none.error(), "share: no picture is offered");
  // Cancelling with nothing offered must be silent; the single entry expected in heard below comes
  // from the null picture alone.
  sheet.cancel();
  offer(nullptr);
  EXPECT_EQ(sheet.offer(), nullptr);
  EXPECT_THAT(heard, ElementsAre("failed: there is no picture to share"));
  EXPECT_THAT(sheet.shares(), IsEmpty());
}

TEST_F(ShareOfferTest, ACompletionMayOfferTheNextPicture) {
  auto next = testutil::sharePicture(2, 2);
  // The completion runs inside choose() and offers again from there. The sheet must have let go of
  // the first offer by then, since clearing it afterwards would drop the new one.
  sheet.shareImage(picture, [&](const auto&) { sheet.shareImage(next); });
  ASSERT_TRUE(sheet.choose(TestShareSheet::kViewerId));
  EXPECT_EQ(sheet.offer(), next);
}

}  // namespace
}  // namespace zindelo
