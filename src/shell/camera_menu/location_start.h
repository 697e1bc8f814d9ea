#pragma once
#include "platform/engine/task.h"

namespace orvella {

class World;

// Starts the device's location service for the statistics and logs the
// first fix: "GPS disabilitato da utente" when the user has turned location
// off, "GPS disabilitato" when the service failed, otherwise "Location: "
// with latitude, longitude, altitude, horizontal accuracy and time stamp.
// A service still starting after 20 one-second waits ends the task without
// a line. The service stays on.
Task StartLocationForStatistics(World& world);

}  // namespace orvella
