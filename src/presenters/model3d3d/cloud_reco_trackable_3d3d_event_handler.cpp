/*
 * Shows one of two downloaded models at a time and swaps them on request. The order day, then
 * night runs through the whole flow: Download3DAssets requests them so, SetBundleLoaded takes
 * index 1 as the night bundle, and TakeLoadedModels assigns the instances by the same positions.
 * ShowModel attaches the day model and hides the night one, after which OnFXButtonClicked
 * exchanges them, with isNightLight recording which is on view. ForgetInstances drops both models
 * together with the pointers into them.
 */
#include "presenters/model3d3d/cloud_reco_trackable_3d3d_event_handler.h"

#include <utility>

#include "platform/engine/scene.h"
#include "platform/engine/world.h"
#include "presenters/video/video_panels.h"

namespace orvella {

namespace {

constexpr ModelPresenterKind kModelPair{
    .browserKeySuffix = "ISBROWSEROPEN_3D3D",
    .statisticKind = "3D3D",
    .scaleButtonsPeriod = 4,
    .linkButtonsRelease = false,
    .pageMessageCleansCache = true,
    .showDownloadFinished = true,
    .logCountdown = false,
};

}  // namespace

CloudRecoTrackable3D3DEventHandler::CloudRecoTrackable3D3DEventHandler() : ModelPresenter(kModelPair) {}

CloudRecoTrackable3D3DEventHandler::Shared& CloudRecoTrackable3D3DEventHandler::shared() const {
  return world().ClassState<Shared>();
}

void CloudRecoTrackable3D3DEventHandler::StartKindParts() {
  SetShown(myMessageStartInteration, false);
  FindRotationButtons(sceneObject().scene());
  ListenForClicks(myFXButton, "OnFXButtonClicked", [this](SceneObject* b) { OnFXButtonClicked(b); });
}

void CloudRecoTrackable3D3DEventHandler::OnDestroyed() {
  ModelPresenter::OnDestroyed();
  // Class-wide state is not tied to this presenter's life, so the pointer is cleared rather than
  // left aimed at a behaviour that is gone.
  shared().rotateScript = nullptr;
}

// Index 1 is the night bundle and has its own flag here; other indexes, such as 0 for the day
// bundle, go to the base.
void CloudRecoTrackable3D3DEventHandler::SetBundleLoaded(std::size_t index, bool loaded) {
  if (index == 1)
    shared().IsDownloadNight = loaded;
  else
    ModelPresenter::SetBundleLoaded(index, loaded);
}

void CloudRecoTrackable3D3DEventHandler::ConnectForData(std::shared_ptr<const Marker3D3D> buttons) {
  myButtons = std::move(buttons);
  TakeRecord(*myButtons);
  enable3DRotation = myButtons->Enable3DRotation;
  StartModelDownload();
}

// Supplies the current names and versions to the form with parameters, so a download can be
// started without passing them again.
void CloudRecoTrackable3D3DEventHandler::StartModelDownload() {
  StartIfDownloadAssetBundle(AssetFileName1, Version1, AssetFileName2, Version2);
}

void CloudRecoTrackable3D3DEventHandler::StartIfDownloadAssetBundle(const std::string& assetFileName1,
                                                                    std::int32_t version1,
                                                                    const std::string& assetFileName2,
                                                                    std::int32_t version2) {
  BeginDownload();
  std::string day = BundleUrl(URLAssetBundle1, assetFileName1);
  std::string night = BundleUrl(URLAssetBundle2, assetFileName2);
  StartDownloadTask(
      Download3DAssets(std::move(day), assetFileName1, version1, std::move(night), assetFileName2, version2));
}

Task CloudRecoTrackable3D3DEventHandler::Download3DAssets(std::string strURL1, std::string /*assetName1*/,
                                                          std::int32_t version1, std::string strURL2,
                                                          std::string /*assetName2*/, std::int32_t version2) {
  // The order of this list fixes the positions by which the results are told apart later.
  return DownloadModels({{std::move(strURL1), version1}, {std::move(strURL2), version2}});
}

void CloudRecoTrackable3D3DEventHandler::TakeLoadedModels(const std::vector<SceneObject*>& instances) {
  // Recognised again once its models had come: the earlier pair goes.
  if (assetInstance1 || assetInstance2) ForgetInstances();
  // at() throws std::out_of_range on a list that is too short instead of reading past its end.
  assetInstance1 = instances.at(0);
  assetInstance2 = instances.at(1);
}

// The night model is made active too: its tagged object is looked up next.
void CloudRecoTrackable3D3DEventHandler::ActivateModels() {
  SetShown(assetInstance2, true);
  SetShown(assetInstance1, true);
}

// Both tagged objects must be found before the day model is attached. If either is missing,
// mAttached1 stays false and a later call repeats the lookup.
bool CloudRecoTrackable3D3DEventHandler::ShowModel() {
  const Scene& scene = sceneObject().scene();
  if (!mAttached1) {
    model3D1 = scene.FindTagged("3DModel1");
    if (!model3D1) {
      log().Write("model3D1 == null - True");
      return false;
    }
    model3D2 = scene.FindTagged("3DModel2");
    if (!model3D2) {
      log().Write("model3D2 == null - True");
      return false;
    }
    TakeModelSound(*assetInstance1);
    AttachUnderTarget(*assetInstance1);
    SetShown(assetInstance1, true);
    mAttached1 = true;
  }
  // The day model is on show; the night one waits for the effects button.
  SetShown(assetInstance2, false);
  Shared& state = shared();
  // The behaviour goes on the day model's tagged object only, and only when none is recorded;
  // ForgetInstances clears the record for the next pair.
  if (!state.rotateScript) state.rotateScript = AddRotation(*model3D1, enable3DRotation, myFXDayLight);
  SpinRotation(state.rotateScript);
  // The button is shown without asking the record, since it is the way to reach the night model.
  SetShown(myFXButton, true);
  SetShown(myFXDayLight, true);
  SetShown(myFXNightLight, false);
  isNightLight = false;
  isDayLight = true;
  return true;
}

void CloudRecoTrackable3D3DEventHandler::ShowActionButtons() {
  ApplyLinkButtons();
  ApplyAudioGuideButton(AudioGuideRule::FollowRecord);
}

// Only a social timer alone opens a page by itself.
void CloudRecoTrackable3D3DEventHandler::StartAutomaticOpening() {
  // With timerFacebook 5 and timerWww 0 a count-down of 5 starts; with 5 and 3, or 0 and 3, none
  // does.
  if (timerFacebook != 0 && timerWww == 0) StartCountdown(TheTimePassFB(timerFacebook));
}

void CloudRecoTrackable3D3DEventHandler::HideModelForLoss() {
  // Puts the pair back to day on view and night hidden, because ShowModel shows the day instance
  // only while first attaching it.
  if (myFXDayLight) SetShown(assetInstance1, true);
  if (myFXNightLight) SetShown(assetInstance2, false);
  SetShown(myFXDayLight, false);
  SetShown(myFXNightLight, false);
  // With this flag set, a press of the effects button would take the branch that brings up the day
  // model.
  isNightLight = true;
  isDayLight = false;
}

void CloudRecoTrackable3D3DEventHandler::SetInstanceModelToOff() {
  ReleaseTracking();
  ForgetInstances();
}

void CloudRecoTrackable3D3DEventHandler::ForgetInstances() {
  mAttached1 = false;
  mAttached2 = false;
  // The behaviour sits on the day model, so the shared pointer is dropped before that model is
  // destroyed.
  shared().rotateScript = nullptr;
  DestroyInstance(assetInstance1);
  DestroyInstance(assetInstance2);
  model3D1 = nullptr;
  model3D2 = nullptr;
}

// Without a night light object a press does nothing. Otherwise isNightLight false brings the night
// model and turns true, and the next press reverses both.
void CloudRecoTrackable3D3DEventHandler::OnFXButtonClicked(SceneObject* /*button*/) {
  if (!myFXNightLight) return;
  if (isNightLight) {
    ShowUnderTarget(assetInstance1, assetInstance2);
    mAttached1 = true;
  } else {
    ShowUnderTarget(assetInstance2, assetInstance1);
    mAttached2 = true;
  }
  isNightLight = !isNightLight;
  isDayLight = !isNightLight;
}

// A null model to show is skipped, but the other is put away either way.
void CloudRecoTrackable3D3DEventHandler::ShowUnderTarget(SceneObject* shown, SceneObject* putAway) {
  if (shown) {
    AttachUnderTarget(*shown);
    SetShown(shown, true);
  }
  SetShown(putAway, false);
}

}  // namespace orvella
