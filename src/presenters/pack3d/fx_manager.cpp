/*
 * Draws a win or a loss for a pack and runs or stops the effects that follow. A draw yields a raw
 * number, doubling it with wrap-around gives the signed value, and anything above 1 wins. The
 * result stays in the shared hasWin, which the presenter reads when it releases the pack.
 */
#include "presenters/pack3d/fx_manager.h"

#include <chrono>
#include <limits>
#include <random>
#include <string>

#include "platform/engine/particle_system.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"
#include "platform/media/audio_source.h"
#include "presenters/pack3d/cloud_reco_trackable_3d_pack_event_handler.h"

namespace orvella::Box3D {

// Both halves of the clock count enter the seed. The upper bound is inclusive, so the largest
// result is 2^31 - 2.
std::int32_t ClockSeededDraw::operator()() {
  const auto ticks = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  std::seed_seq seed{static_cast<std::uint32_t>(ticks), static_cast<std::uint32_t>(ticks >> 32), ++draws_};
  std::minstd_rand generator(seed);
  std::uniform_int_distribution<std::int32_t> below(0, std::numeric_limits<std::int32_t>::max() - 1);
  return below(generator);
}

// Multiplying as unsigned avoids signed overflow, which is undefined. 1 gives 2 and wins; 2^30
// gives 2^31, which reads back as -2^31 and loses.
std::int32_t DoubledWrapping(std::int32_t r) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(r) * 2u);
}

FXManager::Shared& FXManager::shared() const { return world().ClassState<Shared>(); }

void FXManager::Start() {
  cloudRecoTrackable3DPack = sceneObject().ComponentInParents<CloudRecoTrackable3DPackEventHandler>();
}

std::int32_t FXManager::ChooseWinWithProbability() { return DoubledWrapping(shared().draw()); }

void FXManager::CollectParticleSystems() {
  particleSystems = sceneObject().ComponentsInChildren<ParticleSystem>();
}

void FXManager::PlayParticleSystem(CloudRecoTrackable3DPackEventHandler& presenter) {
  const std::int32_t drawn = ChooseWinWithProbability();
  log().Write("NUMERO USCITO: " + std::to_string(drawn));
  if (drawn > 1) {
    CollectParticleSystems();
    for (ParticleSystem* effect : particleSystems) effect->Play(true);
    if (audioWinning) audioWinning->Play();
    if (presenter.myWWWButton) presenter.myWWWButton->SetActiveFlag(true);
    shared().hasWin = true;
  } else {
    presenter.StopTimers();
    log().Write("HAI PERSOOOOSOSOSOOSOOO*******");
    if (audioLose) audioLose->Play();
    shared().hasWin = false;
  }
}

// Collects again instead of relying on the list of an earlier win, and stops just what is playing.
void FXManager::ResetParticleSystem() {
  CollectParticleSystems();
  for (ParticleSystem* effect : particleSystems)
    if (effect->playing()) effect->Stop(true);
  for (AudioSource* sound : {audioWinning, audioLose})
    if (sound && sound->playing()) sound->Stop();
}

}  // namespace orvella::Box3D
