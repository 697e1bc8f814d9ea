/*
 * Takes one model from a recognised record through download, display and release. ConnectForData
 * copies the record's values and starts the download; TakeLoadedModels stores the instance that
 * ActivateModels and ShowModel then dereference, so it has to come before them. ForgetInstance
 * undoes what ShowModel set up, which lets the next instance be attached afresh. The rotation
 * behaviour and the bridge scene's switch live in class-wide state, so they are cleared along with
 * the model.
 */
#include "presenters/model3d/cloud_reco_trackable_3d_event_handler.h"

#include <utility>

#include "platform/engine/scene.h"
#include "platform/engine/world.h"
#include "presenters/model_behaviours/ponte_girevole_manager.h"
#include "presenters/video/video_panels.h"

namespace orvella {

namespace {

constexpr ModelPresenterKind kOneModel{
    .browserKeySuffix = "ISBROWSEROPEN_3D",
    .statisticKind = "3D",
    .scaleButtonsPeriod = 5,
    .linkButtonsRelease = true,
    .pageMessageCleansCache = true,
    .showDownloadFinished = false,
    .logCountdown = false,
};

}  // namespace

CloudRecoTrackable3DEventHandler::CloudRecoTrackable3DEventHandler() : ModelPresenter(kOneModel) {}

CloudRecoTrackable3DEventHandler::Shared& CloudRecoTrackable3DEventHandler::shared() const {
  return world().ClassState<Shared>();
}

void CloudRecoTrackable3DEventHandler::StartKindParts() {
  FindRotationButtons(sceneObject().scene());
  ListenForClicks(myFXButton, "OnFXButtonClicked", [this](SceneObject* b) { OnFXButtonClicked(b); });
}

void CloudRecoTrackable3DEventHandler::OnDestroyed() {
  ModelPresenter::OnDestroyed();
  // The class-wide behaviour must not outlive the model it sits on.
  shared().rotateScript = nullptr;
}

// The record must not be null, as it is dereferenced at once. Its switches are copied before the
// download starts because ShowModel reads the members, not the record.
void CloudRecoTrackable3DEventHandler::ConnectForData(std::shared_ptr<const Marker> buttons) {
  myButtons = std::move(buttons);
  TakeRecord(*myButtons);
  enable3DRotation = myButtons->Enable3DRotation;
  enable3DFXButton = myButtons->Enable3DFXButton;
  StartIfDownloadAssetBundle();
}

void CloudRecoTrackable3DEventHandler::StartIfDownloadAssetBundle() {
  BeginDownload();
  std::string url = BundleUrl(URLAssetBundle, AssetFileName);
  StartDownloadTask(Download3DAssets(std::move(url), AssetFileName));
}

Task CloudRecoTrackable3DEventHandler::Download3DAssets(std::string url, std::string /*assetName*/) {
  return DownloadModels({{std::move(url), Version}});
}

void CloudRecoTrackable3DEventHandler::TakeLoadedModels(const std::vector<SceneObject*>& instances) {
  // Recognised again once its model had come (a camera searches on while
  // the model loads): the earlier instance goes, so one model stays.
  if (assetInstance) ForgetInstance();
  // front() needs a non-empty list; one address was requested, so the first entry is the model.
  assetInstance = instances.front();
}

void CloudRecoTrackable3DEventHandler::ActivateModels() { assetInstance->SetActiveFlag(true); }

// The attachment is done once per instance, guarded by mAttached, while the rotation and the
// lights are set again on each call that gets past the lookup.
bool CloudRecoTrackable3DEventHandler::ShowModel() {
  SetShown(myFXButton, enable3DFXButton);
  const Scene& scene = sceneObject().scene();
  if (SceneObject* tagged = scene.FindTagged("3DModel")) {
    if (auto* manager = tagged->ComponentOf<PonteGirevoleManager>()) {
      // The bridge scene is held here until the effects button enables it; isPonti makes that
      // button start the scene instead of switching lights.
      manager->SetEnabled(false);
      ponteManager = manager;
      isPonti = true;
    }
  }
  if (!mAttached) {
    // The tag is searched for in the scene, not just below assetInstance. A miss leaves mAttached
    // false, so a later call tries again.
    model3D = scene.FindTagged("3DModel");
    if (!model3D) {
      log().Write("model3D == null - True");
      return false;
    }
    TakeModelSound(*assetInstance);
    AttachUnderTarget(*assetInstance);
    assetInstance->SetActiveFlag(true);
    mAttached = true;
  }
  Shared& state = shared();
  // A behaviour is added only when none is recorded. ForgetInstance clears the pointer, so a new
  // instance gets its own.
  if (!state.rotateScript) state.rotateScript = AddRotation(*model3D, enable3DRotation, myFXDayLight);
  SpinRotation(state.rotateScript);
  SetShown(myFXButton, enable3DFXButton);
  SetShown(myFXDayLight, true);
  SetShown(myFXNightLight, false);
  isNightLight = false;
  isDayLight = true;
  return true;
}

void CloudRecoTrackable3DEventHandler::ShowActionButtons() {
  ApplyLinkButtons();
  ApplyAudioGuideButton(AudioGuideRule::HideUnlessGiven);
}

void CloudRecoTrackable3DEventHandler::HideModelForLoss() {
  SetShown(myFXDayLight, false);
  SetShown(myFXNightLight, false);
  // Both lights are hidden, but the flags say night: a press of the effects button from here would
  // switch to the day light first.
  isNightLight = true;
  isDayLight = false;
}

void CloudRecoTrackable3DEventHandler::SetInstanceModelToOff() {
  ReleaseTracking();
  ForgetInstance();
}

void CloudRecoTrackable3DEventHandler::ForgetInstance() {
  mAttached = false;
  shared().rotateScript = nullptr;
  DestroyInstance(assetInstance);
  model3D = nullptr;
  isPonti = false;
  // Left on, the switch would let the cars of the next instance move before the effects button is
  // pressed.
  world().ClassState<PonteGirevoleManager::Shared>().startSceneON = false;
}

void CloudRecoTrackable3DEventHandler::RestoreCameraView() {
  ShowSlider(false);
  SetShown(myFocusMarkerObject, true);
  SetShown(myHomeButton, true);
}

void CloudRecoTrackable3DEventHandler::OnFXButtonClicked(SceneObject* /*button*/) {
  if (isPonti) {
    if (SceneObject* tagged = sceneObject().scene().FindTagged("3DModel"))
      if (auto* manager = tagged->ComponentOf<PonteGirevoleManager>()) {
        // The switch lets the cars move, and the enabled manager then watches for the first one to
        // arrive. Lights are not toggled for such a model.
        world().ClassState<PonteGirevoleManager::Shared>().startSceneON = true;
        manager->SetEnabled(true);
      }
    return;
  }
  if (!myFXNightLight) return;
  isNightLight = !isNightLight;
  isDayLight = !isNightLight;
  SetShown(myFXNightLight, isNightLight);
  SetShown(myFXDayLight, isDayLight);
}

}  // namespace orvella
