/*
 * Builds the slideshow presenter's part of the scene in code and stores pointers to the pieces in
 * the presenter's fields. AddSlideshowObjects runs three steps: the slide template, then the
 * panels with their buttons and surfaces, then the download feedback and the scanning frame.
 * Everything hangs below the presenter's own object, directly or through another piece. What
 * starts out of view does so in one of two ways, switched off by its active flag or left on at an
 * off-view position, and code that shows it has to undo the right one.
 */
#include "app/scenes/slideshow_objects.h"

#include "app/scenes/screen_layout.h"

#include <utility>

#include "platform/engine/scene.h"
#include "platform/ui/animator.h"
#include "platform/ui/button.h"
#include "platform/ui/image_slot.h"
#include "presenters/slideshow/cloud_reco_trackable_image_slide_show_event_handler.h"
#include "presenters/video/video_panels.h"

namespace orvella {
namespace {

using Presenter = CloudRecoTrackableImageSlideShowEventHandler;

SceneObject& Hidden(Scene& scene, const char* name, SceneObject* parent) {
  SceneObject& object = scene.CreateObject(name, parent);
  object.SetActiveFlag(false);
  return object;
}

// Leaves the active flag alone: a panel is out of view by its position, so it has to be moved, not
// switched on.
SceneObject& Panel(Scene& scene, const char* name, SceneObject* parent, Vec3 at) {
  SceneObject& object = scene.CreateObject(name, parent);
  object.transform().SetLocalPosition(at);
  return object;
}

// The button stays inactive until it is switched on. Its slot number alone decides where it sits,
// so two buttons need different slots.
SceneObject* FollowButton(Scene& scene, const char* name, SceneObject* parent, int slot, const char* caption) {
  SceneObject& object = Hidden(scene, name, parent);
  object.Add<Button>();
  object.transform().SetLocalPosition(screen_layout::FollowButtonSlot(slot));
  Caption(object, caption);
  return &object;
}

// A slide uncovers its picture from the mask's origin as it shows and
// covers it again as it hides.
void AddSlideTemplate(Scene& scene, Presenter& slides) {
  SceneObject& slide = Hidden(scene, "imageSlideShow", &slides.sceneObject());
  auto& animator = slide.Add<Animator>();
  // The last two values run 0 to 1 for "open" and "show" but 1 to 0 for "hide", which is what
  // makes "hide" cover the picture the other two uncover.
  animator.AddState({"open", 0.5, true, 0, 1});
  animator.AddState({"show", 1, true, 0, 1});
  animator.AddState({"hide", 1, true, 1, 0});
  auto& image = slide.Add<ImageSlot>();
  image.SetFilled(true);
  image.SetFillMethod(FillMethod::Horizontal);
  slide.Add<Button>();
  slides.imageSlideShow = &slide;
  slides.slideShowMethod = SliderShowEffects::Random;
  slides.slideAnimationSpeed = 1;
}

// Order matters here: myPanelVideo has to be set before imageSlide is made, and myPanelVideoFollow
// before its frames and buttons, because the parents are read back from those fields.
void AddPanels(Scene& scene, Presenter& slides) {
  SceneObject* holder = &slides.sceneObject();
  slides.myPanelMenuUp = &Panel(scene, "myPanelMenuUp", holder, video_panels::kMenuHidden);
  slides.myPanelVideo = &Panel(scene, "myPanelVideo", holder, video_panels::kVideoPanelHidden);
  slides.imageSlide = &scene.CreateObject("imageSlide", slides.myPanelVideo);
  slides.myPanelVideoFollow = &Panel(scene, "myPanelVideoFollow", holder, video_panels::kFollowParked);
  slides.m_Follow = &Hidden(scene, "m_Follow", slides.myPanelVideoFollow);
  slides.m_FollowVertical = &Hidden(scene, "m_FollowVertical", slides.myPanelVideoFollow);
  // The fields keep their "Video" names while the objects are named "SlideShow". Slots 0 to 3
  // place Play, Pause, Close and Replay in that order.
  slides.myButtonPlayVideo = FollowButton(scene, "myButtonPlaySlideShow", slides.myPanelVideoFollow, 0, "Play");
  slides.myButtonPauseVideo = FollowButton(scene, "myButtonPauseSlideShow", slides.myPanelVideoFollow, 1, "Pause");
  slides.myButtonCancelVideo = FollowButton(scene, "myButtonCancelSlideShow", slides.myPanelVideoFollow, 2, "Close");
  slides.myButtonReplayVideo = FollowButton(scene, "myButtonReplaySlideShow", slides.myPanelVideoFollow, 3, "Replay");

  // Pairs each presenter field with the name of its object, so the loop below can make and store
  // them alike. A new surface needs a row here.
  const std::pair<SceneObject* Presenter::*, const char*> surfaces[] = {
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
  for (const auto& [field, name] : surfaces) slides.*field = &Hidden(scene, name, holder);

  SceneObject& home = scene.CreateObject("myHomeButton", holder);
  home.Add<Button>();
  home.transform().SetLocalPosition(screen_layout::kHomeButton);
  Caption(home, "Home");
  slides.myHomeButton = &home;
  slides.myMessageStartInteration = &Hidden(scene, "myMessageStartInteration", holder);
}

void AddDownloadFeedback(Scene& scene, Presenter& slides) {
  SceneObject* holder = &slides.sceneObject();
  slides.downloadAnimation = &Hidden(scene, "downloadAnimation", holder);
  slides.downloadFinished = &Hidden(scene, "downloadFinished", holder);
  slides.downloadRefocus = &Hidden(scene, "downloadRefocus", holder);
  slides.downloadRefocusImageMarker = &Hidden(scene, "downloadRefocusImageMarker", holder);
  // Both picture slots take the marker made just above as their parent. This one is left active,
  // while the vertical one starts inactive and has to be switched on by its own flag.
  slides.downloadRefocusImageMarkerSprite =
      &scene.CreateObject("downloadRefocusImageMarkerSprite", slides.downloadRefocusImageMarker).Add<ImageSlot>();
  slides.downloadRefocusImageMarkerVerticalSprite =
      &Hidden(scene, "downloadRefocusImageMarkerVerticalSprite", slides.downloadRefocusImageMarker).Add<ImageSlot>();
  slides.modalPanelObject = &Hidden(scene, "modalPanelObject", holder);
  slides.modalPanelIconObject = &Hidden(scene, "modalPanelIconObject", holder);
  slides.modalPanelVerticalObject = &Hidden(scene, "modalPanelVerticalObject", holder);
  slides.modalPanelIconVerticalObject = &Hidden(scene, "modalPanelIconVerticalObject", holder);

  // The scanning frame blinks until the first image is seen.
  SceneObject& frame = scene.CreateObject("myFocusMarkerObject", holder);
  // The fade runs from 1 to 0.2 and back, so the frame dims but does not vanish. Object and tween
  // are both stored, to reach each on its own.
  AlphaTween& blink = frame.Add<AlphaTween>();
  blink.SetFrom(1);
  blink.SetTo(0.2f);
  blink.SetRepeat(TweenRepeat::PingPong);
  blink.Play();
  slides.myFocusMarkerObject = &frame;
  slides.myFocusMarker = &blink;
}

}  // namespace

// None of the three steps reads a field that another one sets; the order that matters lies within
// each step.
void AddSlideshowObjects(Scene& scene, Presenter& slides) {
  AddSlideTemplate(scene, slides);
  AddPanels(scene, slides);
  AddDownloadFeedback(scene, slides);
}

}  // namespace orvella
