/*
 * Takes the video presenter through the finding and losing of its image. A state change goes
 * through the sightings_ gate. A find reports the target, looks for the media file, and then plays
 * it on the image or enters the download path; a loss pauses the video or moves it to the follow
 * panel, and may start recognition again. Both sides share shared().previousVideo, which tells a
 * resumed video from a new one, and pathExist, which TestVideoPresence has to fill before
 * PlayOnTarget.
 */
#include "platform/ar/tracking_engine.h"
#include "platform/engine/world.h"
#include "platform/media/surface.h"
#include "platform/media/video_player.h"
#include "platform/ui/animate.h"
#include "presenters/action_bar/recognition_report.h"
#include "presenters/recognition_restart.h"
#include "presenters/scan_frame.h"
#include "presenters/video/cloud_reco_trackable_event_handler.h"
#include "presenters/video/video_panels.h"
#include "recognition/content_address.h"

namespace orvella {

void CloudRecoTrackableEventHandler::OnTrackingStateChanged(TrackingState previous, TrackingState current) {
  const SightingGate::Report report = sightings_.Read(previous, current);
  if (report == SightingGate::Report::Ignored) return;
  if (report == SightingGate::Report::Found) {
    mShowGUIButton = true;
    Shared& state = shared();
    ++state.CountMarker;
    log().Write("Marker numero: " + std::to_string(state.CountMarker));
    KeepScanFrameFaint(myFocusMarker);
    for (SceneObject* object : {myFocusMarkerObject, myHomeButton, downloadRefocus, downloadRefocusImageMarker})
      SetShown(object, false);
    OnTrackingFound();
    return;
  }
  mShowGUIButton = false;
  SetShown(myFocusMarkerObject, true);
  // With follow mode on, the interaction count-down outlives the loss, unless GoToDownloadPath
  // raised isPassedForDownload. That flag is dropped here, so it counts for one loss only.
  if (!EnableVideoFollow || isPassedForDownload) {
    CancelTimerInteraction();
    isPassedForDownload = false;
  }
  OnTrackingLost();
}

void CloudRecoTrackableEventHandler::OnTrackingFound() {
  ReportRecognition(*wsManager, world().device(), UniqueTargetId, TargetName, isLinkOnly ? "Link" : "2D");
  // The sighting is reported even during a download, but scanning, panels and player stay as they
  // are.
  if (download().downloading) return;
  StopScan();
  if (!isLinkOnly) {
    // An open page leaves the player alone. mLostTracking also keeps its value, and while it is
    // true OnReady starts nothing.
    if (isBrowserStillOpened) return;
    if (m_srcVideo) TestVideoPresence();
    ClearFollowPanel(shared().myPreviousPanelVideoFollow);
  }
  ButtonsUpright();
  SetShown(myFocusMarkerObject, false);
  if (isLinkOnly) return;  // the video menu opens the link page

  SlidePanel(myPanelVideo, video_panels::kVideoPanelShown);
  // Without a player there is nothing to play or to download.
  if (m_srcVideo) {
    // Asked before PlayOnTarget pauses the player, so it counts a video that was still running
    // when the image came back.
    if (m_srcVideo->isPlaying()) wsManager->SendStatisticalData2WS("video", UniqueTargetId, "", "", "1", "", "", "");
    if (download().isExist)
      PlayOnTarget();
    else if (!download().downloading)
      GoToDownloadPath();
  }
  if (isNotStartedTimer) StartTimerInteraction();
  mLostTracking = false;
}

void CloudRecoTrackableEventHandler::TestVideoPresence() {
  // Without a path, pathExist is empty and isExist false. OnTrackingLost treats that like a file
  // whose content is not present.
  const auto file = MediaFilePath(world().storage().root(), PathForMedia, m_srcVideo->url());
  pathExist = file ? file->string() : "";
  DownloadState& state = download();
  state.isExist = file && IsContentPresent(*file);
  state.isDownload = !state.isExist;
}

void CloudRecoTrackableEventHandler::PlayOnTarget() {
  if (EnableVideoFollow && myPanelVideoFollow) AnimateRotation(*myPanelVideoFollow, video_panels::kFollowHalfTurn, 0.1);
  LaySurfaceForVideo();
  if (m_srcVideo->isPlaying()) m_srcVideo->Pause();
  VideoPlayer* previous = shared().previousVideo;
  if (previous && m_srcVideo->url() == previous->url()) {
    // The same video as last time: it goes on, from where it was in follow mode.
    CancelTimerInteraction();
    m_srcVideo->SetUrl(pathExist);
    m_srcVideo->Prepare();
    // Only a return from follow mode seeks to positionVideo; the seek stands before Play so that
    // playback begins there.
    if (EnableVideoFollow && isFollow) m_srcVideo->SetTime(positionVideo);
    if (m_srcVideo->isPrepared()) m_srcVideo->Play();
    download().isExist = true;
  } else {
    if (previous) previous->Stop();
    if (EnableVideoFollow) {
      HideFollowFrames();
      isFollow = false;
    }
    m_srcVideo->SetUrl(pathExist);
    // OnReady sets this back to true once it starts the new video.
    download().isExist = false;
    // OnReady starts it, whatever the scene's play-when-shown setting.
    m_srcVideo->Prepare();
  }
  shared().previousVideo = m_srcVideo;
  m_srcVideo->sceneObject().SetActiveFlag(true);
}

void CloudRecoTrackableEventHandler::GoToDownloadPath() {
  VideoPlayer* previous = shared().previousVideo;
  // CloudRecoEventHandler::ShowVideo reads this entry at the next video or link result, moves it
  // to PREVIOUSVIDEO2D and empties it. No previous video is written as the empty text.
  world().prefs().Write("PREVIOUSVIDEO2DDOWNLOAD", previous ? previous->url() : "");
  if (EnableVideoFollow) {
    isFollow = false;
    HideFollowFrames();
    if (myPanelVideoFollow) AnimateRotation(*myPanelVideoFollow, video_panels::kFollowQuarterBack, 0.1);
  }
  HideAllSurfaces();
  if (previous) previous->Stop();
  // Makes the next loss cancel the count-down even with follow mode on.
  isPassedForDownload = true;
  if (URLImageMarkerFilename.value_or("").empty())
    StartDownload();
  else
    OpenMsgBoxDownload();
}

void CloudRecoTrackableEventHandler::OnReady(VideoPlayer& player) {
  log().Write("ENTRATO IN ONREADY");
  if (mLostTracking) return;
  // Only a player that is playing without being prepared is turned away; one that is neither still
  // gets Play.
  if (!player.isPrepared() && player.isPlaying()) {
    log().Write("NON PASSATO PER PLAY");
    return;
  }
  player.Play();
  download().isExist = true;
  isFollow = false;
}

void CloudRecoTrackableEventHandler::OnError(VideoPlayer& player, const std::string& message) {
  log().Write("ERRORE******************************** " + message);
  log().Write("ERRORE******************************** " + player.url());
}

void CloudRecoTrackableEventHandler::OnTrackingLost() {
  if (isLinkOnly) {
    // A link that opened no page, or whose page has closed, leaves the camera
    // view to scan again.
    if (!isBrowserStillOpened) {
      SetShown(myHomeButton, true);
      if (!world().Require<TrackingEngine>().targetFinder().searching()) ReEnableScan();
    }
    return;
  }
  if (isFromMsgBoxDownload) {
    PanelsAway();
    CloseQuestion();
  }
  if (isBrowserStillOpened || idMarker == "LINK" || !m_srcVideo) return;
  mSecondsSinceLost = 0;
  mLostTracking = true;
  // A loss during a download only clears the panels: previousVideo stays, and recognition is not
  // restarted here.
  if (download().downloading) {
    PanelsAway();
    return;
  }
  // The loss that follows a download is not the user's.
  if (isDownloadAnimation && !m_srcVideo->isPlaying()) {
    // Cleared at once, so a single loss is passed over; mLostTracking is already true by then.
    isDownloadAnimation = false;
    return;
  }
  shared().previousVideo = m_srcVideo;
  // A video that is not on the device (asked about, refused, failed) goes on
  // nowhere and is not counted as followed; the camera view only scans again.
  if (pathExist.empty() || !IsContentPresent(pathExist)) {
    HideAllSurfaces();
    PanelsAway();
    RestartRecognition(world());
    return;
  }
  // With follow mode alone neither branch pauses, so the video runs on into the follow panel.
  if (EnableFullScreen) {
    m_srcVideo->Pause();
    PlayFullScreen("file://" + pathExist);
  } else if (!EnableVideoFollow) {
    m_srcVideo->Pause();
  }
  wsManager->SendStatisticalData2WS("videoFollow", UniqueTargetId, "", "", "", "1", "", "");
  // Hiding comes before FollowOnScreen, which then shows the one surface the video moves to.
  HideAllSurfaces();
  if (!EnableVideoFollow || isFromMsgBoxDownload)
    PanelsAway();
  else
    FollowOnScreen();
  shared().fullscreenPathExist = pathExist;
  RestartRecognition(world());
}

// The video goes on in the panel on the screen.
void CloudRecoTrackableEventHandler::FollowOnScreen() {
  // PlayOnTarget reads this at the next find to resume at positionVideo.
  isFollow = true;
  SlideInForFollow(shared().CountMarker);
  Surface* follow = FollowFrameFor(IsPortraitTarget());
  m_srcVideo->SetTargetSurface(follow);
  SetShown(follow, true);
  isVerticalShield = false;
  isCircleMarker = false;
  RaiseFollowPanel(shared().myPreviousPanelVideoFollow);
}

}  // namespace orvella
