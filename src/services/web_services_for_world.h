#pragma once
#include "platform/engine/world.h"
#include "platform/net/http_client.h"
#include "services/web_services_manager.h"

namespace orvella {

// The statistics sender a component makes when it starts, from the services
// and the class-wide values of the world it lives in.
inline WebServicesManager WebServicesManagerFor(World& world) {
  return WebServicesManager(world.ClassState<WebServicesManager::Shared>(), world.Require<HttpClient>(),
                            world.device(), world.log());
}

}  // namespace orvella
