/*
 * Builds the scene objects the model presenters work with and stores pointers to them in the
 * presenters' fields. PresenterObjects creates objects under a presenter's template with suffixed
 * names. AddCommonObjects fills the part shared by the model presenters; AddControlObjects then
 * adds the effects button, slider and night lighting, and has to run second because it hangs
 * widgets in the panel the first one made. The home button and focus marker are borrowed from the
 * video presenter, whose fields must be filled beforehand. The rotation buttons are built once,
 * apart from either presenter.
 */
#include "app/scenes/model_presenter_objects.h"

#include "app/scenes/screen_layout.h"

#include <memory>
#include <string>
#include <utility>

#include "platform/engine/light.h"
#include "platform/engine/scene.h"
#include "platform/media/audio_source.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/slider.h"
#include "presenters/model3d/cloud_reco_trackable_3d_event_handler.h"
#include "presenters/model3d3d/cloud_reco_trackable_3d3d_event_handler.h"
#include "presenters/model_presenter/model_panels.h"
#include "presenters/video/cloud_reco_trackable_event_handler.h"
#include "presenters/video/video_panels.h"

namespace orvella {

namespace {

namespace model_layout {
// In the 3D panel: the effects button on the screen while the panel is
// shown (it slides in from the right).
inline constexpr Vec3 kEffectsButton{150, 260, 0};
// The four rotation buttons share x 440 and run downwards from the top in equal steps: y is 300,
// 180, 60 and -60.
inline constexpr float kControlsColumn = 440;
inline constexpr float kControlsTop = 300;
inline constexpr float kControlsStep = 120;
}  // namespace model_layout

// The objects the rotation behaviour of either presenter drives.
void AddRotationControls(Scene& scene) {
  // The names here carry no suffix and are looked up exactly as written, so this must run once per
  // scene; a second run would create duplicates of each name.
  SceneObject& controls = scene.CreateObject("ModelControls");
  scene.CreateObject("3DTouchHand", &controls);
  scene.CreateObject("FX", &controls);
  // A column at the right edge, beside the model.
  const std::pair<const char*, const char*> buttons[] = {
      {"WizardButton", "Magic"}, {"Pause3DRotationButton", "Pause"}, {"Play3DRotationButton", "Turn"}, {"Reset3DButton", "Reset"}};
  float y = model_layout::kControlsTop;
  for (const auto& [name, caption] : buttons) {
    SceneObject& button = scene.CreateObject(name, &controls);
    button.Add<Button>();
    button.transform().SetLocalPosition({model_layout::kControlsColumn, y, 0});
    Caption(button, caption);
    y -= model_layout::kControlsStep;
  }
}

// Creates the objects of one presenter. It keeps references to the scene and the template object,
// so it must not outlive them; here it lives for a single build call.
class PresenterObjects {
 public:
  PresenterObjects(Scene& scene, ModelPresenter& presenter, std::string suffix)
      : scene_(scene), holder_(presenter.sceneObject()), suffix_(std::move(suffix)) {}

  // A null parent means the presenter's template object, not the scene's root. The name is the
  // field plus the suffix: "myPanel3D" becomes "myPanel3D3D" with the suffix "3D" and
  // "myPanel3D3D3D" with "3D3D". `shown` sets this object's own flag and leaves its parent's
  // alone.
  SceneObject& Object(const std::string& field, SceneObject* parent = nullptr, bool shown = true) {
    SceneObject& object = scene_.CreateObject(field + suffix_, parent ? parent : &holder_);
    object.SetActiveFlag(shown);
    return object;
  }
  SceneObject& ButtonObject(const std::string& field, SceneObject* parent, bool shown = true) {
    SceneObject& object = Object(field, parent, shown);
    object.Add<Button>();
    return object;
  }
  // A lighting set: an object with one light below it.
  SceneObject& LightSet(const std::string& field) {
    SceneObject& set = Object(field);
    // The suffix goes on the set alone; the light below it is called "Light" in each set, so reach
    // it through its set.
    scene_.CreateObject("Light", &set).Add<Light>();
    return set;
  }

