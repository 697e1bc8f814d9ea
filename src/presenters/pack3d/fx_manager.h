#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/component.h"

namespace orvella {

class AudioSource;
class CloudRecoTrackable3DPackEventHandler;
class ParticleSystem;

namespace Box3D {

// A draw's raw number r, 0 <= r < 2^31 - 1, uniformly distributed.
using WinDraw = std::function<std::int32_t()>;

// Each call seeds a new generator from the system clock, mixed with the
// number of draws made so far: draws within one clock tick still differ.
class ClockSeededDraw {
 public:
  std::int32_t operator()();

 private:
  std::uint32_t draws_ = 0;
};

// r doubled as a 32-bit signed number, wrapping: above 1 (a win) exactly
// when 1 <= r < 2^30.
std::int32_t DoubledWrapping(std::int32_t r);

// The prize draw of a pack and its effects, on the object tagged "FXManager"
// inside the model. A win plays the particle systems on its object and below
// it and the winning sound and shows the presenter's web button (the prize
// link); a loss stops the presenter's countdown and plays the losing sound.
// Logs "NUMERO USCITO: N" for each draw; the platform journals the effects.
class FXManager : public Component {
 public:
  // Shared by every FXManager of one app.
  struct Shared {
    bool hasWin = false;  // the last draw won
    WinDraw draw = ClockSeededDraw{};
  };

  // Set in the model.
  AudioSource* audioWinning = nullptr;
  AudioSource* audioLose = nullptr;
  // Run-time state.
  std::vector<ParticleSystem*> particleSystems;  // collected again by each win and reset
  CloudRecoTrackable3DPackEventHandler* cloudRecoTrackable3DPack = nullptr;  // found among the ancestors

  void Start() override;

  std::int32_t ChooseWinWithProbability();
  // One draw for the presenter's pack.
  void PlayParticleSystem(CloudRecoTrackable3DPackEventHandler& presenter);
  // The effects and both sounds stopped.
  void ResetParticleSystem();

  Shared& shared() const;

 private:
  void CollectParticleSystems();
};

}  // namespace Box3D
}  // namespace orvella
