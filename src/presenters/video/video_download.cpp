// The video presenter's download of a missing video: the question with the
// target's picture, the archive download and unpacking, and the hints that
// follow.
#include <exception>
#include <memory>

#include "platform/ar/image_target.h"
#include "platform/ar/tracking_engine.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"
#include "platform/net/http_client.h"
#include "platform/net/web_request.h"
#include "platform/ui/image_slot.h"
#include "platform/ui/picture.h"
#include "platform/media/video_player.h"
#include "platform/ui/sprite.h"
#include "presenters/video/cloud_reco_trackable_event_handler.h"
#include "presenters/video/video_panels.h"
#include "recognition/content_address.h"
#include "recognition/content_archive.h"
#include "recognition/modal_panel.h"

namespace orvella {
namespace {

constexpr double kFinishedNoticeSeconds = 3;
constexpr const char* kQuestionTitle = "You framed this image.";
constexpr const char* kQuestionLine = "Do you confirm the download?";

// Holds a flag at a value while a task runs and puts it back however the
// task ends, early included, as when its scene ends or a press stops every
// task of the presenter: a "task under way" flag left set would make the
// presenter wait for a task that no longer runs, and a count-down flag left
// clear would keep every later target from its count-down.
class HeldWhileRunning {
 public:
  HeldWhileRunning(bool& flag, bool value) : flag_(&flag), value_(value) { flag = value; }
  ~HeldWhileRunning() { Release(); }
  HeldWhileRunning(const HeldWhileRunning&) = delete;
  HeldWhileRunning& operator=(const HeldWhileRunning&) = delete;
  void Release() {
    if (flag_) *flag_ = !value_;
    flag_ = nullptr;
  }
  // Someone else puts the flag back from here on.
  void HandOver() { flag_ = nullptr; }

