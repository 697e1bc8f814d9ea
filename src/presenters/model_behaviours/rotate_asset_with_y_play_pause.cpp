/*
 * Turns a displayed model while its image is in view and switches the hint, effects, lights and
 * buttons that go with it. Start stores the model's rotation and subscribes to the image target
 * and the buttons. From then on tracking changes, presses and clicks arrive as callbacks that set
 * visibility and call SetSpinning, while Update reads isRotateY and does the turning. A press
 * brings up the rotation buttons; a loss ends the spin and turns the model back towards the stored
 * rotation.
 */
#include "presenters/model_behaviours/rotate_asset_with_y_play_pause.h"

#include <cmath>
#include <string_view>

#include "platform/ar/image_target.h"
#include "platform/engine/scene.h"
#include "platform/engine/world.h"
#include "platform/ui/animate.h"
#include "platform/ui/button.h"
#include "platform/ui/compact_text.h"
#include "presenters/model3d/cloud_reco_trackable_3d_event_handler.h"
#include "presenters/video/video_panels.h"

namespace orvella {

namespace {

// Both places share x = -13, so the hint moves straight up or down by 609 units (-211 against
// -820).
constexpr Vec3 kHintShown{-13, -211, 0};
constexpr Vec3 kHintHidden{-13, -820, 0};
constexpr double kHintSlideSeconds = 0.1;
constexpr double kHintShownSeconds = 5;
constexpr double kHintHideDelayAfterConnect = 0.5;
constexpr const char* kHideHint = "HideMy3DTouchHand";

// Models whose scenes have no effects of their own to offer.
constexpr std::string_view kModelsWithoutWizard[] = {"PelvaraMonumento(Clone)", "CorvellaCentro(Clone)"};

// Ties a button field to its listener name and its handler through member pointers. Start and
// OnDestroyed walk the same table, so a listener is removed under the name it was added with.
struct RotationButton {
  SceneObject* RotateAssetWithYPlayPause::*object;
  const char* name;
  void (RotateAssetWithYPlayPause::*handler)(SceneObject&);
};

constexpr RotationButton kRotationButtons[] = {
    {&RotateAssetWithYPlayPause::myResetRotationButton, "OnMyResetRotationButtonClicked",
     &RotateAssetWithYPlayPause::OnMyResetRotationButtonClicked},
    {&RotateAssetWithYPlayPause::myPlayRotationButton, "OnMyPlayRotationButtonClicked",
     &RotateAssetWithYPlayPause::OnMyPlayRotationButtonClicked},
    {&RotateAssetWithYPlayPause::myPauseRotationButton, "OnMyPauseRotationButtonClicked",
     &RotateAssetWithYPlayPause::OnMyPauseRotationButtonClicked},
};

Button* ButtonOn(SceneObject* object) { return object ? object->ComponentOf<Button>() : nullptr; }

void SlideHint(SceneObject* hint, Vec3 to) {
  if (hint) AnimatePosition(*hint, to, kHintSlideSeconds);
}

}  // namespace

void RotateAssetWithYPlayPause::ConnectForData(bool enable3dRotation) {
  myEnable3dRotation = enable3dRotation;
  if (enable3dRotation) return;
  SetShown(myResetRotationButton, false);
  SetShown(myPlayRotationButton, false);
  SetShown(myPauseRotationButton, false);
  // The delayed slide is asked for only once the behaviour has started; before that the hint stays
  // where it is.
  if (my3DTouchHand && started()) CallLater(kHideHint, kHintHideDelayAfterConnect, [this] { HideMy3DTouchHand(); });
  SetShown(myNightLight, false);
}

void RotateAssetWithYPlayPause::HideMy3DTouchHand() { SlideHint(my3DTouchHand, kHintHidden); }

void RotateAssetWithYPlayPause::Start() {
  // The model and its rotation first: registering reports the current
  // state at once, and a loss turns the model back to that rotation.
  model = &transform();
  originalRotation = model->rotation();
  target_ = sceneObject().ComponentInParents<ImageTarget>();
  if (target_) target_->AddStateListener(*this);
  for (const RotationButton& b : kRotationButtons) {
    SetShown(this->*b.object, false);
    if (Button* button = ButtonOn(this->*b.object))
      button->clickListeners().Add({this, b.name}, [this, handler = b.handler](SceneObject& clicked) {
        (this->*handler)(clicked);
      });
  }
}

void RotateAssetWithYPlayPause::OnDestroyed() {
  for (const RotationButton& b : kRotationButtons)
    if (Button* button = ButtonOn(this->*b.object)) button->clickListeners().Remove({this, b.name});
  if (target_) target_->RemoveStateListener(*this);
}

void RotateAssetWithYPlayPause::Update() {
  if (!isRotateY) return;
  const auto seconds = static_cast<float>(world().time().frameDelta);
  // Scaling by the frame time keeps the speed independent of the frame rate: 25 degrees per second
  // over a 0.02 s frame gives 0.5 degrees. posOrNeg gives the direction.
  model->Rotate(Vec3::Forward(), myRotationSpeed * seconds * static_cast<float>(posOrNeg));
}

// The earlier state is not consulted, so a change between two states on the same side runs the
// same path again.
void RotateAssetWithYPlayPause::OnTrackingStateChanged(TrackingState /*previous*/, TrackingState current) {
  if (IsFound(current))
    OnTrackingFound();
  else
    OnTrackingLost();
}

void RotateAssetWithYPlayPause::OnTrackingFound() {
  if (myEnable3dRotation) {
    SlideHint(my3DTouchHand, kHintShown);
    CallLater(kHideHint, kHintShownSeconds, [this] { HideMy3DTouchHand(); });
  } else {
    SlideHint(my3DTouchHand, kHintHidden);
  }
  SetShown(myFXWizardButton, WizardWanted());
  // The rotation buttons wait for a press on the model: OnPressChanged shows pause and reset.
  SetShown(myPlayRotationButton, false);
  SetShown(myPauseRotationButton, false);
  SetShown(myResetRotationButton, false);
  SetShown(myFX, true);
  SetShown(myDayLight, true);
  SetShown(myNightLight, false);
}

bool RotateAssetWithYPlayPause::WizardWanted() const {
  const auto* presenter = sceneObject().scene().FindComponent<CloudRecoTrackable3DEventHandler>();
  // With no presenter or no instance to name, the button is offered. Names must match in full,
  // "(Clone)" included.
  if (!presenter || !presenter->assetInstance) return true;
  for (std::string_view name : kModelsWithoutWizard)
    if (presenter->assetInstance->name() == name) return false;
  return true;
}

void RotateAssetWithYPlayPause::OnTrackingLost() {
  SlideHint(my3DTouchHand, kHintHidden);
  // Stopped first, so that no later Update turns the model away from the rotation TurnBack gives
  // it.
  SetSpinning(false);
  TurnBack();
  SetShown(myDayLight, false);
  sceneObject().SetActiveFlag(false);
}

void RotateAssetWithYPlayPause::SetSpinning(bool spinning) {
  // A call that changes nothing leaves the journal alone, such as a loss while the model is
  // already still.
  if (spinning == isRotateY) return;
  isRotateY = spinning;
  world().journal().Record(channel::kSpin,
                           sceneObject().Path() + (spinning ? " on " + CompactNumber(myRotationSpeed) : " off"));
}

void RotateAssetWithYPlayPause::TurnBack() {
  // At 0.4 s with resetRotationSpeed 1 the model goes 40 % of the way; at 12 s the factor 12 is
  // clamped to 1 and the stored rotation is reached in this one call.
  const auto factor = static_cast<float>(world().time().time) * resetRotationSpeed;
  model->SetRotation(Slerp(model->rotation(), originalRotation, Clamp01(factor)));
}

void RotateAssetWithYPlayPause::OnPressChanged(bool pressed) {
  // A press may come in the frame the behaviour is enabled, before it starts.
  if (!pressed || !model) return;
  SlideHint(my3DTouchHand, kHintHidden);
  SetShown(myResetRotationButton, true);
  SetShown(myFXWizardButton, false);
  SetShown(myFX, false);
  SetShown(myDayLight, true);
  SetShown(myNightLight, false);
  SetShown(myPauseRotationButton, true);
  SetShown(myPlayRotationButton, false);
  // Upright about the world forward axis, keeping the heading of the
  // model's right axis in the x-y plane; any tilt goes.
  const Vec3 right = model->right();
  // 57.29578 turns radians into degrees. A right axis of (0, 1, 0) gives 90; one of (0.6, 0, 0.8)
  // gives 0, since its z part is dropped.
  const float heading = std::atan2(right.y, right.x) * 57.29578f;
  model->SetRotation(Quat::FromAngleAxis(heading, Vec3::Forward()));
  SetSpinning(true);
}

void RotateAssetWithYPlayPause::OnMyPlayRotationButtonClicked(SceneObject& /*button*/) {
  SetSpinning(true);
  SetShown(myPlayRotationButton, false);
  SetShown(myPauseRotationButton, true);
}

void RotateAssetWithYPlayPause::OnMyPauseRotationButtonClicked(SceneObject& /*button*/) {
  SetSpinning(false);
  SetShown(myPlayRotationButton, true);
  SetShown(myPauseRotationButton, false);
}

// Ends what a press began: the spin stops and the effects come back, so spinning again takes
// another press on the model.
void RotateAssetWithYPlayPause::OnMyResetRotationButtonClicked(SceneObject& /*button*/) {
  SetSpinning(false);
  TurnBack();
  if (myPlayRotationButton) {
    myPlayRotationButton->SetActiveFlag(false);
    SetShown(myPauseRotationButton, false);
  }
  SetShown(myResetRotationButton, false);
  SetShown(myFX, true);
  SetShown(myFXWizardButton, true);
}

}  // namespace orvella
