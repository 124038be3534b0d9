/*
 * Checks that a worker given pictures faster than it can match them goes on to the newest one, and
 * that it reports nothing before its first. The first match is held open on a future, so the later
 * submits surely arrive while it runs.
 */
#include "platform/ar/LatestPictureWorker.h"

#include <gtest/gtest.h>

#include <future>
#include <mutex>
#include <string>
#include <vector>

namespace zindelo {
namespace {

// A picture whose width says which one it is.
GreyImage numbered(int number) {
  return GreyImage::blank(number, 1);
}

TEST(LatestPictureWorkerTest, MatchesOnlyTheNewestOfThePicturesThatArriveWhileItIsBusy) {
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::promise<void> firstStarted;
  std::mutex mutex;
  std::vector<int> seen;
  BackgroundWork work;
  LatestPictureWorker worker(
      [&](const GreyImage& picture) {
        {
          std::lock_guard lock(mutex);
          seen.push_back(picture.width);
        }
        // Only picture 1 signals and blocks. A promise throws when it is set twice, so this branch
        // must run once.
        if (picture.width == 1) {
          firstStarted.set_value();
          released.wait();
        }
        return std::vector<ActiveTrackable>{{"picture " + std::to_string(picture.width)}};
      },
      &work);

  worker.submit(numbered(1));
  firstStarted.get_future().wait();
  for (int n = 2; n <= 5; ++n) worker.submit(numbered(n));
  EXPECT_FALSE(work.idle());
  release.set_value();
  work.waitIdle();

  // Picture 1 was already being matched and 5 took the place of 2, 3 and 4: two matched, three
  // dropped.
  EXPECT_EQ(seen, (std::vector<int>{1, 5}));
  EXPECT_EQ(worker.matched(), 2u);
  EXPECT_EQ(worker.dropped(), 3u);
  ASSERT_EQ(worker.latest().size(), 1u);
  EXPECT_EQ(worker.latest()[0].name, "picture 5");
}

TEST(LatestPictureWorkerTest, ReportsNothingBeforeItsFirstPicture) {
  LatestPictureWorker worker([](const GreyImage&) { return std::vector<ActiveTrackable>{{"x"}}; },
                             nullptr);
  EXPECT_TRUE(worker.latest().empty());
  EXPECT_EQ(worker.matched(), 0u);
}

}  // namespace
}  // namespace zindelo
