#pragma once
#include <vector>

#include "platform/engine/component.h"

namespace orvella {

class BoatPathFollower;
class PathFollower;
class TurnDegree;

// The bridge scene a model may carry on its tagged object: the cars cross,
// the first car's arrival opens both bridges and sets the boat sailing, and
// the first bridge to finish its turn ends the scene. The bridges and the
// boat wait, disabled, from the start; the rest runs while the class-wide
// startSceneON is set (the 3D presenter's effects button sets it, a release
// of the model clears it).
class PonteGirevoleManager : public Component {
 public:
  struct Shared {
    bool startSceneON = false;
  };

  // Set in the scene; missing ones are skipped.
  TurnDegree* ponte1 = nullptr;
  TurnDegree* ponte2 = nullptr;
  std::vector<PathFollower*> carManager;  // the first car's arrival is the cue
  BoatPathFollower* boatManager = nullptr;
  SceneObject* boat = nullptr;  // the boat's own follower does the sailing

  void Start() override;
  void Update() override;

 private:
  void EnableAfterCars(bool enabled);
};

}  // namespace orvella
