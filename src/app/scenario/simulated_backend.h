#pragma once
#include <stdexcept>

#include "app/app.h"

namespace orvella {

// The app's backend of one kind as the simulated one, whose device part the
// runner plays. Throws std::logic_error when the app runs on another backend
// of that kind or none: a script can only drive a simulated device.
template <class Sim, class Interface>
Sim& SimulatedBackend(App& app) {
  if (auto* simulated = dynamic_cast<Sim*>(app.world().service<Interface>())) return *simulated;
  throw std::logic_error("a script drives only simulated backends, and the app runs on another one");
}

}  // namespace orvella
