#pragma once
// The camera the tracker assumes for a picture, having no calibration: a view
// of 65 degrees across the picture's long side, centred, with square pixels
// (near a phone's back camera and a webcam). Poses are solved under it, so a
// scene camera that draws content over the shown picture must see as it does.

namespace zindelo {

class TrackerCameraModel {
 public:
  static constexpr double kViewDegreesLongSide = 65.0;

  // The focal length, in the picture's pixels.
  static double focalPixels(int width, int height);
  // The vertical field of view, in degrees, of a view of `viewAspect` (width : height) that the
  // picture covers: scaled to fill it, its excess cropped evenly (a landscape picture on a
  // portrait screen loses its sides, on a wider window its top and bottom).
  static double coveredVerticalFieldOfView(int width, int height, double viewAspect);
};

}  // namespace zindelo
