#include "platform/ar/TrackerCameraModel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zindelo {

namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;

}  // namespace

double TrackerCameraModel::focalPixels(int width, int height) {
  return 0.5 * std::max(width, height) / std::tan(0.5 * kViewDegreesLongSide * kRadiansPerDegree);
}

double TrackerCameraModel::coveredVerticalFieldOfView(int width, int height, double viewAspect) {
  const double pictureAspect = static_cast<double>(width) / height;
  // A view wider than the picture shows only this much of its height.
  const double shownHeight = height * std::min(1.0, pictureAspect / viewAspect);
  return 2.0 * std::atan(0.5 * shownHeight / focalPixels(width, height)) / kRadiansPerDegree;
}

}  // namespace zindelo
