#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "presenters/model_presenter/model_controls.h"
#include "presenters/model_presenter/model_presenter.h"
#include "recognition/marker_3d3d.h"

namespace orvella {

// The presenter on the template of "3D3D" targets: a day and a night model,
// each from its own bundle and version, fetched one after the other through
// the versioned cache; no model shows unless both arrived. A detection hangs
// the day model under the tracked image with the touch-rotation behaviour;
// the effects button swaps it for the night model and back. The night model
// stays hidden until the effects button attaches it. A loss lets go of both
// (destroyed); the link buttons keep them.
//
// Preference appName + "ISBROWSEROPEN_3D3D". Statistics "insertMarker"
// ("3D3D") and "interazioni".
class CloudRecoTrackable3D3DEventHandler : public ModelPresenter, public ModelControls {
 public:
  struct Shared : ModelPresenterShared {
    RotateAssetWithYPlayPause* rotateScript = nullptr;
    bool IsDownloadNight = false;  // the night bundle of the last download arrived
  };

  // Set by the recognition controller before ConnectForData; an empty
  // record value leaves the previous one.
  std::string URLAssetBundle1;
  std::string URLAssetBundle2;
  std::string AssetFileName1;
  std::int32_t Version1 = 0;
  std::string AssetFileName2;
  std::int32_t Version2 = 0;
  bool enable3DRotation = true;

  std::shared_ptr<const Marker3D3D> myButtons;

  // Run-time state: day (1) and night (2).
  SceneObject* assetInstance1 = nullptr;
  SceneObject* assetInstance2 = nullptr;
  SceneObject* model3D1 = nullptr;  // tagged "3DModel1"
  SceneObject* model3D2 = nullptr;  // tagged "3DModel2"
  bool mAttached1 = false;
  bool mAttached2 = false;

  CloudRecoTrackable3D3DEventHandler();

  Shared& shared() const override;
  void OnDestroyed() override;

  // From the recognition controller, once per recognition of a "3D3D" target.
  void ConnectForData(std::shared_ptr<const Marker3D3D> buttons);
  void StartIfDownloadAssetBundle(const std::string& assetFileName1, std::int32_t version1,
                                  const std::string& assetFileName2, std::int32_t version2);
  // The name arguments are not used: each bundle's first asset is its model.
  Task Download3DAssets(std::string strURL1, std::string assetName1, std::int32_t version1, std::string strURL2,
                        std::string assetName2, std::int32_t version2);
  void SetInstanceModelToOff();
  void OnFXButtonClicked(SceneObject* button);

 protected:
  void StartKindParts() override;
  bool HasModel() const override { return assetInstance1 != nullptr; }
  void StartModelDownload() override;
  void TakeLoadedModels(const std::vector<SceneObject*>& instances) override;
  void ActivateModels() override;
  bool ShowModel() override;
  void ShowActionButtons() override;
  void StartAutomaticOpening() override;
  void HideModelForLoss() override;
  void ReleaseModel() override { SetInstanceModelToOff(); }
  // The instances and what points into them go; tracking stays as it is.
  void ForgetInstances();
  void ShowControls(bool detected) override { ShowSlider(detected); }
  void SetBundleLoaded(std::size_t index, bool loaded) override;

 private:
  // One model under the template, the other put away.
  void ShowUnderTarget(SceneObject* shown, SceneObject* putAway);
};

}  // namespace orvella
