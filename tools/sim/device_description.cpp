/*
 * Changes one field in a copy of the device's identity and sets the whole copy back, so an unknown
 * part or type returns its message before the device has changed.
 */
#include "tools/sim/device_description.h"

namespace orvella {

std::string SetDeviceDescription(SimulatedDevice& device, const ScriptCommand& c) {
  // Both arguments are read without a count check, so the caller must have made sure of two.
  const std::string& part = c.args[0];
  const std::string& text = c.args[1];
  DeviceIdentity identity = device.identity();
  if (part == "model") {
    identity.model = text;
  } else if (part == "name") {
    identity.name = text;
  } else if (part == "type") {
    if (text != "Unknown" && text != "Handheld" && text != "Console" && text != "Desktop")
      return "device type takes Unknown, Handheld, Console or Desktop";
    identity.type = text;
  } else {
    return "device takes model, name or type";
  }
  device.SetIdentity(std::move(identity));
  return "";
}

}  // namespace orvella
