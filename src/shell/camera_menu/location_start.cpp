/*
 * Polls the location service once a second as a coroutine, so the rest of the app keeps running
 * while it starts.
 */
#include "shell/camera_menu/location_start.h"

#include <sstream>

#include "platform/engine/world.h"

namespace orvella {

namespace {
constexpr int kInitialisingSteps = 20;
}  // namespace

Task StartLocationForStatistics(World& world) {
  Device& device = world.device();
  if (!device.locationEnabledByUser()) {
    world.log().Write("GPS disabilitato da utente");
    co_return;
  }
  device.StartLocation();
  int stepsLeft = kInitialisingSteps;
  // The status is tested before each wait, so a service that is ready at once costs no delay.
  while (device.locationStatus() == LocationStatus::Initializing && stepsLeft > 0) {
    co_await WaitSeconds{1};
    --stepsLeft;
  }
  if (device.locationStatus() == LocationStatus::Initializing) co_return;
  if (device.locationStatus() == LocationStatus::Failed) {
    world.log().Write("GPS disabilitato");
    co_return;
  }
  // Without a fix the default values are logged, so a "Location: " line alone does not prove that
  // one arrived.
  const LocationFix fix = device.lastFix().value_or(LocationFix{});
  std::ostringstream line;
  line << "Location: " << fix.latitude << " " << fix.longitude << " " << fix.altitude << " "
       << fix.horizontalAccuracy << " " << fix.timestamp;
  world.log().Write(line.str());
}

}  // namespace orvella
