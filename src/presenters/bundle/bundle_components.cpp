#include "presenters/bundle/bundle_components.h"

#include <memory>

#include "platform/bundle/component_registry.h"
#include "platform/engine/collider.h"
#include "platform/engine/light.h"
#include "platform/engine/particle_system.h"
#include "platform/engine/physics_body.h"
#include "platform/engine/world.h"
#include "platform/media/audio_source.h"

namespace orvella {

void RegisterBundleComponents(ComponentRegistry& registry) {
  registry.Register<Collider>("Collider").Field("isTrigger", &Collider::isTrigger);
  registry.Register<AudioSource>("AudioSource").Sound("clip", [](AudioSource& source, const BundleSound& sound) {
    source.clip = std::make_shared<const AudioClip>(AudioClip{sound.entry, sound.seconds});
  });
  registry.Register<ParticleSystem>("ParticleSystem");
  registry.Register<PhysicsBody>("PhysicsBody")
      .Field("mass", &PhysicsBody::mass)
      .Field("drag", &PhysicsBody::drag)
      .Field("angularDrag", &PhysicsBody::angularDrag)
      .Field("useGravity", &PhysicsBody::useGravity);
  registry.Register<Light>("Light");
}

namespace {

struct BundleComponents {
  std::unique_ptr<ComponentRegistry> registry;
};

}  // namespace

const ComponentRegistry& BundleComponentsOf(World& world) {
  auto& state = world.ClassState<BundleComponents>();
  if (!state.registry) {
    state.registry = std::make_unique<ComponentRegistry>();
    RegisterBundleComponents(*state.registry);
  }
  return *state.registry;
}

}  // namespace orvella