 private:
  Scene& scene_;
  SceneObject& holder_;
  std::string suffix_;
};

void AddCommonObjects(const CloudRecoTrackableEventHandler& video, ModelPresenter& presenter, PresenterObjects& make) {
  // These pointers are copied as they stand at this moment; if the video presenter's fields are
  // filled later, this presenter keeps the old values. The objects stay shared, so a change to one
  // shows in both presenters.
  presenter.myHomeButton = video.myHomeButton;
  presenter.myFocusMarkerObject = video.myFocusMarkerObject;
  presenter.myFocusMarker = video.myFocusMarker;
  presenter.myAudioGuideITA = std::make_shared<const AudioClip>(AudioClip{"AudioGuidaITA.wav", 60});
  presenter.sceneObject().Add<AudioSource>();

  presenter.myPanelMenuUp = &make.Object("myPanelMenuUp");
  presenter.myPanelMenuUp->transform().SetLocalPosition(video_panels::kMenuHidden);
  presenter.myPanel3D = &make.Object("myPanel3D");
  presenter.myPanel3D->transform().SetLocalPosition(model_panels::kPanel3DHidden);
  int slot = 0;
  // Each call takes the next slot, so the order of the calls below is the order on the screen from
  // left to right. With the panel shown, slot 0 stands at x -440 and slot 5 at 440. The row is
  // centred for six buttons: a seventh would land at x 616, past the right edge at 540.
  auto barButton = [&](const char* field, const char* caption) {
    SceneObject& object = make.ButtonObject(field, presenter.myPanelMenuUp);
    object.transform().SetLocalPosition(screen_layout::ActionBarSlot(slot++));
    Caption(object, caption);
    return &object;
  };
  presenter.myFBButton = barButton("myFBButton", "Social");
  presenter.myWWWButton = barButton("myWWWButton", "Web");
  presenter.myCallButton = barButton("myCallButton", "Call");
  presenter.myInfoButton = barButton("myInfoButton", "Info");
  presenter.myPDFButton = barButton("myPDFButton", "PDF");
  presenter.myPlayButton = barButton("myPlayButton", "Audio");
  // The web button flashes amber and fades back to white; the audio guide
  // button swells a little.
  ColorTween& flash = presenter.myWWWButton->Add<ColorTween>();
  flash.SetFrom(Color{1, 0.75f, 0.2f, 1});
  flash.SetTo(Color{1, 1, 1, 1});
  presenter.myWWWColor = &flash;
  VectorTween& swell = presenter.myPlayButton->Add<VectorTween>(TweenKind::Scale);
  swell.SetFrom(Vec3::One());
  swell.SetTo(Vec3{1.2f, 1.2f, 1.2f});
  swell.SetDuration(0.3);
  presenter.myPlayScale = &swell;

  // Only the panel's own flag is cleared here; its text and stop button are created with theirs
  // set, so a presenter has one object to switch.
  presenter.myMessageStartInteration = &make.Object("myMessageStartInteration", nullptr, false);
  SceneObject& hintText = make.Object("myMessageStartInteractionLabel", presenter.myMessageStartInteration);
  presenter.myMessageStartInteractionLabel = &hintText.Add<Label>();
  presenter.myCancelTimerButton = &make.ButtonObject("myCancelTimerButton", presenter.myMessageStartInteration);
  PlaceStartHint(*presenter.myMessageStartInteration, hintText, *presenter.myCancelTimerButton);
  presenter.myAudioGuidaAvailableMessage = &make.Object("myAudioGuidaAvailableMessage", nullptr, false);
  presenter.myAudioGuidaAvailableMessage->transform().SetLocalPosition(model_panels::kAudioGuideHintAway);

  presenter.downloadAnimation = &make.Object("downloadAnimation", nullptr, false);
  presenter.downloadFinished = &make.Object("downloadFinished", nullptr, false);
  presenter.downloadRefocus = &make.Object("downloadRefocus", nullptr, false);
  presenter.myFXDayLight = &make.LightSet("myFXDayLight");
}

// `presenter` and `controls` are two sides of the same object. myPanel3D must already be set: a
// null parent makes PresenterObjects fall back to the template, and the button and slider would no
// longer slide with the panel.
void AddControlObjects(ModelPresenter& presenter, ModelControls& controls, PresenterObjects& make) {
  controls.myFXButton = &make.ButtonObject("myFXButton", presenter.myPanel3D, false);
  controls.myFXButton->transform().SetLocalPosition(model_layout::kEffectsButton);
  Caption(*controls.myFXButton, "Light");
  controls.mySliderScaler3D = &make.Object("mySliderScaler3D", presenter.myPanel3D, false);
  controls.sliderScaler3D = &controls.mySliderScaler3D->Add<Slider>();
  controls.myFXNightLight = &make.LightSet("myFXNightLight");
  // LightSet creates its object shown, so the night set is switched off here, leaving the day set
  // as the active one.
  controls.myFXNightLight->SetActiveFlag(false);
}

// A template because Presenter has to convert to both ModelPresenter and ModelControls; the same
// object is passed twice below, once as each.
template <class Presenter>
void AddPresenterObjects(Scene& scene, const CloudRecoTrackableEventHandler& video, Presenter& presenter,
                         const char* suffix) {
  PresenterObjects make(scene, presenter, suffix);
  AddCommonObjects(video, presenter, make);
  AddControlObjects(presenter, presenter, make);
}

}  // namespace

// Takes a plain ModelPresenter, since nothing built here touches ModelControls; this lets a
// presenter without the 3D controls use it.
void AddModelPresenterCommonObjects(Scene& scene, const CloudRecoTrackableEventHandler& video,
                                    ModelPresenter& presenter, const char* suffix) {
  PresenterObjects make(scene, presenter, suffix);
  AddCommonObjects(video, presenter, make);
}

void AddModelPresenterObjects(Scene& scene, const CloudRecoTrackableEventHandler& video,
                              CloudRecoTrackable3DEventHandler& model, CloudRecoTrackable3D3DEventHandler& pair) {
  AddRotationControls(scene);
  AddPresenterObjects(scene, video, model, "3D");
  AddPresenterObjects(scene, video, pair, "3D3D");
}

}  // namespace orvella
