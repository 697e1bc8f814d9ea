/*
 * Takes a model from its keyword to an object the user can place. DownloadModelSelected clears the
 * previous model and starts BundleTask, which fetches the bundle and leaves an inactive instance.
 * SettingModelSelected then picks the tagged model, scales it, copies it under the placement
 * object and the anchor, and adds the placer and the sound. Progress is published through the
 * flags in PlaneManager::Shared. ForgetModel has to undo what these steps leave behind, so state
 * added to them needs clearing there too.
 */
#include "placement/placement_model.h"

#include <cmath>
#include <exception>

#include "placement/every_http_as_https.h"
#include "placement/model_part_template.h"
#include "placement/placement_scale.h"
#include "placement/plane_manager.h"
#include "platform/ar/anchor.h"
#include "platform/ar/placer.h"
#include "platform/ar/placement_ui.h"
#include "platform/ar/plane_finder.h"
#include "platform/ar/touch_handler.h"
#include "platform/bundle/bundle.h"
#include "platform/bundle/bundle_error.h"
#include "platform/engine/collider.h"
#include "platform/engine/render_switch.h"
#include "platform/engine/renderer.h"
#include "platform/engine/scene.h"
#include "platform/engine/world.h"
#include "platform/media/audio_source.h"
#include "platform/net/bundle_cache.h"
#include "platform/net/bundle_request.h"
#include "platform/net/trimmed_address.h"
#include "platform/ui/ui_camera.h"
#include "presenters/bundle/bundle_components.h"
#include "presenters/model_presenter/model_bundle_fetch.h"

