/*
 * Clears the finder's tracked targets first, then sets it searching, so the search begins without
 * them.
 */
#include "presenters/recognition_restart.h"

#include "platform/ar/tracking_engine.h"
#include "platform/engine/world.h"

namespace orvella {

void RestartRecognition(World& world) {
  TargetFinder& finder = world.Require<TrackingEngine>().targetFinder();
  finder.ClearTrackedTargets();
  finder.StartSearching();
}

}  // namespace orvella
