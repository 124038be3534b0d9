#pragma once
// Finds image targets in one upright picture: ORB features of the picture
// matched against each target's (ratio test), a homography by RANSAC (USAC) that
// enough matches must agree with, and the pose from the target's corners and
// printed width (solvePnP) under the tracker's camera model. Any thread, one
// picture at a time.

#include <memory>
#include <vector>

#include "platform/ar/GreyImage.h"
#include "platform/ar/ImageTarget.h"
#include "platform/ar/Trackable.h"

namespace zindelo {

class TargetMatcher {
 public:
  explicit TargetMatcher(const std::vector<ImageTarget>& targets);
  ~TargetMatcher();
  TargetMatcher(const TargetMatcher&) = delete;
  TargetMatcher& operator=(const TargetMatcher&) = delete;

  // The targets found, in the order given to the constructor.
  std::vector<ActiveTrackable> match(const GreyImage& picture);

  // Matches that must agree with a target's homography for it to count as found.
  static constexpr int kMinInliers = 20;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace zindelo
