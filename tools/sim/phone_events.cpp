/*
 * Sets what the simulated phone senses from script commands. SetPhoneState picks a helper by the
 * command's name; each helper checks its arguments before it changes the device or capture, so a
 * refused command leaves the earlier state. Arguments are read by position, so their number must
 * have been checked beforehand.
 */
#include "tools/sim/phone_events.h"

#include <cstdio>
#include <stdexcept>

#include "tools/sim/screen_number.h"

namespace orvella {

namespace {

std::string Accelerometer(SimulatedDevice& device, const ScriptCommand& c) {
  float axis[3];
  for (int i = 0; i < 3; ++i) {
    const auto value = ScreenNumber(c.args[i]);
    if (!value) return "accel takes three numbers, not '" + c.args[i] + "'";
    // Gathered first and set together below, so a bad third number does not leave the first two
    // applied.
    axis[i] = *value;
  }
  device.SetAcceleration({axis[0], axis[1], axis[2]});
  return "";
}

std::string Location(SimulatedDevice& device, const ScriptCommand& c) {
  if (c.args.size() == 1) {
    if (c.args[0] != "off") return "location takes LAT LON or off";
    device.SetLocationEnabledByUser(false);
    return "";
  }
  const auto latitude = ScreenNumber(c.args[0]);
  const auto longitude = ScreenNumber(c.args[1]);
  // The missing-value tests come first, so the range tests see only parsed numbers. The limits
  // themselves, such as 90 and -180, are accepted.
  if (!latitude || !longitude || *latitude < -90 || *latitude > 90 || *longitude < -180 || *longitude > 180)
    return "location takes a latitude (-90..90) and a longitude (-180..180)";
  device.SetLocationEnabledByUser(true);
  device.SetLastFix(LocationFix{.latitude = *latitude, .longitude = *longitude});
  return "";
}

// "HH:MM:SS DD-MM-YYYY", each part its digits only.
std::string LocalClock(SimulatedCapture& capture, const ScriptCommand& c) {
  LocalTime time;
  char end = 0;
  // The closing %c catches leftovers: "12:30:45x" fills four fields instead of three and fails.
  // The lengths refuse short parts, as "9:05:00" scans well but has 7 characters, not 8.
  const bool read =
      std::sscanf(c.args[0].c_str(), "%2d:%2d:%2d%c", &time.hour, &time.minute, &time.second, &end) == 3 &&
      std::sscanf(c.args[1].c_str(), "%2d-%2d-%4d%c", &time.day, &time.month, &time.year, &end) == 3 &&
      c.args[0].size() == 8 && c.args[1].size() == 10;
  if (!read) return "clock takes HH:MM:SS DD-MM-YYYY";
  try {
    // The scan does not check ranges, so "99:00:00" gets this far; a time refused here with
    // invalid_argument becomes the message below.
    capture.SetLocalTime(time);
  } catch (const std::invalid_argument&) {
    return "no such time: " + c.args[0] + " " + c.args[1];
  }
  return "";
}

}  // namespace

// Keep these names in step with SetPhoneState, which treats a name it does not test for as
// "torch".
bool IsPhoneStateCommand(const std::string& name) {
  return name == "accel" || name == "location" || name == "torch" || name == "clock";
}

std::string SetPhoneState(const SimulatedBackends& simulated, const ScriptCommand& c) {
  if (c.name == "accel") return Accelerometer(simulated.device, c);
  if (c.name == "location") return Location(simulated.device, c);
  if (c.name == "clock") return LocalClock(simulated.capture, c);
  if (c.args[0] != "none") return "torch takes none";
  simulated.tracking.torchAvailable = false;
  return "";
}

}  // namespace orvella
