/*
 * Builds the table that links class and field names in a model bundle to C++ components and their
 * members. Plain values go straight to member pointers, while references to sounds and scene
 * objects pass through small lambdas that turn them into what the component stores.
 * BundleComponentsOf keeps one such table per world and fills it on the first request; later
 * requests get the same table back.
 */
#include "presenters/bundle/bundle_components.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/bundle/component_registry.h"
#include "platform/engine/collider.h"
#include "platform/engine/light.h"
#include "platform/engine/particle_system.h"
#include "platform/engine/physics_body.h"
#include "platform/engine/world.h"
#include "platform/media/audio_source.h"
#include "presenters/model_behaviours/boat_path_follower.h"
#include "presenters/model_behaviours/destructible_objects.h"
#include "presenters/model_behaviours/path_follower.h"
#include "presenters/model_behaviours/ponte_girevole_manager.h"
#include "presenters/model_behaviours/rotate_asset.h"
#include "presenters/model_behaviours/rotate_asset_with_y_play_pause.h"
#include "presenters/model_behaviours/turn_degree.h"
#include "presenters/pack3d/fx_manager.h"
#include "presenters/pack3d/touch_pack_fake_physic.h"
#include "presenters/pack3d/touch_pack_physic.h"
#include "presenters/scene_behaviours/audio_tracking_manager.h"
#include "presenters/scene_behaviours/bouyancy_simple.h"
#include "presenters/scene_behaviours/fl_fill_amount.h"
#include "presenters/scene_behaviours/fl_rotate.h"
#include "presenters/scene_behaviours/fl_rotate_skip.h"
#include "presenters/scene_behaviours/fl_scale_tween.h"
#include "presenters/scene_behaviours/lava_movement_01.h"
#include "presenters/scene_behaviours/simple_move.h"
#include "presenters/scene_behaviours/simple_rotate.h"
#include "presenters/scene_behaviours/simple_rotate_scale.h"

