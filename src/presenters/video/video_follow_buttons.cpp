/*
 * Wires the follow panel's four buttons to the player and does the presenter's per-frame upkeep.
 * The handlers drive m_srcVideo and swap the play and pause buttons to match what the player was
 * just told. Cancel ends the follow state and takes the button listeners off; ConnectForData
 * attaches them for the next video.
 */
#include "platform/engine/world.h"
#include "platform/media/video_player.h"
#include "platform/ui/button.h"
#include "presenters/video/cloud_reco_trackable_event_handler.h"
#include "presenters/video/video_panels.h"

namespace orvella {

void CloudRecoTrackableEventHandler::AttachVideoButtons() {
  ListenToFollowButtons(this, [this](FollowButton which, SceneObject& clicked) {
    switch (which) {
      case FollowButton::Play:
        OnPlayVideoButtonClicked(clicked);
        break;
      case FollowButton::Pause:
        OnPauseVideoButtonClicked(clicked);
        break;
      case FollowButton::Cancel:
        OnCancelVideoButtonClicked(&clicked);
        break;
      case FollowButton::Replay:
        OnReplayVideoButtonClicked(clicked);
        break;
    }
  });
}

void CloudRecoTrackableEventHandler::AttachCancelTimerButton() {
  Button* button = myCancelTimerButton ? myCancelTimerButton->ComponentOf<Button>() : nullptr;
  if (button)
    button->clickListeners().Add({this, "OnCancelTimerButtonClicked"},
                                 [this](SceneObject& clicked) { OnCancelTimerButtonClicked(clicked); });
}

void CloudRecoTrackableEventHandler::OnPlayVideoButtonClicked(SceneObject& /*button*/) {
  if (!m_srcVideo || m_srcVideo->isPlaying()) return;
  m_srcVideo->Play();
  SetShown(myButtonPlayVideo, false);
  SetShown(myButtonPauseVideo, true);
}

void CloudRecoTrackableEventHandler::OnPauseVideoButtonClicked(SceneObject& /*button*/) {
  // A press while the player is not playing leaves both the player and the two buttons as they
  // are.
  if (!m_srcVideo || !m_srcVideo->isPlaying()) return;
  m_srcVideo->Pause();
  SetShown(myButtonPauseVideo, false);
  SetShown(myButtonPlayVideo, true);
}

void CloudRecoTrackableEventHandler::OnReplayVideoButtonClicked(SceneObject& /*button*/) {
  if (m_srcVideo) {
    // Rewinding first makes Play start from the beginning even when the video was paused midway.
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
  CloseFollowPanel(video_panels::kFollowQuarterBack);
  StopListeningToFollowButtons(this);
}

void CloudRecoTrackableEventHandler::Update() {
  // The flag is shared through the world, so a download begun by one presenter keeps the panels of
  // the others away too, frame after frame.
  if (download().downloading) PanelsAway(false);
  // Deaf with no download or notice left to register it again: a page was
  // open when the notice ended, or a press stopped the notice early.
  if (tracking_.suspended() && !download().downloading && !noticeRunning_ && !isBrowserStillOpened)
    ReEnableTrackingEvents();
  ParkFollowPanelOnce(EnableVideoFollow, shared().myPreviousPanelVideoFollow);
  // Read only while playing, so a pause or stop leaves the last playing position here.
  if (m_srcVideo && m_srcVideo->isPlaying()) positionVideo = m_srcVideo->time();
}

}  // namespace orvella
