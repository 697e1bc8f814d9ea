/*
 * Takes the presenter from scene start to destruction and hands it each new target. Start attaches
 * it to tracking and to the player and publishes it as the shared instance; OnDestroyed removes
 * those ties. ConnectForData stores the record, chooses between video and link-only mode and sets
 * up the buttons. Shared and DownloadState live in the world, one of each for all the presenters
 * in it.
 */
#include "platform/ar/tracking_engine.h"
#include "platform/engine/world.h"
#include "platform/media/video_player.h"
#include "presenters/video/cloud_reco_trackable_event_handler.h"
#include "presenters/video/video_panels.h"
#include "services/web_services_for_world.h"

namespace orvella {

CloudRecoTrackableEventHandler::Shared& CloudRecoTrackableEventHandler::shared() const {
  return world().ClassState<Shared>();
}

CloudRecoTrackableEventHandler::DownloadState& CloudRecoTrackableEventHandler::download() const {
  return world().ClassState<DownloadState>();
}

void CloudRecoTrackableEventHandler::Start() {
  world().Require<TrackingEngine>().camera().SetFocusMode(FocusMode::ContinuousAuto);
  wsManager.emplace(WebServicesManagerFor(world()));
  // Stays true until ConnectForData brings a target.
  isFirstLostTracking = true;
  shared().CountMarker = 0;
  HideFeedback();
  if (EnableVideoFollow) SlideFollowPanel(myPanelVideoFollow, video_panels::kFollowParked);
  tracking_.Attach();
  if (m_srcVideo) {
    // The callbacks capture this presenter, so the ids are kept for OnDestroyed to remove them.
    errorListener_ = m_srcVideo->AddErrorListener(
        [this](VideoPlayer& player, const std::string& message) { OnError(player, message); });
    readyListener_ = m_srcVideo->AddPreparedListener([this](VideoPlayer& player) { OnReady(player); });
    TestVideoPresence();
  }
  shared().instance = this;
  CallRepeating("ScaleButtons", 0.1, 4, [this] { ScaleButtons(); });
  CallRepeating("ColorButtons", 0.1, 5, [this] { ColorButtons(); });
}

void CloudRecoTrackableEventHandler::OnDestroyed() {
  StopListeningToFollowButtons(this);
  tracking_.Detach();
  if (m_srcVideo) {
    m_srcVideo->RemoveErrorListener(errorListener_);
    m_srcVideo->RemovePreparedListener(readyListener_);
  }
  // Class-wide references must not outlive the scene objects they name.
  Shared& state = shared();
  // The shared pointer may name this presenter's own player or the holder it made; one set by
  // another presenter stays.
  if (state.previousVideo && (state.previousVideo == m_srcVideo || state.previousVideo == previousVideoHolder_))
    state.previousVideo = nullptr;
  if (state.myPreviousPanelVideoFollow && state.myPreviousPanelVideoFollow == myPanelVideoFollow)
    state.myPreviousPanelVideoFollow = nullptr;
  // If A starts and then B, instance names B, and destroying A leaves it alone.
  if (state.instance == this) state.instance = nullptr;
}

void CloudRecoTrackableEventHandler::ConnectForData(std::optional<std::string> currentVideo,
                                                    std::string fromPreviousVideo,
                                                    std::shared_ptr<const Marker> buttons) {
  // The record must not be null: its Id is read below without a check.
  record_ = std::move(buttons);
  isFirstLostTracking = false;
  // A new target has had no sighting yet, so its first found report must count.
  sightings_.SetSpent(false);
  // The count-down of the target before must not press this one's buttons.
  EndCountDown();
  // The controller has just copied the record's surface flags, follow and
  // full-screen switches and picture address into this presenter.
  if (record_->Id != "LINK") {
    isLinkOnly = false;
    idMarker.clear();
    VideoPlayer& previous = PreviousVideoHolder();
    previous.SetUrl(std::move(fromPreviousVideo));
    shared().previousVideo = &previous;
    // A target without a video address gets an empty one, so the address of the target before does
    // not linger in the player.
    if (m_srcVideo) m_srcVideo->SetUrl(currentVideo.value_or(""));
    if (EnableVideoFollow) AttachVideoButtons();
  } else {
    isLinkOnly = true;
    idMarker = "LINK";
    // A link target plays no video, so surfaces and follow frames left showing by an earlier
    // target go.
    HideAllSurfaces();
    HideFollowFrames();
  }
  AttachCancelTimerButton();
  ApplyButtonVisibility(*record_);
}

// A looping player of its own that only holds an address, drawing nowhere.
VideoPlayer& CloudRecoTrackableEventHandler::PreviousVideoHolder() {
  // Made once as a child of this object; later calls reuse it and ConnectForData just changes its
  // address.
  if (!previousVideoHolder_) {
    SceneObject& holder = sceneObject().scene().CreateObject("previousVideo", &sceneObject());
    previousVideoHolder_ = &holder.Add<VideoPlayer>();
    previousVideoHolder_->SetLooping(true);
  }
  return *previousVideoHolder_;
}

void CloudRecoTrackableEventHandler::StopScan() { world().Require<TrackingEngine>().targetFinder().StopSearching(); }

void CloudRecoTrackableEventHandler::ReEnableScan() {
  world().Require<TrackingEngine>().targetFinder().StartSearching();
}

bool CloudRecoTrackableEventHandler::Downloading() const { return download().downloading; }

void CloudRecoTrackableEventHandler::OnFocusChanged(bool hasFocus) {
  // Runs on losing and on gaining focus alike; nothing here starts playback again.
  PauseVideos();
  // Back from the dialler: nothing else would clear the open-page mark.
  if (hasFocus && callPending_) {
    // Cleared so that one call resumes recognition once, not at every later return of focus.
    callPending_ = false;
    OnActionPageClosed();
  }
}

void CloudRecoTrackableEventHandler::OnActionPageClosed() {
  isBrowserStillOpened = false;
  ReEnableScan();
}

void CloudRecoTrackableEventHandler::OnPauseChanged(bool /*paused*/) { PauseVideos(); }

void CloudRecoTrackableEventHandler::PauseVideos() {
  if (m_srcVideo) m_srcVideo->Pause();
  // The previous player may have been set by another presenter, and it is paused all the same.
  if (shared().previousVideo) shared().previousVideo->Pause();
}

}  // namespace orvella
