/*
 * Carries a picture from an offer, or a direct share() call, to a chosen target. shareImage()
 * holds the picture and its completion until choose() or cancel() takes both; choose() then goes
 * through share(), which tells the completion once shareTo() has finished. shareTo() writes the
 * file, then calls the backend's hand(). A direct share() leaves an open offer as it is.
 */
#include "platform/native/ShareSheet.h"

#include <algorithm>
#include <utility>

#include "platform/io/FileSystem.h"

namespace zindelo {

ShareSheet::ShareSheet(ShareFolder folder) : folder_(std::move(folder)) {
  (void)folder_.removeOldCopies();
}

std::vector<ShareTarget> ShareSheet::targets() const {
  std::vector<ShareTarget> offered = applications();
  offered.push_back({kAlbumFolderId, kAlbumFolderName, kAlbumFolderIcon});
  return offered;
}

Result<std::filesystem::path> ShareSheet::share(const Texture& image, const std::string& targetId,
                                                const Completion& done) {
  Result<std::filesystem::path> shared = shareTo(image, targetId);
  if (done) done(shared);
  return shared;
}

void ShareSheet::shareImage(std::shared_ptr<Texture> image, Completion done) {
  // Runs before the null check, so a call without a picture still ends the open offer.
  cancel();
  if (!image) {
    if (done) done(Failure{kNoPicture});
    return;
  }
  offered_ = std::move(image);
  offerDone_ = std::move(done);
}

Result<std::filesystem::path> ShareSheet::choose(const std::string& targetId) {
  if (!offered_) return Failure{"share: no picture is offered"};
  const std::vector<ShareTarget> offered = targets();
  if (std::ranges::find(offered, targetId, &ShareTarget::id) == offered.end()) {
    return Failure{"share: there is no share target '" + targetId + "'"};
  }
  // Closed before the share, so a completion may open the next offer.
  std::shared_ptr<Texture> image = std::exchange(offered_, nullptr);
  // The local pointer keeps the picture alive through the share, whatever the completion does to
  // the offer.
  Completion done = std::exchange(offerDone_, nullptr);
  return share(*image, targetId, done);
}

void ShareSheet::cancel() {
  if (!offered_) return;
  offered_.reset();
  // The offer is already cleared here, so the completion sees none open.
  if (Completion done = std::exchange(offerDone_, nullptr)) done(Failure{kCancelled});
}

Result<std::filesystem::path> ShareSheet::shareTo(const Texture& image,
                                                  const std::string& targetId) {
  // Listed afresh, and kept in a local because target points into it until the function returns.
  const std::vector<ShareTarget> offered = targets();
  auto target = std::ranges::find(offered, targetId, &ShareTarget::id);
  if (target == offered.end()) return Failure{"share: there is no share target '" + targetId + "'"};
  auto file = folder_.write(image.pixels());
  if (!file) return Failure{"share to " + target->displayName + ": " + file.error()};
  if (auto handed = hand(*target, image, *file); !handed) {
    // Nobody will open it now.
    (void)FileSystem::remove(*file);
    return Failure{"share to " + target->displayName + ": " + handed.error()};
  }
  // The new copy stays for its application; older ones it no longer needs go.
  (void)folder_.removeOldCopies(*file);
  return file;
}

}  // namespace zindelo
