/*
 * Carries one pack from its record to its release. A recognition stores the record and fetches the
 * bundle, the finished download leaves one inactive instance, and a detection activates it, finds
 * its parts and fits the game pieces. Attachment and look-up happen once per pack, guarded by
 * mAttached, and later detections reuse what was found. Touch and effect pointers sit in the
 * class-wide Shared and the rest in the presenter, so a release has to clear both sets.
 */
#include "presenters/pack3d/cloud_reco_trackable_3d_pack_event_handler.h"

#include <utility>

#include "platform/engine/physics_body.h"
#include "platform/engine/scene.h"
#include "platform/engine/world.h"
#include "presenters/pack3d/fx_manager.h"
#include "presenters/pack3d/pack_parts.h"
#include "presenters/pack3d/touch_pack_fake_physic.h"
#include "presenters/pack3d/touch_pack_physic.h"
#include "presenters/video/video_panels.h"

namespace orvella {

namespace {

// ModelPresenter keeps a reference to this constant, so it needs static lifetime. With the default
// appName the preference key becomes "ORVELLAISBROWSEROPEN_3D".
constexpr ModelPresenterKind kPack{
    .browserKeySuffix = "ISBROWSEROPEN_3D",
    .statisticKind = "3DPack",
    .scaleButtonsPeriod = 4,
    .linkButtonsRelease = false,
    .pageMessageCleansCache = false,
    .showDownloadFinished = true,
    .logCountdown = true,
};

}  // namespace

CloudRecoTrackable3DPackEventHandler::CloudRecoTrackable3DPackEventHandler() : ModelPresenter(kPack) {}

// The covariant return gives the base class the same object as its ModelPresenterShared part, so
// download flags and pack pointers live together.
CloudRecoTrackable3DPackEventHandler::Shared& CloudRecoTrackable3DPackEventHandler::shared() const {
  return world().ClassState<Shared>();
}

void CloudRecoTrackable3DPackEventHandler::OnDestroyed() {
  ModelPresenter::OnDestroyed();
  // The class-wide pieces must not outlive the scene they sit in.
  Shared& state = shared();
  state.model3DFake = nullptr;
  state.touchPackPhysic = nullptr;
  state.touchPackFakePhysic = nullptr;
  state.fxManager = nullptr;
}

void CloudRecoTrackable3DPackEventHandler::ConnectForData(std::shared_ptr<const Marker> buttons) {
  myButtons = std::move(buttons);
  // Copies links and timers out of myButtons, so the record has to be stored first.
  TakeRecord(*myButtons);
  StartIfDownloadAssetBundle();
}

void CloudRecoTrackable3DPackEventHandler::StartIfDownloadAssetBundle() {
  BeginDownload();
  std::string url = BundleUrl(URLAssetBundle, AssetFileName);
  StartDownloadTask(Download3DAssets(std::move(url), AssetFileName));
}

Task CloudRecoTrackable3DPackEventHandler::Download3DAssets(std::string url, std::string /*assetName*/) {
  return DownloadModels({{std::move(url), Version}});
}

void CloudRecoTrackable3DPackEventHandler::TakeLoadedModels(const std::vector<SceneObject*>& instances) {
  // A recognition during a download starts another one, so a second pack
  // may arrive: one pack stays, the one on show if there is one.
  Scene& scene = sceneObject().scene();
  // The shared pointers and lid fields point into the attached pack, so the newcomer is the one to
  // go.
  if (mAttached) {
    scene.Destroy(*instances.front());
    return;
  }
  if (assetInstance) scene.Destroy(*assetInstance);
  assetInstance = instances.front();
}

// Has to run before ShowModel: the instance arrives inactive, and FindPackPart skips inactive
// objects.
void CloudRecoTrackable3DPackEventHandler::ActivateModels() {
  assetInstance->SetActiveFlag(true);
  isPassedOnTrackingFound = true;
}

bool CloudRecoTrackable3DPackEventHandler::ShowModel() {
  Shared& state = shared();
  if (!mAttached) {
    // Parts are looked up in this pack only: see FindPackPart.
    SceneObject* effects = FindPackPart(*assetInstance, kFXManagerTag);
    state.fxManager = effects ? effects->ComponentOf<Box3D::FXManager>() : nullptr;
    model3D1 = FindPackPart(*assetInstance, kLidTag);
    model3D2 = FindPackPart(*assetInstance, kBoxTag);
    state.model3DFake = FindPackPart(*assetInstance, kLooseLidTag);
    if (!model3D1) {
      log().Write("model3D1 == null - True");
      return false;
    }
    if (!state.model3DFake) {
      log().Write("model3DFake == null - True");
      return false;
    }
    // Hidden only after the look-up, which could not find it inactive; mAttached keeps later
    // detections from searching again.
    state.model3DFake->SetActiveFlag(false);
    TakeModelSound(*assetInstance);
    AttachUnderTarget(*assetInstance);
    assetInstance->SetActiveFlag(true);
    mAttached = true;
  }
  // ReleaseModel nulls this pointer, so the next pack gets pieces of its own.
  if (!state.touchPackPhysic) AddGamePieces(state);
  if (state.fxManager) state.fxManager->SetEnabled(true);
  if (state.touchPackPhysic) state.touchPackPhysic->SetEnabled(true);
  if (state.touchPackFakePhysic) state.touchPackFakePhysic->SetEnabled(true);
  return true;
}

void CloudRecoTrackable3DPackEventHandler::AddGamePieces(Shared& state) {
  state.touchPackPhysic = &model3D1->AddDisabled<TouchPackPhysic>();
  state.touchPackFakePhysic = &state.model3DFake->AddDisabled<TouchPackFakePhysic>();
  PhysicsBody& body = state.model3DFake->Add<PhysicsBody>();
  body.mass = kLooseLidMass;
  body.drag = kLooseLidDrag;
  body.angularDrag = kLooseLidAngularDrag;
  body.useGravity = true;
  body.interpolation = PhysicsBody::Interpolation::None;
  body.collisionMode = PhysicsBody::CollisionMode::Discrete;
  looseLidBody = &body;
}

void CloudRecoTrackable3DPackEventHandler::ShowActionButtons() {
  SetShown(myFXDayLight, true);
  // False leaves the web button to the next step, which tests presence and not content: an empty
  // Www hides the button too, and only a missing one leaves it as it stands.
  ApplyLinkButtons(false);
  // Only a won draw shows the web button (the prize link).
  if (recordLinks().Www) SetShown(myWWWButton, false);
  ApplyAudioGuideButton(AudioGuideRule::FollowRecord);
}

void CloudRecoTrackable3DPackEventHandler::HideModelForLoss() { SetShown(myFXDayLight, false); }

void CloudRecoTrackable3DPackEventHandler::ReleaseModel() {
  ReleaseTracking();
  Shared& state = shared();
  SceneObject* released = assetInstance;
  assetInstance = nullptr;
  model3D1 = nullptr;
  model3D2 = nullptr;
  looseLidBody = nullptr;
  my3DAudio = nullptr;
  state.model3DFake = nullptr;
  state.touchPackPhysic = nullptr;
  state.touchPackFakePhysic = nullptr;
  mAttached = false;
  // hasWin holds the last draw of the whole app and is not cleared here, so a reset may find
  // nothing playing; fxManager is nulled only afterwards because the reset needs it.
  if (isPassedOnTrackingFound && state.fxManager && world().ClassState<Box3D::FXManager::Shared>().hasWin)
    state.fxManager->ResetParticleSystem();
  state.fxManager = nullptr;
  if (released) sceneObject().scene().Destroy(*released);
}

void CloudRecoTrackable3DPackEventHandler::StartInteractions() { StartCountdownByTimers(); }

void CloudRecoTrackable3DPackEventHandler::StopTimers() {
  log().Write("EHI STOP TIMERSSSSSS****");
  StopCountdown();
}

}  // namespace orvella
