#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/ar/tracking_state.h"
#include "platform/engine/component.h"
#include "platform/engine/task.h"
#include "platform/engine/listener_list.h"
#include "presenters/content_panels.h"
#include "presenters/download_feedback.h"
#include "presenters/sighting_gate.h"
#include "presenters/tracking_attachment.h"
#include "presenters/video/surface_shape_flags.h"
#include "recognition/content_address.h"
#include "recognition/marker.h"
#include "services/web_services_manager.h"

namespace orvella {

class SceneObject;
class Label;
class Surface;
class VideoPlayer;

// The presenter on the template of "2D" and "LINK" targets. For a video
// target it plays the video on one of thirteen surfaces laid over the image,
// keeps it going in a panel on the screen or in the phone's full-screen
// player when the image leaves the camera, and resumes the same video when
// the image comes back. For both kinds it decides which action buttons show
// and runs the interaction count-down; the video menu beside it opens pages.
class CloudRecoTrackableEventHandler : public Component,
                                       public SurfaceShapeFlags,
                                       public ContentPanels<Surface>,
                                       public DownloadFeedback,
                                       public TrackingStateListener {
 public:
  // The page an action button opens, for what the presenter does about it.
  enum class ActionPage { Social, Web, Info, Pdf, Play };

  // Values every presenter of this class shares within one app.
  struct Shared {
    // Holds the address of the video played last; see ConnectForData.
    VideoPlayer* previousVideo = nullptr;
    SceneObject* myPreviousPanelVideoFollow = nullptr;
    std::int32_t CountMarker = 0;
    std::string fullscreenPathExist;
    CloudRecoTrackableEventHandler* instance = nullptr;
  };

  // Scene: the player and the surfaces it can draw into on the image (the
  // follow surfaces are among the panels).
  VideoPlayer* m_srcVideo = nullptr;
  Surface* m_Video = nullptr;
  Surface* m_VideoVertical = nullptr;
  Surface* m_VideoCurved = nullptr;
  Surface* m_VideoVerticalCurved = nullptr;
  Surface* m_VideoVerticalShield = nullptr;
  Surface* m_VideoCircle = nullptr;
  Surface* m_VideoSquare = nullptr;
  Surface* m_VideoBV = nullptr;
  Surface* m_VideoCopertinaPocket = nullptr;
  Surface* m_VideoInsegnaQuiv = nullptr;
  Surface* m_VideoIPhoneX = nullptr;
  Surface* m_VideoSticker = nullptr;
  Surface* m_VideoAlpha = nullptr;

  // Scene: the count-down's number and cancel button (the other panels and
  // buttons are the ContentPanels').
  Label* myMessageStartInteractionLabel = nullptr;
  SceneObject* myCancelTimerButton = nullptr;
  std::string PathForMedia = kDefaultPathForMedia;

  // Set by the recognition controller before ConnectForData.
  std::string TargetName;
  std::string UniqueTargetId;
  std::optional<std::string> URLImageMarkerFilename;
  std::optional<std::string> URLZipFilename;
  bool EnableVideoFollow = true;
  bool EnableFullScreen = false;
  std::int32_t myFBStartTimerInteraction = 0;  // kept, not read
  std::int32_t myWWWStartTimerInteraction = 0;  // kept, not read

  // Run-time state.
  bool isLinkOnly = false;
  std::string idMarker;
  bool isBrowserStillOpened = false;  // a page of this target is open: sightings and losses are ignored
  std::string pathExist;
  bool isFollow = false;
  double positionVideo = 0;
  bool mLostTracking = false;
  float mSecondsSinceLost = 0;
  bool mShowGUIButton = false;
  bool isNotStartedTimer = true;
  std::int32_t timerFacebook = 0;
  std::int32_t timerWww = 0;
  bool isPassedForDownload = false;
  bool isDownloadAnimation = false;
  bool isVerticalShield = false;  // read by the small follow behaviours
  bool isCircleMarker = false;
  std::optional<WebServicesManager> wsManager;

  // Life cycle.
  void Start() override;
  void Update() override;
  void OnDestroyed() override;
  void OnFocusChanged(bool hasFocus) override;
  void OnPauseChanged(bool paused) override;

  // From the recognition controller: the video address, the address played
  // before and the target's record.
  void ConnectForData(std::optional<std::string> currentVideo, std::string fromPreviousVideo,
                      std::shared_ptr<const Marker> buttons);
  const std::shared_ptr<const Marker>& record() const { return record_; }

  void OnTrackingStateChanged(TrackingState previous, TrackingState current) override;
  void OnTrackingFound();
  void OnTrackingLost();

  // Follow-panel buttons, and the count-down's cancel button.
  void OnPlayVideoButtonClicked(SceneObject& button);
  void OnPauseVideoButtonClicked(SceneObject& button);
  void OnReplayVideoButtonClicked(SceneObject& button);
  void OnCancelVideoButtonClicked(SceneObject* button);
  void OnCancelTimerButtonClicked(SceneObject& button);

  // Cloud recognition of the scene off and on.
  void StopScan();
  void ReEnableScan();
  bool Downloading() const;
  // The page of this target has gone (closed by the user or the page, hidden
  // by a page error) or the app is back from the dialler: the open-page mark
  // clears and recognition resumes. A presenter that a download left deaf
  // listens to its image again from the next frame.
  void OnActionPageClosed();

  // Action bar, presenter side. The video menu calls these around its own
  // steps of a press: the count-down ends, then the page is about to open.
  void CancelTimerInteraction();
  void OpenActionPage(ActionPage page);
  // The call button after its statistic: opens the dialler with the number.
  void CallNumber(const std::string& callPhoneNumber);
  // The smaller non-zero timer starts its count-down, the web one on a tie.
  void StartTimerInteraction();
  Task TheTimePassFB(std::int32_t seconds);
  Task TheTimePassWww(std::int32_t seconds);
  void ScaleButtons();
  void ColorButtons();

  // Player events.
  void OnReady(VideoPlayer& player);
  void OnError(VideoPlayer& player, const std::string& message);

  // ---- Download of a missing video (video_download.cpp) ----
  // Class-wide: one content download at a time.
  struct DownloadState {
    bool downloading = false;            // new sightings are ignored meanwhile
    bool isDownload = false;             // the sighting found the video missing; cleared when the download fails
    bool isExist = false;                // the video file is there
    bool isDownloadImageMarker = false;  // the picture of the current question, until the refocus hint shows it
    bool isExistImageMarker = false;     // a picture was fetched at least once
    std::string PathFilenameOnDevice;    // "file://" + path of the last archive saved
  };
  DownloadState& download() const;

  // Question state besides the DownloadFeedback's (its message box is
  // looked up when the question first shows, unless set).
  bool downloadEnded = false;
  bool downloadEndedImageMarker = false;

  void StopTrackingEvents();
  void ReEnableTrackingEvents();
  // Panels away and the target picture fetched; the question follows.
  void OpenMsgBoxDownload();
  Task DownloadImageMarker(std::string strURL);
  void YesFunction();
  void NoFunction();
  // The question closes without a download; the count-down may start again.
  void CloseQuestion();
  void StartDownload();
  Task DownloadContents(std::string strURL);
  Task Delay();
  // ---- end of download ----

 private:
  Shared& shared() const;
  // Tracking found and lost.
  void TestVideoPresence();
  void PlayOnTarget();
  void LaySurfaceForVideo();
  void GoToDownloadPath();
  void FollowOnScreen();
  void PlayFullScreen(const std::string& url);
  Task FullScreenTask(std::string url);
  void PauseVideos();
  VideoPlayer& PreviousVideoHolder();
  // Buttons and panels.
  Task CountDown(std::int32_t seconds, ActionPage page);
  void EndCountDown();
  void ApplyButtonVisibility(const Marker& record);
  void AttachVideoButtons();
  void AttachCancelTimerButton();
  void HideAllSurfaces();

  std::shared_ptr<const Marker> record_;
  ListenerId readyListener_ = 0;
  ListenerId errorListener_ = 0;
  VideoPlayer* previousVideoHolder_ = nullptr;  // made by ConnectForData to hold the previous address
  std::optional<TaskId> countDown_;
  bool callPending_ = false;    // the dialler was opened; the app comes back with focus
  bool noticeRunning_ = false;  // Delay is under way and registers when it ends
  TrackingAttachment tracking_{*this, *this};
  // Spent when the question shows, at No or a failed download.
  SightingGate sightings_;
  bool isFirstLostTracking = false;
};

}  // namespace orvella
