/*
 * Completes the video presenter with its player, the surfaces, the buttons, the count-down hint
 * and the blink of the framing guide. It builds on objects made earlier: the follow surfaces and
 * video buttons take myPanelVideoFollow as their parent, while the web button and the guide are
 * extended only when their fields are set. New objects go into the presenter's fields as they are
 * made, and later steps read their parents back from there.
 */
#include "app/scenes/video_presenter_objects.h"

#include "app/scenes/screen_layout.h"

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
  // Each surface keeps its clip's shape on the printed image (one unit wide).
  constexpr Vec3 kWide{1, 0.5625f, 1}, kTall{0.5625f, 1, 1}, kSquare{1, 1, 1};
  struct TargetSurface {
    Surface* Presenter::*field;
    const char* name;
    Vec3 shape;
  };
  // 0.5625 is 9/16, so a wide surface is 1 by 0.5625 and a tall one 0.5625 by 1. A new target
  // surface needs a row here with the shape of its clip.
  const TargetSurface targetSurfaces[] = {
      {&Presenter::m_Video, "m_Video", kWide},
      {&Presenter::m_VideoVertical, "m_VideoVertical", kTall},
      {&Presenter::m_VideoCurved, "m_VideoCurved", kWide},
      {&Presenter::m_VideoVerticalCurved, "m_VideoVerticalCurved", kTall},
      {&Presenter::m_VideoVerticalShield, "m_VideoVerticalShield", kTall},
      {&Presenter::m_VideoCircle, "m_VideoCircle", kSquare},
      {&Presenter::m_VideoSquare, "m_VideoSquare", kSquare},
      {&Presenter::m_VideoBV, "m_VideoBV", kWide},
      {&Presenter::m_VideoCopertinaPocket, "m_VideoCopertinaPocket", kTall},
      {&Presenter::m_VideoInsegnaQuiv, "m_VideoInsegnaQuiv", kWide},
      {&Presenter::m_VideoIPhoneX, "m_VideoIPhoneX", kTall},
      {&Presenter::m_VideoSticker, "m_VideoSticker", kSquare},
      {&Presenter::m_VideoAlpha, "m_VideoAlpha", kWide},
  };
  // Hands back the Surface and not its object, because the presenter's fields for these are
  // Surface pointers.
  auto hiddenSurface = [&](const char* name, SceneObject* parent) {
    SceneObject& object = scene.CreateObject(name, parent);
    object.SetActiveFlag(false);
    return &object.Add<Surface>();
  };
  // The member pointer in each row selects the field to fill, so one loop makes, stores and scales
  // the surfaces.
  for (const auto& [field, name, shape] : targetSurfaces) {
    video.*field = hiddenSurface(name, holder);
    (video.*field)->transform().SetLocalScale(shape);
  }
  // These two are not given a shape as the target surfaces are, and they share one position in the
  // follow panel.
  video.m_Follow = hiddenSurface("m_Follow", video.myPanelVideoFollow);
  video.m_FollowVertical = hiddenSurface("m_FollowVertical", video.myPanelVideoFollow);
  for (Surface* follow : {video.m_Follow, video.m_FollowVertical})
    follow->transform().SetLocalPosition(screen_layout::kFollowSurface);

  auto button = [&](const char* name, SceneObject* parent, bool shown, const char* caption) {
    SceneObject& object = scene.CreateObject(name, parent);
    object.Add<Button>();
    object.SetActiveFlag(shown);
    Caption(object, caption);
    return &object;
  };
  video.myButtonPlayVideo = button("myButtonPlayVideo", video.myPanelVideoFollow, false, "Play");
  video.myButtonPauseVideo = button("myButtonPauseVideo", video.myPanelVideoFollow, false, "Pause");
  video.myButtonCancelVideo = button("myButtonCancelVideo", video.myPanelVideoFollow, false, "Close");
  video.myButtonReplayVideo = button("myButtonReplayVideo", video.myPanelVideoFollow, false, "Replay");
  // The order of the list gives the slots: Play 0, Pause 1, Close 2 and Replay 3, the same as in
  // the slideshow's follow panel.
  int slot = 0;
  for (SceneObject* followButton : {video.myButtonPlayVideo, video.myButtonPauseVideo, video.myButtonCancelVideo,
                                    video.myButtonReplayVideo})
    followButton->transform().SetLocalPosition(screen_layout::FollowButtonSlot(slot++));
  video.myHomeButton = button("myHomeButton", holder, true, "Home");
  video.myHomeButton->transform().SetLocalPosition(screen_layout::kHomeButton);
  // The web button flashes amber and fades back to white.
  if (video.myWWWButton) {
    // Only the two colours are set here, with no Play call, unlike the guide's blink below.
    // myWWWColor keeps the tween for whoever starts it.
    ColorTween& flash = video.myWWWButton->Add<ColorTween>();
    flash.SetFrom(Color{1, 0.75f, 0.2f, 1});
    flash.SetTo(Color{1, 1, 1, 1});
    video.myWWWColor = &flash;
  }

  video.myMessageStartInteration = &scene.CreateObject("myMessageStartInteration", holder);
  video.myMessageStartInteration->SetActiveFlag(false);
  SceneObject& hintText = scene.CreateObject("myMessageStartInteractionLabel", video.myMessageStartInteration);
  video.myMessageStartInteractionLabel = &hintText.Add<Label>();
  video.myCancelTimerButton = &scene.CreateObject("myCancelTimerButton", video.myMessageStartInteration);
  video.myCancelTimerButton->Add<Button>();
  // Comes last because it takes the message, its text and its cancel button together, so all three
  // must exist.
  PlaceStartHint(*video.myMessageStartInteration, hintText, *video.myCancelTimerButton);

  // The guide blinks until the first image is seen.
  if (video.myFocusMarkerObject) {
    AddScanFrame(*video.myFocusMarkerObject);
    AlphaTween& blink = video.myFocusMarkerObject->Add<AlphaTween>();
    blink.SetFrom(1);
    blink.SetTo(0.2f);
    blink.SetRepeat(TweenRepeat::PingPong);
    blink.Play();
    video.myFocusMarker = &blink;
  }
}

}  // namespace orvella
