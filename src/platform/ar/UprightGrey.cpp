#include "platform/ar/UprightGrey.h"

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

namespace zindelo {

GreyImage uprightGrey(const Image& feedPicture, bool turnedHalf) {
  if (!feedPicture.valid()) return {};
  const cv::Mat source(feedPicture.height, feedPicture.width,
                       feedPicture.channels == 4 ? CV_8UC4 : CV_8UC3,
                       const_cast<std::uint8_t*>(feedPicture.pixels.data()));
  cv::Mat grey;
  cv::cvtColor(source, grey, feedPicture.channels == 4 ? cv::COLOR_RGBA2GRAY : cv::COLOR_RGB2GRAY);
  GreyImage upright = GreyImage::blank(feedPicture.width, feedPicture.height);
  cv::Mat out(upright.height, upright.width, CV_8UC1, upright.pixels.data());
  // Bottom-up rows read top-down are upside down; after a half turn as well, only mirrored.
  cv::flip(grey, out, turnedHalf ? 1 : 0);
  return upright;
}

}  // namespace zindelo
