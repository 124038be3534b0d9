#pragma once
// Pictures for the tracker's tests and bench: the shipped targets, a busy
// photo-like background, and a target placed in it at a pose, under the
// camera model the tracker assumes.

#include <cmath>
#include <filesystem>
#include <vector>

#include <opencv2/calib3d.hpp>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include "platform/ar/ArDataset.h"
#include "platform/ar/GreyImage.h"
#include "platform/ar/TrackerCameraModel.h"

namespace zindelo::testutil {

inline std::filesystem::path shippedDatasetDir() {
  return std::filesystem::path(ZINDELO_ASSETS_DIR) / "StreamingAssets" / ArDataset::kFolderName;
}

inline std::vector<ImageTarget> shippedTargets() {
  return ArDataset::load(shippedDatasetDir()).valueOr({});
}

inline cv::Mat asMat(GreyImage& image) {
  return cv::Mat(image.height, image.width, CV_8UC1, image.pixels.data());
}

// Soft colour fields under strokes and blobs of middling contrast, like a room.
inline GreyImage photoBackground(int width, int height, std::uint64_t seed) {
  cv::RNG rng(seed);
  GreyImage image = GreyImage::blank(width, height);
  cv::Mat out = asMat(image);
  cv::Mat coarse(height / 32, width / 32, CV_8UC1);
  rng.fill(coarse, cv::RNG::UNIFORM, 50, 210);
  cv::resize(coarse, out, out.size(), 0, 0, cv::INTER_CUBIC);
  for (int i = 0; i < 200; ++i) {
    cv::Point a(rng.uniform(0, width), rng.uniform(0, height));
    cv::line(out, a, a + cv::Point(rng.uniform(-100, 100), rng.uniform(-100, 100)),
             cv::Scalar(rng.uniform(20, 235)), rng.uniform(1, 8), cv::LINE_AA);
  }
  cv::GaussianBlur(out, out, {0, 0}, 1.4);
  return image;
}

// Where a target of `widthMetres` lands at `distance` metres straight ahead, turned by `yaw` and
// `pitch` degrees and moved by `offset` metres (right, down), under the tracker's camera.
struct StillPose {
  double distance = 0.4;
  double yaw = 0, pitch = 0;
  cv::Point2d offset{0, 0};
};

inline void placeTarget(GreyImage& picture, const ImageTarget& target, const StillPose& pose) {
  const double w = target.widthMetres;
  const double h = w * target.image.height / target.image.width;
  std::vector<cv::Point3f> corners{{float(-w / 2), float(-h / 2), 0},
                                   {float(w / 2), float(-h / 2), 0},
                                   {float(w / 2), float(h / 2), 0},
                                   {float(-w / 2), float(h / 2), 0}};
  const double focal = TrackerCameraModel::focalPixels(picture.width, picture.height);
  const cv::Matx33d camera(focal, 0, picture.width / 2.0, 0, focal, picture.height / 2.0, 0, 0, 1);
  const double rad = CV_PI / 180;
  std::vector<cv::Point2f> quad;
  cv::projectPoints(corners, cv::Vec3d(pose.pitch * rad, pose.yaw * rad, 0),
                    cv::Vec3d(pose.offset.x, pose.offset.y, pose.distance), camera, cv::noArray(),
                    quad);
  const float tw = float(target.image.width), th = float(target.image.height);
  const std::vector<cv::Point2f> source{{0, 0}, {tw, 0}, {tw, th}, {0, th}};
  GreyImage copy = target.image;
  cv::Mat out = asMat(picture);
  cv::warpPerspective(asMat(copy), out, cv::getPerspectiveTransform(source, quad), out.size(),
                      cv::INTER_LINEAR, cv::BORDER_TRANSPARENT);
}

}  // namespace zindelo::testutil
