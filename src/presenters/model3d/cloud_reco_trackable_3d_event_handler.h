#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "presenters/model_presenter/model_controls.h"
#include "presenters/model_presenter/model_presenter.h"
#include "recognition/marker.h"

namespace orvella {

class PonteGirevoleManager;

// The presenter on the template of "3D" targets: one model from an asset
// bundle, fetched through the versioned cache when the recognition
// controller connects a record, hung under the tracked image on each
// detection with the touch-rotation behaviour, its own sound or the audio
// guide, and an effects button that toggles the lighting or starts the
// model's animated scene. A loss or a link button lets go of the model; the
// next recognition builds a new instance (normally from the cache).
//
// Preference appName + "ISBROWSEROPEN_3D" ("FIRST", "TRUE", "FALSE"),
// shared with the pack presenter. Statistics "insertMarker" ("3D") and
// "interazioni". A released instance is destroyed.
class CloudRecoTrackable3DEventHandler : public ModelPresenter, public ModelControls {
 public:
  struct Shared : ModelPresenterShared {
    RotateAssetWithYPlayPause* rotateScript = nullptr;  // the behaviour of the model on display
  };

  // Set by the recognition controller before ConnectForData; an empty
  // record value leaves the previous one.
  std::string URLAssetBundle;
  std::string AssetFileName;
  std::int32_t Version = 0;
  bool enable3DRotation = true;
  bool enable3DFXButton = false;

  std::shared_ptr<const Marker> myButtons;

  // Run-time state.
  SceneObject* assetInstance = nullptr;  // the model instance, or none
  SceneObject* model3D = nullptr;        // its object tagged "3DModel", once attached
  PonteGirevoleManager* ponteManager = nullptr;
  bool isPonti = false;
  bool mAttached = false;

  CloudRecoTrackable3DEventHandler();

  Shared& shared() const override;
  void OnDestroyed() override;

  // From the recognition controller, once per recognition of a "3D" target.
  void ConnectForData(std::shared_ptr<const Marker> buttons);
  void StartIfDownloadAssetBundle();
  // `assetName` is not used: the bundle's first asset is the model.
  Task Download3DAssets(std::string url, std::string assetName);
  void SetInstanceModelToOff();
  void OnFXButtonClicked(SceneObject* button);

 protected:
  void StartKindParts() override;
  bool HasModel() const override { return assetInstance != nullptr; }
  void StartModelDownload() override { StartIfDownloadAssetBundle(); }
  void TakeLoadedModels(const std::vector<SceneObject*>& instances) override;
  void ActivateModels() override;
  bool ShowModel() override;
  void ShowActionButtons() override;
  void StartAutomaticOpening() override { StartCountdownByTimers(); }
  void HideModelForLoss() override;
  void ReleaseModel() override { SetInstanceModelToOff(); }
  // The instance and what points into it go; tracking stays as it is.
  void ForgetInstance();
  void ShowControls(bool detected) override { ShowSlider(detected); }
  void RestoreCameraView() override;
};

}  // namespace orvella
