// The video presenter's download of a missing video: the question with the
// target's picture, the archive download and unpacking, and the hints that
// follow.
#include <exception>
#include <memory>

#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"
#include "platform/net/http_client.h"
#include "platform/net/web_request.h"
#include "platform/media/video_player.h"
#include "platform/ui/sprite.h"
#include "presenters/video/cloud_reco_trackable_event_handler.h"
#include "presenters/video/video_panels.h"
#include "recognition/content_address.h"
#include "recognition/content_archive.h"
#include "recognition/download_question.h"
#include "recognition/held_while_running.h"
#include "recognition/modal_panel.h"

namespace orvella {
namespace {

constexpr double kFinishedNoticeSeconds = 3;

}  // namespace

void CloudRecoTrackableEventHandler::StopTrackingEvents() { tracking_.Suspend(); }

// An open page keeps the search off.
void CloudRecoTrackableEventHandler::ReEnableTrackingEvents() {
  if (tracking_.Resume(isBrowserStillOpened)) mSecondsSinceLost = 0;
}

// The question uses up the sighting: a found report of the same image while
// it is asked, as tracking goes from tracked to extended and back, would ask
// again.
void CloudRecoTrackableEventHandler::OpenMsgBoxDownload() {
  sightings_.SetSpent(true);
  PanelsAway();
  StartTask(DownloadImageMarker(URLImageMarkerFilename.value_or("")));
}

Task CloudRecoTrackableEventHandler::DownloadImageMarker(std::string strURL) {
  // No count-down while asking; the answer gives it back once a question shows.
  HeldWhileRunning asking(isNotStartedTimer, false);
  std::shared_ptr<const Sprite> picture;
  co_await FetchTargetPicture(world(), std::move(strURL), picture);
  if (!picture) {
    download().isDownloadImageMarker = false;
    co_return;
  }
  download().isExistImageMarker = true;
  download().isDownloadImageMarker = true;
  downloadEndedImageMarker = true;
  if (!AskWithPicture(world(), std::move(picture), *this, [this] { YesFunction(); }, [this] { NoFunction(); })) {
    download().isDownloadImageMarker = false;
    co_return;
  }
  asking.HandOver();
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
  sightings_.SetSpent(tracking_.ImageInView());
  if (!sightings_.spent()) OnTrackingLost();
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
    sightings_.SetSpent(false);
    StartTask(Delay());
  } else {
    // The target stays without video; its next sighting tries again, and
    // asks again with a fresh picture. The image still in view is the same
    // sighting, or the download would start over every frame.
    state.isDownloadImageMarker = false;
    SetShown(downloadFinished, false);
    downloadEnded = false;
    sightings_.SetSpent(tracking_.ImageInView());
    ReEnableTrackingEvents();
  }
}

Task CloudRecoTrackableEventHandler::Delay() {
  const HeldWhileRunning running(noticeRunning_, true);
  downloadEnded = true;
  co_await WaitSeconds{kFinishedNoticeSeconds};
  downloadEnded = false;
  SetShown(downloadFinished, false);

  ShowRefocusHint(download().isDownloadImageMarker, myFocusMarkerObject, *this, URLImageMarkerFilename);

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