namespace orvella {

namespace {

constexpr float kStartScale = 0.1f;
constexpr double kFinishedNoticeSeconds = 0.5;
const Vec3 kTurnAxis{-1, 0, 0};

void SetShown(SceneObject* object, bool shown) {
  if (object) object->SetActiveFlag(shown);
}

void ResetLocalValues(SceneObject& object) {
  object.transform().SetLocalPosition(Vec3::Zero());
  object.transform().SetLocalRotation(Quat::Identity());
  object.transform().SetLocalScale(Vec3::One());
}

// The placement object's own shape (its renderer and collider), without
// the components that place and touch it.
SceneObject& CopyShape(const SceneObject& original, SceneObject& parent) {
  SceneObject& copy = parent.scene().CreateObject(original.name() + "(Clone)", &parent);
  if (const auto* renderer = original.ComponentOf<Renderer>()) {
    auto& made = copy.Add<Renderer>();
    made.mesh = renderer->mesh;
    made.material = renderer->material;
  }
  if (const auto* collider = original.ComponentOf<Collider>()) {
    auto& made = copy.Add<Collider>();
    made.mesh = collider->mesh;
    made.isTrigger = collider->isTrigger;
  }
  return copy;
}

}  // namespace

std::string PlacementModel::BundleFolderAddress(const std::string& baseUrl) {
  const std::size_t scheme = baseUrl.find("://");
  return "http://" + (scheme == std::string::npos ? baseUrl : baseUrl.substr(scheme + 3)) + kBundleFolder;
}

void PlacementModel::DownloadModelSelected(const std::string& keyword) {
  PlaneManager::Shared& shared = manager_.shared();
  shared.isAllAdded = shared.isComponentAdded = shared.isDownload = shared.isExist = false;
  // A download still under way would set up the model chosen before.
  manager_.StopTask(bundleTask_);
  Modello3DSelected = keyword;
  ForgetModel();
  shared.Download = false;
  bundleAddress = BundleFolderAddress(manager_.baseUrl());
  AssetFileName = keyword;
  SetShown(manager_.downloadAnimation, true);
  shared.downloading = true;
  bundleAddress += "/Android/" + AssetFileName;
  bundleTask_ = manager_.StartTask(BundleTask());
}

void PlacementModel::ForgetModel() {
  Scene& scene = manager_.sceneObject().scene();
  audi = nullptr;
  my3DAudio = nullptr;
  for (SceneObject* object : models3D) scene.Destroy(*object);
  for (SceneObject* object : {model3D, assetInstance, placementCopy_})
    if (object) scene.Destroy(*object);
  models3D.clear();
  model3D = assetInstance = placementCopy_ = nullptr;
  asset_.reset();
  scale = max = model3DoriginScale = scaleDiff = 0;
  // Cleared so that SettingModelSelected looks for the tagged model again once the next instance
  // is there.
  mAttached = false;
  if (SceneObject* cube = manager_.fakeCube) {
    for (SceneObject* child : cube->children()) scene.Destroy(*child);
    // Back to 0.1 on each axis, so a size left from the previous model does not carry over.
    cube->transform().SetLocalScale(Vec3::One() * kStartScale);
  }
  // Only the newest model's placer is used: the old one goes.
  if (manager_.placer) manager_.placer->sceneObject().Remove(*manager_.placer);
  manager_.placer = nullptr;
}

Task PlacementModel::BundleTask() {
  World& world = manager_.world();
  PlaneManager::Shared& shared = manager_.shared();
  // Named first: a temporary inside co_await is not safe with every compiler.
  const ModelBundleSource source{EveryHttpAsHttps(TrimmedAddress(bundleAddress)), manager_.Version};
  std::shared_ptr<BundleRequest> request;
  co_await RequestModelBundle(world, source, request);
  // Download says that the request has ended, even in failure. isDownload is set at the end, once
  // an instance exists, so the two differ after an error.
  shared.Download = true;
  if (!request->error().empty()) {
    manager_.log().Write(request->error());
    shared.isDownload = false;
    // For one frame after a failed request Download and downloading are both true; on success
    // downloading falls in the same frame.
    co_await NextFrame{};
    shared.downloading = false;
    SetShown(manager_.downloadAnimation, false);
    SetShown(manager_.downloadFinished, false);
    co_return;
  }
  shared.downloading = false;
  SceneObject* instance = Instantiate(*request);
  SetShown(manager_.downloadAnimation, false);
  if (!instance) {
    // A bundle that cannot be opened ends as a failed download: nothing is
    // set up, and the animation does not stay up.
    SetShown(manager_.downloadFinished, false);
    co_return;
  }
  assetInstance = instance;
  instance->SetActiveFlag(false);
  shared.isExist = true;
  SetShown(manager_.downloadFinished, true);
  manager_.StartTask(HideDownloadFinishedLater());
  shared.isDownload = true;
}

Task PlacementModel::HideDownloadFinishedLater() {
  co_await WaitSeconds{kFinishedNoticeSeconds};
  SetShown(manager_.downloadFinished, false);
}

// Exceptions thrown while opening, loading or instantiating are logged and come back as null,
// which BundleTask treats as a failed download.
SceneObject* PlacementModel::Instantiate(const BundleRequest& request) {
  World& world = manager_.world();
  try {
    const ComponentRegistry& registry = BundleComponentsOf(world);
    Bundle bundle = BundleCache::Of(world).Open(request, registry);
    if (bundle.assetNames().empty()) throw BundleError("no asset in " + request.address());
    // The first asset named is taken as the model. It is kept in asset_ because
    // CopyIntoPlacementObject makes its copies from it, after the bundle is unloaded.
    asset_ = bundle.LoadAsset(bundle.assetNames().front());
    // The orvella:: prefix is needed, as the member function of the same name would hide the free
    // one.
    SceneObject& instance = orvella::Instantiate(*asset_, *world.scene(), registry);
    bundle.Unload();
    return &instance;
  } catch (const std::exception& error) {
    manager_.log().Write(error.what());
    return nullptr;
  }
}

void PlacementModel::SettingModelSelected() {
  if (!mAttached && assetInstance) {
    assetInstance->SetActiveFlag(true);
    models3D = manager_.sceneObject().scene().FindAllTagged(kModelTag);
    if (models3D.empty()) {
      // Not tried again for this download; the instance goes back out of sight.
      assetInstance->SetActiveFlag(false);
      return;
    }
    // With several tagged objects the last one found is used. The search covers the scene, so it
    // need not lie inside the instance.
    model3D = models3D.back();
    mAttached = true;
  }
  if (!model3D || !manager_.fakeCube) return;
  // ScaleModel has to come before AddPlacer, which passes `scale` on as ProductSize.
  ScaleModel();
  TurnPlacementObject();
  CopyIntoPlacementObject();
  AddPlacer();

  PlaneManager::Shared& shared = manager_.shared();
  shared.isComponentAdded = shared.isAllAdded = true;
  if (assetInstance) assetInstance->SetActiveFlag(false);
  if (PlaneFinder* finder = manager_.m_PlaneFinder) {
    finder->SetEnabled(true);
    finder->hitTestMode = HitTestMode::Automatic;
  }
  manager_.placementUI = manager_.sceneObject().scene().FindComponent<PlacementUi>(true);
  manager_.SetUiInput(true);
  PlaySound();
}

void PlacementModel::ScaleModel() {
  const auto* shape = manager_.fakeCube->ComponentOf<Renderer>();
  if (!shape) return;
  max = LargestHalfExtent(*shape);
  model3DoriginScale = model3D->transform().localScale().x;
  scaleDiff = max - model3DoriginScale;
  const std::optional<int> divisor = ScaleDivisor(manager_.Android3DScaleFactor, manager_.log());
  // With max 0.5 and an original scale of 0.2 the difference is 0.3, the sum 0.5, and a divisor of
  // 5 gives 0.1. Up to max the sum is simply max; a larger original of 2 gives 2 + 1.5 = 3.5, then
  // 0.7. Without a divisor the original scale stays.
  scale = divisor ? (model3DoriginScale + std::abs(scaleDiff)) / static_cast<float>(*divisor) : model3DoriginScale;
  model3D->transform().SetLocalScale(Vec3::One() * scale);
}

void PlacementModel::TurnPlacementObject() {
  // A turn of 90 degrees about (-1, 0, 0) equals -90 about the x axis; the keyword
  // kTurnedTheOtherWay gets the opposite turn.
  const float degrees = Modello3DSelected == kTurnedTheOtherWay ? -90.0f : 90.0f;
  manager_.fakeCube->transform().SetLocalRotation(Quat::FromAngleAxis(degrees, kTurnAxis));
}

void PlacementModel::CopyIntoPlacementObject() {
  SceneObject& cube = *manager_.fakeCube;
  // There is no part when the model lies outside the instance, and then no model is copied. If the
  // model is the instance's root, the path is empty and the whole asset is copied.
  const std::optional<std::string> path = assetInstance ? PathBelow(*assetInstance, *model3D) : std::nullopt;
  const std::optional<ObjectTemplate> part = asset_ && path ? PartOfTemplate(*asset_, *path) : std::nullopt;
  World& world = manager_.world();
  const auto copyModelInto = [&](SceneObject& parent) {
    if (!part) return;
    // Puts the copy at its parent's origin with scale 1. The size from ScaleModel is therefore not
    // in the copies; AddPlacer hands it to the placer.
    ResetLocalValues(orvella::Instantiate(*part, parent.scene(), BundleComponentsOf(world), &parent));
  };
  copyModelInto(cube);
  SetRenderersInTree(cube, false);
  if (SceneObject* below = manager_.m_AnchorPlacement) {
    placementCopy_ = &CopyShape(cube, *below);
    copyModelInto(*placementCopy_);
    ResetLocalValues(*placementCopy_);
    SetRenderersInTree(*placementCopy_, false);
    manager_.m_PlacementAnchor = below->ComponentInParents<Anchor>(true);
  }
  manager_.shared().anchorExists = true;
}

void PlacementModel::AddPlacer() {
  SceneObject& cube = *manager_.fakeCube;
  Placer& placer = cube.Add<Placer>();
  placer.modelRenderer = cube.ComponentOf<Renderer>();
  placer.translationIndicator = manager_.m_TranslationIndicator;
  placer.rotationIndicator = manager_.m_RotationIndicator;
  placer.floor = manager_.m_Floor;
  placer.ProductSize = scale;
  placer.shadowRenderer = manager_.m_ShadowPlane;
  manager_.placer = &placer;
  // A handler already known or found in the scene is kept with its settings; one is made only when
  // there is none.
  if (!manager_.touchHandler) manager_.touchHandler = manager_.sceneObject().scene().FindComponent<TouchHandler>(true);
  if (!manager_.touchHandler) {
    TouchHandler& handler = cube.Add<TouchHandler>();
    handler.enablePinchScaling = true;
    handler.m_AugmentationObject = &cube.transform();
    manager_.touchHandler = &handler;
  }
}

void PlacementModel::PlaySound() {
  audi = manager_.sceneObject().ComponentOf<AudioSource>();
  my3DAudio = assetInstance ? assetInstance->ComponentInChildren<AudioSource>(true) : nullptr;
  if (!audi) return;
  // Plays on the manager's own source, since the instance holding my3DAudio has just been switched
  // off. A model without a sound gets myAudioDefault.
  audi->clip = my3DAudio ? my3DAudio->clip : manager_.myAudioDefault;
  audi->Play();
}

}  // namespace orvella
