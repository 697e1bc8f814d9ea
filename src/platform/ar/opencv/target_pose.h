#pragma once
#include <optional>

#include "platform/ar/opencv/planar_tracker.h"
#include "platform/ar/tracking_backend.h"

namespace orvella {

// A pinhole camera in frame pixels.
struct CameraIntrinsics {
  double focal = 0;  // pixels
  double centreX = 0;
  double centreY = 0;
};

// The intrinsics under which a frame of `width` x `height` pixels, shown
// filling a screen as the drawn frame does (kept in shape, centred, cropped),
// lines up with a scene camera of `fieldOfViewDegrees` (vertical) on a screen
// of `screenWidth` x `screenHeight`.
CameraIntrinsics IntrinsicsForScreen(int width, int height, int screenWidth, int screenHeight,
                                     double fieldOfViewDegrees);

// Where the camera sees a printed picture `widthMetres` wide and
// `aspect` x as high whose corners are at `corners`; none when the corners
// give no pose.
std::optional<TargetPose> PoseFromCorners(const Quad& corners, double widthMetres, double aspect,
                                          const CameraIntrinsics& camera);

}  // namespace orvella
