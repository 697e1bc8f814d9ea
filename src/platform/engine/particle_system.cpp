/*
 * Play and Stop share one routine that gathers the target systems, then flips and journals those
 * whose state differs.
 */
#include "platform/engine/particle_system.h"

#include "platform/engine/journal.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"

namespace orvella {

void ParticleSystem::Play(bool withChildren) { Switch(true, withChildren); }
void ParticleSystem::Stop(bool withChildren) { Switch(false, withChildren); }

void ParticleSystem::Switch(bool play, bool withChildren) {
  std::vector<ParticleSystem*> systems{this};
  // The search result replaces the initial list, so this system is not handled twice.
  if (withChildren) systems = sceneObject().ComponentsInChildren<ParticleSystem>(true);
  for (ParticleSystem* s : systems) {
    if (s->playing_ == play) continue;
    s->playing_ = play;
    world().journal().Record(channel::kParticles, s->sceneObject().Path() + (play ? " play" : " stop"));
  }
}

}  // namespace orvella
