#include "platform/ar/TargetMatcher.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include <opencv2/calib3d.hpp>
#include <opencv2/core.hpp>
#include <opencv2/features2d.hpp>
#include <opencv2/imgproc.hpp>

#include "platform/ar/TrackerCameraModel.h"
#include "platform/core/Log.h"

namespace zindelo {

namespace {

// A match counts when its best target feature is clearly nearer than the second best.
constexpr float kRatio = 0.8f;
// Reprojection error, in picture pixels, that RANSAC still takes as agreeing.
constexpr double kRansacPixels = 4.0;
constexpr int kPictureFeatures = 1000;
constexpr int kTargetFeatures = 1500;

// ORB's descriptor: 256 bits.
using Descriptor = std::array<std::uint64_t, 4>;

std::vector<Descriptor> descriptorsOf(const cv::Mat& rows) {
  std::vector<Descriptor> out(static_cast<std::size_t>(rows.rows));
  for (int r = 0; r < rows.rows; ++r) {
    std::memcpy(out[static_cast<std::size_t>(r)].data(), rows.ptr(r), sizeof(Descriptor));
  }
  return out;
}

// x86-64's baseline has no popcount instruction: the library's stand-in costs ten times as much,
// so a copy for processors with it is chosen at load time. Other processors have one anyway.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define ZINDELO_WITH_POPCOUNT __attribute__((target_clones("popcnt", "default")))
#else
#define ZINDELO_WITH_POPCOUNT
#endif

inline int hamming(const Descriptor& a, const Descriptor& b) {
  return std::popcount(a[0] ^ b[0]) + std::popcount(a[1] ^ b[1]) + std::popcount(a[2] ^ b[2]) +
         std::popcount(a[3] ^ b[3]);
}

// For each picture feature, the nearest target feature when it is clearly nearer than the
// second nearest (the ratio test). Brute force by hand: OpenCV's matcher pays a call and a trace
// region per pair, which alone took twice the frame budget.
ZINDELO_WITH_POPCOUNT std::vector<std::pair<int, int>> ratioMatches(
    const std::vector<Descriptor>& picture, const std::vector<Descriptor>& target) {
  std::vector<std::pair<int, int>> matches;
  for (std::size_t q = 0; q < picture.size(); ++q) {
    int best = INT_MAX, second = INT_MAX, bestIndex = -1;
    for (std::size_t t = 0; t < target.size(); ++t) {
      const int d = hamming(picture[q], target[t]);
      if (d < best) {
        second = best;
        best = d;
        bestIndex = static_cast<int>(t);
      } else if (d < second) {
        second = d;
      }
    }
    if (bestIndex >= 0 && second != INT_MAX &&
        static_cast<float>(best) < kRatio * static_cast<float>(second)) {
      matches.emplace_back(static_cast<int>(q), bestIndex);
    }
  }
  return matches;
}

cv::Mat wrap(const GreyImage& image) {
  return cv::Mat(image.height, image.width, CV_8UC1,
                 const_cast<std::uint8_t*>(image.pixels.data()));
}

struct TargetModel {
  std::string name;
  std::vector<cv::Point2f> points;
  std::vector<Descriptor> descriptors;
  std::vector<cv::Point2f> corners;  // the picture's, in its own pixels
  std::vector<cv::Point3f> cornersMetres;
};

// The corners the homography puts in the picture must form a convex quad of some size there;
// anything else is a chance agreement.
bool plausibleQuad(const std::vector<cv::Point2f>& quad, cv::Size picture) {
  if (!cv::isContourConvex(quad)) return false;
  const double area = cv::contourArea(quad);
  return area > 0.01 * picture.area() && area < 4.0 * picture.area();
}

glm::quat toQuat(const cv::Matx33d& m) {
  glm::mat3 rotation;
  for (int col = 0; col < 3; ++col) {
    for (int row = 0; row < 3; ++row) {
      rotation[col][row] = static_cast<float>(m(row, col));
    }
  }
  return glm::normalize(glm::quat_cast(rotation));
}

}  // namespace

struct TargetMatcher::Impl {
  cv::Ptr<cv::ORB> pictureFeatures = cv::ORB::create(kPictureFeatures);
  std::vector<TargetModel> models;

