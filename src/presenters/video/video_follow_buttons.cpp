#include "platform/engine/world.h"
#include "platform/media/video_player.h"
#include "platform/ui/button.h"
#include "platform/ui/animate.h"
#include "presenters/video/cloud_reco_trackable_event_handler.h"
#include "presenters/video/video_panels.h"

namespace orvella {

namespace {

using Presenter = CloudRecoTrackableEventHandler;

struct VideoButton {
  SceneObject* Presenter::*button;
  const char* name;
  void (*handler)(Presenter&, SceneObject&);
};

const VideoButton kVideoButtons[] = {
    {&Presenter::myButtonPlayVideo, "OnPlayVideoButtonClicked",
     [](Presenter& p, SceneObject& b) { p.OnPlayVideoButtonClicked(b); }},
    {&Presenter::myButtonPauseVideo, "OnPauseVideoButtonClicked",
     [](Presenter& p, SceneObject& b) { p.OnPauseVideoButtonClicked(b); }},
    {&Presenter::myButtonCancelVideo, "OnCancelVideoButtonClicked",
     [](Presenter& p, SceneObject& b) { p.OnCancelVideoButtonClicked(&b); }},
    {&Presenter::myButtonReplayVideo, "OnReplayVideoButtonClicked",
     [](Presenter& p, SceneObject& b) { p.OnReplayVideoButtonClicked(b); }},
};

Button* ButtonOn(SceneObject* object) { return object ? object->ComponentOf<Button>() : nullptr; }

}  // namespace

void CloudRecoTrackableEventHandler::AttachVideoButtons() {
  for (const VideoButton& entry : kVideoButtons) {
    Button* button = ButtonOn(this->*entry.button);
    if (!button) continue;
    button->clickListeners().Add({this, entry.name},
                                 [this, handler = entry.handler](SceneObject& clicked) { handler(*this, clicked); });
  }
}

void CloudRecoTrackableEventHandler::DetachVideoButtons() {
  for (const VideoButton& entry : kVideoButtons)
    if (Button* button = ButtonOn(this->*entry.button)) button->clickListeners().Remove({this, entry.name});
}

void CloudRecoTrackableEventHandler::AttachCancelTimerButton() {
  if (Button* button = ButtonOn(myCancelTimerButton))
    button->clickListeners().Add({this, "OnCancelTimerButtonClicked"},
                                 [this](SceneObject& clicked) { OnCancelTimerButtonClicked(clicked); });
}

void CloudRecoTrackableEventHandler::HideVideoButtons() {
  for (const VideoButton& entry : kVideoButtons) SetShown(this->*entry.button, false);
}

void CloudRecoTrackableEventHandler::OnPlayVideoButtonClicked(SceneObject& /*button*/) {
  if (!m_srcVideo || m_srcVideo->isPlaying()) return;
  m_srcVideo->Play();
  SetShown(myButtonPlayVideo, false);
  SetShown(myButtonPauseVideo, true);
}

void CloudRecoTrackableEventHandler::OnPauseVideoButtonClicked(SceneObject& /*button*/) {
  if (!m_srcVideo || !m_srcVideo->isPlaying()) return;
  m_srcVideo->Pause();
  SetShown(myButtonPauseVideo, false);
  SetShown(myButtonPlayVideo, true);
}

void CloudRecoTrackableEventHandler::OnReplayVideoButtonClicked(SceneObject& /*button*/) {
  if (m_srcVideo) {
    m_srcVideo->SetFrame(0);
    m_srcVideo->Play();
  }
  SetShown(myButtonPauseVideo, true);
  SetShown(myButtonPlayVideo, false);
}

void CloudRecoTrackableEventHandler::OnCancelVideoButtonClicked(SceneObject* /*button*/) {
  CancelTimerInteraction();
  isBrowserStillOpened = false;
  if (m_srcVideo) m_srcVideo->Stop();
  isFollow = false;
  isVerticalShield = false;
  isCircleMarker = false;
  HideVideoButtons();
  ResetButtonRotations();
  if (myPanelVideoFollow) AnimateRotation(*myPanelVideoFollow, video_panels::kFollowQuarterBack, 0.1);
  SlidePanel(myPanelMenuUp, video_panels::kMenuHidden);
  SlidePanel(myPanelVideo, video_panels::kVideoPanelHidden);
  SetShown(myPanelVideoFollow, false);
  SetShown(myFocusMarkerObject, true);
  SetShown(myHomeButton, true);
  DetachVideoButtons();
}

void CloudRecoTrackableEventHandler::Update() {
  if (download().downloading) PanelsAway(false);
  // Deaf with no download or notice left to register it again: a page was
  // open when the notice ended, or a press stopped the notice early.
  if (trackingEventsOff_ && !download().downloading && !noticeRunning_ && !isBrowserStillOpened)
    ReEnableTrackingEvents();
  // Once, on the first frame: the follow panel starts empty and parked.
  if (EnableVideoFollow && myButtonCancelVideo && isActiveButtonCancelVideo) {
    HideFollowSurfaces();
    SlideFollowPanel(shared().myPreviousPanelVideoFollow, video_panels::kFollowParked);
    SlideFollowPanel(myPanelVideoFollow, video_panels::kFollowParked);
    HideVideoButtons();
    isActiveButtonCancelVideo = false;
  }
  if (m_srcVideo && m_srcVideo->isPlaying()) positionVideo = m_srcVideo->time();
}

void CloudRecoTrackableEventHandler::PanelsAway(bool showHomeButton) {
  SlidePanel(myPanelMenuUp, video_panels::kMenuHidden);
  SlidePanel(myPanelVideo, video_panels::kVideoPanelHidden);
  SlideFollowPanel(myPanelVideoFollow, video_panels::kFollowAway);
  if (showHomeButton) SetShown(myHomeButton, true);
}

void CloudRecoTrackableEventHandler::ResetButtonRotations() {
  for (SceneObject* button : ActionButtons())
    if (button) AnimateRotation(*button, Vec3::Zero(), 0.1);
}

}  // namespace orvella