namespace orvella {

namespace {

// A car or the boat: the points of its path name objects of the model.
template <class T>
void RegisterPathFollower(ComponentRegistry& registry, const std::string& className) {
  // The type Register returns depends on T here, so the Field calls with explicit types need the
  // template keyword to parse.
  registry.Register<T>(className)
      .Objects("path",
               [](T& follower, std::vector<SceneObject*> points) {
                 // Cleared first so that the list replaces the path instead of adding to it:
                 // setting four points twice leaves four, not eight.
                 follower.path.clear();
                 // Stores the addresses of the points' transforms in the order given. The follower
                 // does not own them, so the point objects must live as long as it uses the path.
                 for (SceneObject* point : points) follower.path.push_back(&point->transform());
               })
      .template Field<float>("speed", &T::speed)
      .template Field<float>("reachDist", &T::reachDist)
      .template Field<std::int32_t>("currentPoint", &T::currentPoint);
}

}  // namespace

// The quoted names are separate from the member pointers beside them, so renaming a C++ member
// leaves the bundle's name for it unchanged, and changing a quoted name changes what bundles must
// say. Field suits members that hold the value itself; Object and Objects are used where the
// component keeps a pointer that has to be found from a scene object.
void RegisterBundleComponents(ComponentRegistry& registry) {
  registry.Register<Collider>("Collider").Field("isTrigger", &Collider::isTrigger);
  registry.Register<AudioSource>("AudioSource").Sound("clip", [](AudioSource& source, const BundleSound& sound) {
    // Each source that is given a sound gets a clip object of its own. It is held as const, so
    // whoever shares the pointer cannot alter the clip through it.
    source.clip = std::make_shared<const AudioClip>(AudioClip{sound.entry, sound.seconds, sound.wav});
  });
  // Registered with no fields, as are several classes below: the class is known by name, but this
  // list offers nothing to set on it.
  registry.Register<ParticleSystem>("ParticleSystem");
  registry.Register<PhysicsBody>("PhysicsBody")
      .Field("mass", &PhysicsBody::mass)
      .Field("drag", &PhysicsBody::drag)
      .Field("angularDrag", &PhysicsBody::angularDrag)
      .Field("useGravity", &PhysicsBody::useGravity);
  registry.Register<Light>("Light");
  registry.Register<RotateAssetWithYPlayPause>("RotateAssetWithYPlayPause")
      .Field("myRotationSpeed", &RotateAssetWithYPlayPause::myRotationSpeed)
      .Field("resetRotationSpeed", &RotateAssetWithYPlayPause::resetRotationSpeed);
  registry.Register<RotateAsset>("RotateAsset")
      .Field("myRotationSpeed", &RotateAsset::myRotationSpeed)
      .Field("isRotateX", &RotateAsset::isRotateX)
      .Field("isRotateY", &RotateAsset::isRotateY)
      .Field("isRotateZ", &RotateAsset::isRotateZ)
      .Field("positiveRotation", &RotateAsset::positiveRotation);
  registry.Register<TurnDegree>("TurnDegree")
      .Field("myRotationSpeed", &TurnDegree::myRotationSpeed)
      .Field("myRotationDegree", &TurnDegree::myRotationDegree)
      .Field("positiveRotation", &TurnDegree::positiveRotation)
      .Field("remainingRotation", &TurnDegree::remainingRotation)
      .Field("isRotateX", &TurnDegree::isRotateX)
      .Field("isRotateY", &TurnDegree::isRotateY)
      .Field("isRotateZ", &TurnDegree::isRotateZ);
  registry.Register<DestructibleObjects>("DestructibleObjects");
  // Cars and the boat go through the same helper, so both take the same four field names. A field
  // added there reaches both, and both classes must then have it.
  RegisterPathFollower<PathFollower>(registry, "PathFollower");
  RegisterPathFollower<BoatPathFollower>(registry, "BoatPathFollower");
  // The bundle refers to whole scene objects, but the manager works with components on them, so
  // most of these lambdas look the component up. The lookup happens once, when the lambda runs, so
  // the spans, cars and boat must already carry their components by then. "boatManager" takes the
  // path follower from its object, while "boat" keeps the object itself.
  registry.Register<PonteGirevoleManager>("PonteGirevoleManager")
      .Object("ponte1", [](PonteGirevoleManager& m, SceneObject& span) { m.ponte1 = span.ComponentOf<TurnDegree>(); })
      .Object("ponte2", [](PonteGirevoleManager& m, SceneObject& span) { m.ponte2 = span.ComponentOf<TurnDegree>(); })
      .Objects("carManager",
               [](PonteGirevoleManager& m, std::vector<SceneObject*> cars) {
                 // Replaces any earlier list, as for a follower's path.
                 m.carManager.clear();
                 // Cars without a PathFollower are left out, so positions in carManager can differ
                 // from those in the bundle: of three cars where the second has none, the third
                 // ends up at index 1.
                 for (SceneObject* car : cars)
                   if (auto* follower = car->ComponentOf<PathFollower>()) m.carManager.push_back(follower);
               })
      .Object("boatManager",
              [](PonteGirevoleManager& m, SceneObject& boat) { m.boatManager = boat.ComponentOf<BoatPathFollower>(); })
      .Object("boat", [](PonteGirevoleManager& m, SceneObject& boat) { m.boat = &boat; });
  // The class lives in the Box3D namespace but is registered under its bare name. Its two sounds
  // are given as scene objects, from which the audio source is taken.
  registry.Register<Box3D::FXManager>("FXManager")
      .Object("audioWinning",
              [](Box3D::FXManager& fx, SceneObject& sound) { fx.audioWinning = sound.ComponentOf<AudioSource>(); })
      .Object("audioLose",
              [](Box3D::FXManager& fx, SceneObject& sound) { fx.audioLose = sound.ComponentOf<AudioSource>(); });
  registry.Register<TouchPackPhysic>("TouchPackPhysic");
  registry.Register<TouchPackFakePhysic>("TouchPackFakePhysic");
  registry.Register<SimpleMove>("SimpleMove");
  registry.Register<SimpleRotate>("SimpleRotate");
  registry.Register<SimpleRotateScale>("SimpleRotateScale");
  registry.Register<FLFillAmount>("FLFillAmount");
  registry.Register<FLRotate>("FLRotate").Field("rotateSpeed", &FLRotate::rotateSpeed);
  registry.Register<FLRotateSkip>("FLRotateSkip")
      .Field("skipTime", &FLRotateSkip::skipTime)
      .Field("skipAngle", &FLRotateSkip::skipAngle);
  registry.Register<FLScaleTween>("FLScaleTween")
      .Field("delay", &FLScaleTween::delay)
      .Field("scaleSize", &FLScaleTween::scaleSize)
      .Field("animatTime", &FLScaleTween::animatTime);
  registry.Register<BouyancySimple>("BouyancySimple")
      .Field("frequencyMin", &BouyancySimple::frequencyMin)
      .Field("frequencyMax", &BouyancySimple::frequencyMax)
      .Field("magnitude", &BouyancySimple::magnitude);
  registry.Register<LavaMovement_01>("LavaMovement_01").Field("scrollSpeed", &LavaMovement_01::scrollSpeed);
  registry.Register<AudioTrackingManager>("AudioTrackingManager");
}

namespace {

// Per-world holder of the table. A null pointer marks a world whose table has not been built yet.
struct BundleComponents {
  std::unique_ptr<ComponentRegistry> registry;
};

}  // namespace

// The returned reference points into state kept for the world, so it must not be used once that
// state is gone.
const ComponentRegistry& BundleComponentsOf(World& world) {
  auto& state = world.ClassState<BundleComponents>();
  // Only the first call for a world registers the classes; later ones skip this, so no name is
  // registered twice in the same table.
  if (!state.registry) {
    state.registry = std::make_unique<ComponentRegistry>();
    RegisterBundleComponents(*state.registry);
  }
  return *state.registry;
}

}  // namespace orvella
