#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "presenters/model_presenter/model_presenter.h"
#include "recognition/marker.h"

namespace orvella {

class PhysicsBody;
class TouchPackFakePhysic;
class TouchPackPhysic;

namespace Box3D {
class FXManager;
}

// The presenter on the template of "3DPACK" targets: a closed box from an
// asset bundle whose lid the user pulls off. Pulling the lid swaps it for a
// loose copy that falls and can be flicked, starts the link countdown and
// runs a prize draw: a win plays the pack's effects and shows the web
// button, a loss stops the countdown. The countdowns never start on a
// detection, and no button lets go of the pack; a loss does, and the next
// recognition builds a new one (normally from the cache).
//
// Preference appName + "ISBROWSEROPEN_3D", shared with the one-model
// presenter: while either has its page open, both ignore detections.
// Statistics "insertMarker" ("3DPack") and "interazioni". A released pack
// is destroyed: kept below the template, its box would be drawn and touched
// again with the next one.
class CloudRecoTrackable3DPackEventHandler : public ModelPresenter {
 public:
  struct Shared : ModelPresenterShared {
    SceneObject* model3DFake = nullptr;  // the loose lid, tagged "3DModel"
    TouchPackPhysic* touchPackPhysic = nullptr;
    TouchPackFakePhysic* touchPackFakePhysic = nullptr;
    Box3D::FXManager* fxManager = nullptr;
  };

  // The loose lid's body: heavy on spin so a flick throws rather than twirls it.
  static constexpr float kLooseLidMass = 1;
  static constexpr float kLooseLidDrag = 0.001f;
  static constexpr float kLooseLidAngularDrag = 10;

  // Set by the recognition controller before ConnectForData; an empty
  // record value leaves the previous one.
  std::string URLAssetBundle;
  std::string AssetFileName;
  std::int32_t Version = 0;

  std::shared_ptr<const Marker> myButtons;

  // Run-time state.
  SceneObject* assetInstance = nullptr;  // the pack, or none
  SceneObject* model3D1 = nullptr;       // the lid, tagged "3DModel1", once attached
  SceneObject* model3D2 = nullptr;       // tagged "3DModel2"
  PhysicsBody* looseLidBody = nullptr;
  bool mAttached = false;
  bool isPassedOnTrackingFound = false;  // a detection was handled; never cleared

  CloudRecoTrackable3DPackEventHandler();

  Shared& shared() const override;
  void OnDestroyed() override;

  // From the recognition controller, once per recognition of a "3DPACK" target.
  void ConnectForData(std::shared_ptr<const Marker> buttons);
  void StartIfDownloadAssetBundle();
  // `assetName` is not used: the bundle's first asset is the pack.
  Task Download3DAssets(std::string url, std::string assetName);

  // The lid was pulled: the countdown of the smaller non-zero timer starts.
  void StartInteractions();
  // A lost draw: the countdown panel hides and every task stops.
  void StopTimers();

 protected:
  bool HasModel() const override { return assetInstance != nullptr; }
  void StartModelDownload() override { StartIfDownloadAssetBundle(); }
  void TakeLoadedModels(const std::vector<SceneObject*>& instances) override;
  void ActivateModels() override;
  bool ShowModel() override;
  void ShowActionButtons() override;
  void StartAutomaticOpening() override {}
  void HideModelForLoss() override;
  void ReleaseModel() override;

 private:
  // The lid's touch, the loose lid's touch and its free body, added once per pack.
  void AddGamePieces(Shared& state);
};

}  // namespace orvella
