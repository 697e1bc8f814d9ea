#include "app/scenes/model_presenter_objects.h"

#include <memory>
#include <string>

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

// The objects the rotation behaviour of either presenter drives.
void AddRotationControls(Scene& scene) {
  SceneObject& controls = scene.CreateObject("ModelControls");
  scene.CreateObject("3DTouchHand", &controls);
  scene.CreateObject("FX", &controls);
  for (const char* name : {"WizardButton", "Pause3DRotationButton", "Play3DRotationButton", "Reset3DButton"})
    scene.CreateObject(name, &controls).Add<Button>();
}

class PresenterObjects {
 public:
  PresenterObjects(Scene& scene, ModelPresenter& presenter, std::string suffix)
      : scene_(scene), holder_(presenter.sceneObject()), suffix_(std::move(suffix)) {}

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
    scene_.CreateObject("Light", &set).Add<Light>();
    return set;
  }

 private:
  Scene& scene_;
  SceneObject& holder_;
  std::string suffix_;
};

void AddCommonObjects(const CloudRecoTrackableEventHandler& video, ModelPresenter& presenter, PresenterObjects& make) {
  presenter.myHomeButton = video.myHomeButton;
  presenter.myFocusMarkerObject = video.myFocusMarkerObject;
  presenter.myFocusMarker = video.myFocusMarker;
  presenter.myAudioGuideITA = std::make_shared<const AudioClip>(AudioClip{"AudioGuidaITA.wav", 60});
  presenter.sceneObject().Add<AudioSource>();

  presenter.myPanelMenuUp = &make.Object("myPanelMenuUp");
  presenter.myPanelMenuUp->transform().SetLocalPosition(video_panels::kMenuHidden);
  presenter.myPanel3D = &make.Object("myPanel3D");
  presenter.myPanel3D->transform().SetLocalPosition(model_panels::kPanel3DHidden);
  presenter.myFBButton = &make.ButtonObject("myFBButton", presenter.myPanelMenuUp);
  presenter.myWWWButton = &make.ButtonObject("myWWWButton", presenter.myPanelMenuUp);
  presenter.myCallButton = &make.ButtonObject("myCallButton", presenter.myPanelMenuUp);
  presenter.myInfoButton = &make.ButtonObject("myInfoButton", presenter.myPanelMenuUp);
  presenter.myPDFButton = &make.ButtonObject("myPDFButton", presenter.myPanelMenuUp);
  presenter.myPlayButton = &make.ButtonObject("myPlayButton", presenter.myPanelMenuUp);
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

  presenter.myMessageStartInteration = &make.Object("myMessageStartInteration", nullptr, false);
  presenter.myMessageStartInteractionLabel =
      &make.Object("myMessageStartInteractionLabel", presenter.myMessageStartInteration).Add<Label>();
  presenter.myCancelTimerButton = &make.ButtonObject("myCancelTimerButton", presenter.myMessageStartInteration);
  presenter.myAudioGuidaAvailableMessage = &make.Object("myAudioGuidaAvailableMessage", nullptr, false);
  presenter.myAudioGuidaAvailableMessage->transform().SetLocalPosition(model_panels::kAudioGuideHintAway);

  presenter.downloadAnimation = &make.Object("downloadAnimation", nullptr, false);
  presenter.downloadFinished = &make.Object("downloadFinished", nullptr, false);
  presenter.downloadRefocus = &make.Object("downloadRefocus", nullptr, false);
  presenter.myFXDayLight = &make.LightSet("myFXDayLight");
}

void AddControlObjects(ModelPresenter& presenter, ModelControls& controls, PresenterObjects& make) {
  controls.myFXButton = &make.ButtonObject("myFXButton", presenter.myPanel3D, false);
  controls.mySliderScaler3D = &make.Object("mySliderScaler3D", presenter.myPanel3D, false);
  controls.sliderScaler3D = &controls.mySliderScaler3D->Add<Slider>();
  controls.myFXNightLight = &make.LightSet("myFXNightLight");
  controls.myFXNightLight->SetActiveFlag(false);
}

template <class Presenter>
void AddPresenterObjects(Scene& scene, const CloudRecoTrackableEventHandler& video, Presenter& presenter,
                         const char* suffix) {
  PresenterObjects make(scene, presenter, suffix);
  AddCommonObjects(video, presenter, make);
  AddControlObjects(presenter, presenter, make);
}

}  // namespace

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
