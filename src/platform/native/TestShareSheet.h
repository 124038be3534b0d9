#pragma once
// The tests' share sheet: one fixed application besides the album folder,
// nothing started. It writes the PNG as the real one does (into the folder
// given, named at a fixed moment) and keeps each share handed over, in order.
// failWith() makes every later hand-off fail, as a target that does not
// start would, until succeed().

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/native/ShareSheet.h"

namespace zindelo {

class TestShareSheet : public ShareSheet {
 public:
  static constexpr const char* kViewerId = "viewer.test";
  static constexpr const char* kViewerName = "Test viewer";
  static constexpr const char* kViewerIcon = "image-x-generic";

  struct Share {
    int width = 0;
    int height = 0;
    std::string targetId;
    std::filesystem::path file;
  };

  explicit TestShareSheet(std::filesystem::path folder);

  void failWith(std::string reason) { failure_ = std::move(reason); }
  void succeed() { failure_.reset(); }

  const std::vector<Share>& shares() const { return shares_; }

 protected:
  std::vector<ShareTarget> applications() const override;
  Result<void> hand(const ShareTarget& target, const Texture& image,
                    const std::filesystem::path& file) override;

 private:
  std::optional<std::string> failure_;
  std::vector<Share> shares_;
};

}  // namespace zindelo
