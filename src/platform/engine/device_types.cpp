/*
 * Gives each screen orientation the fixed name that the device's journal entries use.
 */
#include "platform/engine/device_types.h"

namespace orvella {

const char* OrientationName(ScreenOrientation o) {
  switch (o) {
    case ScreenOrientation::Portrait: return "portrait";
    case ScreenOrientation::PortraitUpsideDown: return "portrait-upside-down";
    case ScreenOrientation::LandscapeLeft: return "landscape-left";
    case ScreenOrientation::LandscapeRight: return "landscape-right";
    case ScreenOrientation::Automatic: return "auto";
  }
  // Reached only by a value outside the enumerators, such as a cast integer.
  return "?";
}

}  // namespace orvella