  std::optional<ActiveTrackable> find(const TargetModel& model,
                                      const std::vector<cv::KeyPoint>& keypoints,
                                      const std::vector<Descriptor>& descriptors, cv::Size picture);
};

TargetMatcher::TargetMatcher(const std::vector<ImageTarget>& targets)
    : impl_(std::make_unique<Impl>()) {
  auto targetFeatures = cv::ORB::create(kTargetFeatures);
  for (const auto& target : targets) {
    TargetModel model;
    model.name = target.name;
    std::vector<cv::KeyPoint> keypoints;
    cv::Mat descriptors;
    targetFeatures->detectAndCompute(wrap(target.image), cv::noArray(), keypoints, descriptors);
    model.descriptors = descriptorsOf(descriptors);
    for (const auto& k : keypoints) model.points.push_back(k.pt);
    const auto w = static_cast<float>(target.image.width);
    const auto h = static_cast<float>(target.image.height);
    model.corners = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    // Target frame: centred, y to the picture's top, in metres.
    const auto metresPerPixel = static_cast<float>(target.widthMetres) / w;
    for (const auto& c : model.corners) {
      model.cornersMetres.emplace_back((c.x - w / 2) * metresPerPixel,
                                       (h / 2 - c.y) * metresPerPixel, 0.0f);
    }
    if (static_cast<int>(model.descriptors.size()) < kMinInliers) {
      Log::warning("AR target \"" + target.name + "\" has too few features to be found");
    }
    impl_->models.push_back(std::move(model));
  }
}

TargetMatcher::~TargetMatcher() = default;

std::vector<ActiveTrackable> TargetMatcher::match(const GreyImage& picture) {
  std::vector<ActiveTrackable> found;
  if (!picture.valid() || impl_->models.empty()) return found;
  try {
    const cv::Mat frame = wrap(picture);
    std::vector<cv::KeyPoint> keypoints;
    cv::Mat rows;
    impl_->pictureFeatures->detectAndCompute(frame, cv::noArray(), keypoints, rows);
    if (rows.rows < kMinInliers) return found;
    const auto descriptors = descriptorsOf(rows);
    for (const auto& model : impl_->models) {
      if (auto trackable = impl_->find(model, keypoints, descriptors, frame.size())) {
        found.push_back(std::move(*trackable));
      }
    }
  } catch (const cv::Exception& e) {
    Log::warning(std::string("AR matching failed: ") + e.what());
  }
  return found;
}

std::optional<ActiveTrackable> TargetMatcher::Impl::find(const TargetModel& model,
                                                         const std::vector<cv::KeyPoint>& keypoints,
                                                         const std::vector<Descriptor>& descriptors,
                                                         cv::Size picture) {
  std::vector<cv::Point2f> targetPoints, picturePoints;
  for (auto [query, train] : ratioMatches(descriptors, model.descriptors)) {
    targetPoints.push_back(model.points[static_cast<std::size_t>(train)]);
    picturePoints.push_back(keypoints[static_cast<std::size_t>(query)].pt);
  }
  if (static_cast<int>(targetPoints.size()) < kMinInliers) return std::nullopt;

  std::vector<unsigned char> agreeing;
  cv::Mat homography =
      cv::findHomography(targetPoints, picturePoints, cv::USAC_FAST, kRansacPixels, agreeing);
  if (homography.empty() || cv::countNonZero(agreeing) < kMinInliers) return std::nullopt;
  std::vector<cv::Point2f> quad;
  cv::perspectiveTransform(model.corners, quad, homography);
  if (!plausibleQuad(quad, picture)) return std::nullopt;

  const double focal = TrackerCameraModel::focalPixels(picture.width, picture.height);
  const cv::Matx33d camera(focal, 0, picture.width / 2.0, 0, focal, picture.height / 2.0, 0, 0, 1);
  cv::Vec3d rotationVector, translation;
  if (!cv::solvePnP(model.cornersMetres, quad, camera, cv::noArray(), rotationVector, translation,
                    false, cv::SOLVEPNP_IPPE) ||
      translation[2] <= 0) {
    return std::nullopt;
  }
  cv::Matx33d rotation;
  cv::Rodrigues(rotationVector, rotation);
  // The solver's camera looks down +z with y down; ours looks down -z with y up.
  const cv::Matx33d flip(1, 0, 0, 0, -1, 0, 0, 0, -1);
  const cv::Vec3d position = flip * translation;
  return ActiveTrackable{model.name,
                         glm::vec3(static_cast<float>(position[0]), static_cast<float>(position[1]),
                                   static_cast<float>(position[2])),
                         toQuat(flip * rotation)};
}

}  // namespace zindelo
