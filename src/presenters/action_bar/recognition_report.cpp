/*
 * Sends one recognition event to the statistics service, with the device's position written as
 * short decimal text.
 */
#include "presenters/action_bar/recognition_report.h"

#include <cstdio>

#include "platform/engine/device.h"
#include "services/web_services_manager.h"

namespace orvella {

std::string CoordinateText(double value) {
  char text[32];
  // Narrowed to float first, then written with seven significant digits; %g drops trailing zeros,
  // so 45.46420001 becomes "45.4642" and 0 becomes "0". The result fits the 32 bytes.
  std::snprintf(text, sizeof text, "%.7g", static_cast<double>(static_cast<float>(value)));
  return text;
}

void ReportRecognition(WebServicesManager& statistics, const Device& device, const std::string& uniqueTargetId,
                       const std::string& targetName, const std::string& kind) {
  const LocationFix fix = device.lastFix().value_or(LocationFix{});
  statistics.SendStatisticalData2WS("insertMarker", uniqueTargetId, targetName, kind, CoordinateText(fix.latitude),
                                    CoordinateText(fix.longitude), "1");
}

}  // namespace orvella
