/*
 * Runs the real share path with a clock that stands still, so a second share into the same folder
 * is named zindelo-20240305140709-2.png.
 */
#include "platform/native/TestShareSheet.h"

#include <memory>
#include <utility>

#include "platform/core/FixedWallClock.h"

namespace zindelo {

TestShareSheet::TestShareSheet(std::filesystem::path folder)
    : ShareSheet(ShareFolder(std::move(folder), std::make_unique<FixedWallClock>(
                                                    LocalDateTime{2024, 3, 5, 14, 7, 9}))) {}

std::vector<ShareTarget> TestShareSheet::applications() const {
  return {{kViewerId, kViewerName, kViewerIcon}};
}

Result<void> TestShareSheet::hand(const ShareTarget& target, const Texture& image,
                                  const std::filesystem::path& file) {
  // Checked first, so a hand-off that fails is not kept in shares_.
  if (failure_) return Failure{*failure_};
  shares_.push_back({image.width(), image.height(), target.id, file});
  return {};
}

}  // namespace zindelo
