/*
 * Keeps the bridges and the boat disabled until the first car has disabled itself, then enables
 * them.
 */
#include "presenters/model_behaviours/ponte_girevole_manager.h"

#include "platform/engine/world.h"
#include "presenters/model_behaviours/boat_path_follower.h"
#include "presenters/model_behaviours/path_follower.h"
#include "presenters/model_behaviours/turn_degree.h"

namespace orvella {

void PonteGirevoleManager::Start() { EnableAfterCars(false); }

void PonteGirevoleManager::Update() {
  if (!world().ClassState<Shared>().startSceneON) return;
  // Only the first car is polled; an empty list or a null first entry means the cue never comes.
  if (carManager.empty() || !carManager.front() || carManager.front()->enabled()) return;
  EnableAfterCars(true);
}

void PonteGirevoleManager::EnableAfterCars(bool enabled) {
  // The casts give the three different pointer types one common type for the list.
  for (Component* part : {static_cast<Component*>(ponte1), static_cast<Component*>(ponte2),
                          static_cast<Component*>(boatManager)})
    if (part) part->SetEnabled(enabled);
}

}  // namespace orvella