 private:
  bool* flag_;
  bool value_;
};

void SetShown(ImageSlot* slot, bool shown) {
  if (slot) SetShown(&slot->sceneObject(), shown);
}

}  // namespace

void CloudRecoTrackableEventHandler::StopTrackingEvents() {
  auto* target = sceneObject().ComponentOf<ImageTarget>();
  if (!target) return;
  target->RemoveStateListener(*this);
  trackingEventsOff_ = true;
}

// Registering makes the target report its current state at once. An image
// that went while nobody listened reports no change, so the search its
// sighting stopped starts again here; an open page keeps it off.
void CloudRecoTrackableEventHandler::ReEnableTrackingEvents() {
  auto* target = sceneObject().ComponentOf<ImageTarget>();
  if (!target) return;
  trackingEventsOff_ = false;
  target->AddStateListener(*this);
  target->ResetSecondsSinceLost();
  mSecondsSinceLost = 0;
  if (!IsFound(target->state()) && !isBrowserStillOpened &&
      !world().Require<TrackingEngine>().targetFinder().searching())
    RestartRecognition();
}

bool CloudRecoTrackableEventHandler::ImageInView() const {
  const auto* target = sceneObject().ComponentOf<ImageTarget>();
  return target && IsFound(target->state());
}

// The question uses up the sighting: a found report of the same image while
// it is asked, as tracking goes from tracked to extended and back, would ask
// again.
void CloudRecoTrackableEventHandler::OpenMsgBoxDownload() {
  sightingSpent_ = true;
  PanelsAway();
  StartTask(DownloadImageMarker(URLImageMarkerFilename.value_or("")));
}

Task CloudRecoTrackableEventHandler::DownloadImageMarker(std::string strURL) {
  // No count-down while asking; the answer gives it back once a question shows.
  HeldWhileRunning asking(isNotStartedTimer, false);
  const std::string url = NormalisedContentAddress(strURL);
  log().Write("DOWNLOAD Image Marker : " + url);
  std::shared_ptr<WebRequest> request = WebRequest::Get(world().Require<HttpClient>(), url);
  co_await WaitUntilTrue{[&] { return request->isDone(); }};

  if (!request->error().empty()) {
    log().Write(request->error());
    download().isDownloadImageMarker = false;
    co_return;
  }
  try {
    spriteToUse = MakeSprite(std::make_shared<const Picture>(DecodePicture(request->bytes())));
    request.reset();
    const bool portrait = EnableVerticalMarker;
    (portrait ? modalPanelIconVertical : modalPanelIcon) = spriteToUse;
    // Only this target's layout: the question before may have been of the
    // other orientation.
    SetShown(modalPanelObject, !portrait);
    SetShown(modalPanelIconObject, !portrait);
    SetShown(modalPanelVerticalObject, portrait);
    SetShown(modalPanelIconVerticalObject, portrait);
    log().Write("Download Image Marker End");
    download().isExistImageMarker = true;
    download().isDownloadImageMarker = true;
    downloadEndedImageMarker = true;
    isFromMsgBoxDownload = true;

    if (!modalPanel) modalPanel = ModalPanel::Instance(world());
    if (!modalPanel) {
      download().isDownloadImageMarker = false;
      co_return;
    }
    std::shared_ptr<const Sprite> icon = portrait ? modalPanelIconVertical : modalPanelIcon;
    const bool iconActive = icon != nullptr;
    asking.HandOver();
    modalPanel->MessageBox(
        std::move(icon), kQuestionTitle, kQuestionTitle, kQuestionLine, [this] { YesFunction(); },
        [this] { NoFunction(); }, [this] { NoFunction(); }, [this] { YesFunction(); }, iconActive,
        MessageBoxType::YesNo, IsPortraitTarget());
  } catch (const std::exception& error) {
    log().Write(error.what());
    download().isDownloadImageMarker = false;
  }
}

void CloudRecoTrackableEventHandler::YesFunction() {
  if (wsManager) wsManager->SendStatisticalData2WS("previewMarker", UniqueTargetId, "YES", "", "", "", "", "");
  if (modalPanel) modalPanel->ClosePanel();
  StartDownload();
  isFromMsgBoxDownload = false;
}

// Nothing is remembered: the next sighting asks again. The picture is
// dropped, or the hint after a later download that asks nothing would show
// this target's picture. An image still in view has had its sighting: it
// asks again once lost and found, and its loss gives recognition back.
void CloudRecoTrackableEventHandler::NoFunction() {
  if (wsManager) wsManager->SendStatisticalData2WS("previewMarker", UniqueTargetId, "NO", "", "", "", "", "");
  download().isDownloadImageMarker = false;
  isFromMsgBoxDownload = true;
  CloseQuestion();
  sightingSpent_ = ImageInView();
  if (!sightingSpent_) OnTrackingLost();
}

// Asking held the count-down back; a question gone without a download gives
// it back, or no later target would get one.
void CloudRecoTrackableEventHandler::CloseQuestion() {
  if (modalPanel) modalPanel->ClosePanel();
  isNotStartedTimer = true;
}

void CloudRecoTrackableEventHandler::StartDownload() {
  if (!m_srcVideo) return;
  m_srcVideo->sceneObject().SetActiveFlag(false);
  download().downloading = true;
  StopTrackingEvents();
  SetShown(myFocusMarkerObject, false);
  SetShown(downloadAnimation, true);
  isNotStartedTimer = false;
  StartTask(DownloadContents(URLZipFilename.value_or("")));
}

Task CloudRecoTrackableEventHandler::DownloadContents(std::string strURL) {
  HeldWhileRunning running(download().downloading, true);
  HeldWhileRunning noCountDown(isNotStartedTimer, false);
  const std::string url = NormalisedContentAddress(strURL);
  log().Write("DOWNLOAD Contenuti : " + url);
  std::shared_ptr<WebRequest> request = WebRequest::Download(world().Require<HttpClient>(), url);
  co_await WaitUntilTrue{[&] { return request->isDone(); }};

  DownloadState& state = download();
  if (request->error().empty()) {
    try {
      const ArchiveDestination destination = ArchiveDestination::For(world().storage().root(), PathForMedia, url);
      SaveArchive(destination, request->bytes());
      state.PathFilenameOnDevice = "file://" + destination.archive.string();
      UnpackArchive(destination, log());
      state.isExist = true;
    } catch (const std::exception& error) {
      state.isDownload = false;
      log().Write(std::string("ex.Message: ") + error.what());
    }
  } else {
    log().Write(request->error());
    state.isDownload = false;
  }
  request.reset();

  running.Release();
  noCountDown.Release();
  SetShown(downloadAnimation, false);
  SetShown(myFocusMarkerObject, true);
  if (state.isDownload) {
    SetShown(downloadFinished, true);
    downloadEnded = true;
    // The report that the notice's registering brings is a new sighting.
    sightingSpent_ = false;
    StartTask(Delay());
  } else {
    // The target stays without video; its next sighting tries again, and
    // asks again with a fresh picture. The image still in view is the same
    // sighting, or the download would start over every frame.
    state.isDownloadImageMarker = false;
    SetShown(downloadFinished, false);
    downloadEnded = false;
    sightingSpent_ = ImageInView();
    ReEnableTrackingEvents();
  }
}

Task CloudRecoTrackableEventHandler::Delay() {
  const HeldWhileRunning running(noticeRunning_, true);
  downloadEnded = true;
  co_await WaitSeconds{kFinishedNoticeSeconds};
  downloadEnded = false;
  SetShown(downloadFinished, false);

  DownloadState& state = download();
  if (state.isDownloadImageMarker) {
    SetShown(downloadRefocusImageMarker, true);
    if (!EnableVerticalMarker) {
      // A portrait hint before left its slot on and this one off.
      SetShown(downloadRefocusImageMarkerVerticalSprite, false);
      SetShown(downloadRefocusImageMarkerSprite, true);
      if (downloadRefocusImageMarkerSprite) downloadRefocusImageMarkerSprite->SetSprite(spriteToUse);
    } else if (URLImageMarkerFilename && !URLImageMarkerFilename->empty()) {
      SetShown(downloadRefocusImageMarkerSprite, false);
      SetShown(downloadRefocusImageMarkerVerticalSprite, true);
      if (downloadRefocusImageMarkerVerticalSprite) downloadRefocusImageMarkerVerticalSprite->SetSprite(spriteToUse);
    }
    SetShown(myFocusMarkerObject, false);
    state.isDownloadImageMarker = false;
  } else {
    SetShown(downloadRefocus, true);
  }

  // The report that registering brings is a sighting of its own and starts
  // the count-down itself. An open page leaves registering to the frame
  // after its closing (Update).
  if (isBrowserStillOpened)
    co_await NextFrame{};
  else
    ReEnableTrackingEvents();
  co_await NextFrame{};
}

}  // namespace orvella
