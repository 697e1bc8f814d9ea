#pragma once
#include <string>

namespace orvella {

class Device;
class WebServicesManager;

// A coordinate as a single-precision number's default text: "45.4642", "0".
std::string CoordinateText(double value);

// "insertMarker" for a recognised target of `kind`, with the device's last
// location fix (0, 0 without one) and the count "1".
void ReportRecognition(WebServicesManager& statistics, const Device& device, const std::string& uniqueTargetId,
                       const std::string& targetName, const std::string& kind);

}  // namespace orvella
