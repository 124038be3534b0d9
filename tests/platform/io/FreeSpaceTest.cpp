// The free space a write asks for: twice the file and the margin, a disk that cannot be told
// taken as roomy, and the file system's own figure for a folder still to be made.

#include "platform/io/FreeSpace.h"

#include <gtest/gtest.h>

#include "support/SetFreeSpace.h"
#include "support/TempDir.h"

namespace zindelo {
namespace {

using testutil::SetFreeSpace;

TEST(FreeSpace, RoomForTwiceTheFileAndTheMargin) {
  constexpr std::uintmax_t kFile = 3'000'000;
  const struct {
    const char* name;
    std::optional<std::uintmax_t> free;
    bool room;
  } cases[] = {
      {"exactly enough", 2 * kFile + FreeSpace::kMarginBytes, true},
      {"a byte short", 2 * kFile + FreeSpace::kMarginBytes - 1, false},
      {"the file alone", kFile, false},
      {"an empty disk", 0, false},
      {"cannot be told", std::nullopt, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SetFreeSpace(c.free).roomFor("/anywhere", kFile), c.room);
  }
}

TEST(FreeSpace, AFolderStillToBeMadeIsOnItsParentsDisk) {
  testutil::TempDir dir("free-space");
  const FreeSpace system;
  const std::optional<std::uintmax_t> parent = system.available(dir.path());
  ASSERT_TRUE(parent.has_value());
  const std::optional<std::uintmax_t> missing = system.available(dir.path() / "a" / "b");
  ASSERT_TRUE(missing.has_value());
  // Others may write meanwhile; the same disk differs by little.
  EXPECT_NEAR(static_cast<double>(*missing), static_cast<double>(*parent), 64.0 * 1024 * 1024);
}

}  // namespace
}  // namespace zindelo
