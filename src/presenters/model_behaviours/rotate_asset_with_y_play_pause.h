#pragma once
#include <cstdint>

#include "platform/ar/tracking_state.h"
#include "platform/engine/math.h"
#include "platform/ui/press_handler.h"

namespace orvella {

class ImageTarget;
class Transform;

// The touch rotation the 3D presenters give a displayed model. A press on
// the model stands it upright about the world forward axis (keeping its
// heading) and spins it about its own z axis; play, pause and reset buttons
// drive the spin. The image target above the model shows or hides the touch
// hint, the effects and wizard buttons and the lighting sets: a loss stops
// the spin, turns the model back and deactivates it for good.
//
// The presenter adds it disabled, calls ConnectForData, fills the scene
// objects below and enables it. It hears its image target and the buttons
// until it is destroyed. Any scene object left unset is skipped.
class RotateAssetWithYPlayPause : public PressHandler, public TrackingStateListener {
 public:
  // Set by the presenter.
  float myRotationSpeed = 25;  // degrees per second
  SceneObject* my3DTouchHand = nullptr;
  SceneObject* myFX = nullptr;
  SceneObject* myDayLight = nullptr;
  SceneObject* myNightLight = nullptr;
  SceneObject* myResetRotationButton = nullptr;
  SceneObject* myFXWizardButton = nullptr;
  SceneObject* myPlayRotationButton = nullptr;
  SceneObject* myPauseRotationButton = nullptr;

  // Run-time state.
  Quat originalRotation;  // world rotation when the behaviour started
  float resetRotationSpeed = 1;
  bool isRotateY = false;  // spinning
  std::int32_t posOrNeg = 1;
  Transform* model = nullptr;
  bool myEnable3dRotation = false;

  // The record's Enable3DRotation. Clear, it hides the rotation buttons and
  // the night set, and the hint once the behaviour runs.
  void ConnectForData(bool enable3dRotation);
  // Slides the touch hint off screen.
  void HideMy3DTouchHand();

  void OnMyResetRotationButtonClicked(SceneObject& button);
  void OnMyPlayRotationButtonClicked(SceneObject& button);
  void OnMyPauseRotationButtonClicked(SceneObject& button);

  void Start() override;
  void Update() override;
  void OnDestroyed() override;
  void OnPressChanged(bool pressed) override;
  void OnTrackingStateChanged(TrackingState previous, TrackingState current) override;

 private:
  void OnTrackingFound();
  void OnTrackingLost();
  // Back towards originalRotation, by seconds since the app started x
  // resetRotationSpeed (all the way after the app's first second).
  void TurnBack();
  // Starts or stops the spin, journalling a change.
  void SetSpinning(bool spinning);
  bool WizardWanted() const;

  ImageTarget* target_ = nullptr;
};

}  // namespace orvella
