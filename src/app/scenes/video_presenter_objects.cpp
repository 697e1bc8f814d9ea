#include "app/scenes/video_presenter_objects.h"

#include <utility>

#include "platform/engine/scene.h"
#include "platform/media/surface.h"
#include "platform/media/video_player.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "presenters/video/cloud_reco_trackable_event_handler.h"

namespace orvella {

void AddVideoPresenterObjects(Scene& scene, CloudRecoTrackableEventHandler& video) {
  SceneObject* holder = &video.sceneObject();
  video.m_srcVideo = &scene.CreateObject("m_srcVideo", holder).Add<VideoPlayer>();

  using Presenter = CloudRecoTrackableEventHandler;
  const std::pair<Surface* Presenter::*, const char*> targetSurfaces[] = {
      {&Presenter::m_Video, "m_Video"},
      {&Presenter::m_VideoVertical, "m_VideoVertical"},
      {&Presenter::m_VideoCurved, "m_VideoCurved"},
      {&Presenter::m_VideoVerticalCurved, "m_VideoVerticalCurved"},
      {&Presenter::m_VideoVerticalShield, "m_VideoVerticalShield"},
      {&Presenter::m_VideoCircle, "m_VideoCircle"},
      {&Presenter::m_VideoSquare, "m_VideoSquare"},
      {&Presenter::m_VideoBV, "m_VideoBV"},
      {&Presenter::m_VideoCopertinaPocket, "m_VideoCopertinaPocket"},
      {&Presenter::m_VideoInsegnaQuiv, "m_VideoInsegnaQuiv"},
      {&Presenter::m_VideoIPhoneX, "m_VideoIPhoneX"},
      {&Presenter::m_VideoSticker, "m_VideoSticker"},
      {&Presenter::m_VideoAlpha, "m_VideoAlpha"},
  };
  auto hiddenSurface = [&](const char* name, SceneObject* parent) {
    SceneObject& object = scene.CreateObject(name, parent);
    object.SetActiveFlag(false);
    return &object.Add<Surface>();
  };
  for (const auto& [field, name] : targetSurfaces) video.*field = hiddenSurface(name, holder);
  video.m_Follow = hiddenSurface("m_Follow", video.myPanelVideoFollow);
  video.m_FollowVertical = hiddenSurface("m_FollowVertical", video.myPanelVideoFollow);

  auto button = [&](const char* name, SceneObject* parent, bool shown) {
    SceneObject& object = scene.CreateObject(name, parent);
    object.Add<Button>();
    object.SetActiveFlag(shown);
    return &object;
  };
  video.myButtonPlayVideo = button("myButtonPlayVideo", video.myPanelVideoFollow, false);
  video.myButtonPauseVideo = button("myButtonPauseVideo", video.myPanelVideoFollow, false);
  video.myButtonCancelVideo = button("myButtonCancelVideo", video.myPanelVideoFollow, false);
  video.myButtonReplayVideo = button("myButtonReplayVideo", video.myPanelVideoFollow, false);
  video.myHomeButton = button("myHomeButton", holder, true);
  // The web button flashes amber and fades back to white.
  if (video.myWWWButton) {
    ColorTween& flash = video.myWWWButton->Add<ColorTween>();
    flash.SetFrom(Color{1, 0.75f, 0.2f, 1});
    flash.SetTo(Color{1, 1, 1, 1});
    video.myWWWColor = &flash;
  }

  video.myMessageStartInteration = &scene.CreateObject("myMessageStartInteration", holder);
  video.myMessageStartInteration->SetActiveFlag(false);
  video.myMessageStartInteractionLabel =
      &scene.CreateObject("myMessageStartInteractionLabel", video.myMessageStartInteration).Add<Label>();
  video.myCancelTimerButton = button("myCancelTimerButton", video.myMessageStartInteration, true);

  // The guide blinks until the first image is seen.
  if (video.myFocusMarkerObject) {
    AlphaTween& blink = video.myFocusMarkerObject->Add<AlphaTween>();
    blink.SetFrom(1);
    blink.SetTo(0.2f);
    blink.SetRepeat(TweenRepeat::PingPong);
    blink.Play();
    video.myFocusMarker = &blink;
  }
}

}  // namespace orvella
