// The slideshow presenter's download of a target's pictures: the question
// with the target's picture, the archive fetched and unpacked into the
// target's own folder, its pictures read, and the hints that follow.
#include <exception>
#include <filesystem>

#include "platform/engine/world.h"
#include "platform/net/http_client.h"
#include "platform/net/web_request.h"
#include "platform/ui/sprite.h"
#include "presenters/slideshow/cloud_reco_trackable_image_slide_show_event_handler.h"
#include "presenters/slideshow/slideshow_pictures.h"
#include "presenters/video/video_panels.h"
#include "recognition/content_address.h"
#include "recognition/content_archive.h"
#include "recognition/download_question.h"
#include "recognition/held_while_running.h"
#include "recognition/modal_panel.h"
#include "recognition/zipper.h"

namespace orvella {
namespace {

using Presenter = CloudRecoTrackableImageSlideShowEventHandler;

constexpr double kFinishedNoticeSeconds = 3;

// Where a failure came from, for the second of its two log lines.
const char* SourceOf(const std::exception& error) {
  if (dynamic_cast<const ZipError*>(&error)) return "zip archive";
  if (dynamic_cast<const ContentPathError*>(&error)) return "content address";
  if (dynamic_cast<const std::filesystem::filesystem_error*>(&error)) return "file system";
  return "app";
}

}  // namespace

void Presenter::StopTrackingEvents() { tracking_.Suspend(); }

void Presenter::ReEnableTrackingEvents() { tracking_.Resume(); }

void Presenter::OpenMsgBoxDownload() {
  PanelsAway();
  StartTask(DownloadImageMarker(URLImageMarkerFilename.value_or("")));
}

Task Presenter::DownloadImageMarker(std::string strURL) {
  std::shared_ptr<const Sprite> picture;
  co_await FetchTargetPicture(world(), std::move(strURL), picture);
  if (!picture) {
    shared().isDownloadImageMarker = false;
    co_return;
  }
  shared().isDownloadImageMarker = true;
  if (!AskWithPicture(world(), std::move(picture), *this, [this] { YesFunction(); }, [this] { NoFunction(); }))
    shared().isDownloadImageMarker = false;
}

void Presenter::YesFunction() {
  if (wsManager) wsManager->SendStatisticalData2WS("previewMarker", UniqueTargetId, "YES", "", "", "", "", "");
  if (modalPanel) modalPanel->ClosePanel();
  StartDownload();
  isFromMsgBoxDownload = false;
}

// The picture is dropped, or the hint after a later download that asks
// nothing would show this target's picture. An image still in view has had
// its sighting: recognition would find it again at once and ask again, so
// it asks once the image is lost and found; its loss restarts recognition.
void Presenter::NoFunction() {
  if (wsManager) wsManager->SendStatisticalData2WS("previewMarker", UniqueTargetId, "NO", "", "", "", "", "");
  shared().isDownloadImageMarker = false;
  isFromMsgBoxDownload = true;
  if (modalPanel) modalPanel->ClosePanel();
  sightings_.SetSpent(tracking_.ImageInView());
  if (!sightings_.spent()) OnTrackingLost();
}

void Presenter::StartDownload() {
  shared().downloading = true;
  StopTrackingEvents();
  SetShown(myFocusMarkerObject, false);
  SetShown(downloadAnimation, true);
  StartTask(DownloadContents(URLZipFilename.value_or("")));
}

Task Presenter::DownloadContents(std::string strURL) {
  // However the task ends, later sightings are not ignored for good.
  HeldWhileRunning running(shared().downloading, true);
  const std::string url = NormalisedContentAddress(strURL);
  strUnzippedFolder = UnzippedFolderName(url).value_or("");
  std::shared_ptr<WebRequest> request = WebRequest::Download(world().Require<HttpClient>(), url);
  co_await WaitUntilTrue{[&] { return request->isDone(); }};

  Shared& state = shared();
  if (!request->error().empty()) {
    log().Write(request->error());
    state.isDownload = false;
  } else {
    std::filesystem::path made;
    try {
      if (strUnzippedFolder.empty()) throw ContentPathError("content address names no slideshow folder: \"" + url + "\"");
      const ArchiveDestination destination =
          ArchiveDestination::For(world().storage().root(), kSlideshowMediaFolder + strUnzippedFolder, url);
      made = destination.folder;
      SaveArchive(destination, request->bytes());
      Zipper::UnZip(destination.archive, destination.folder);
      RemoveArchives(destination.folder);
      picturesFolder_ = destination.folder;
      spriteImages = LoadSlideshowPictures(destination.folder, log());
      state.isExist = true;
      state.isDownload = true;
    } catch (const std::exception& error) {
      state.isDownload = false;
      log().Write(std::string("ex.Message: ") + error.what());
      log().Write(std::string("ex.Message: ") + SourceOf(error));
      // A folder left half made would count as the pictures being there and
      // the target would never be fetched again.
      std::error_code ignored;
      if (!made.empty()) std::filesystem::remove_all(made, ignored);
    }
  }
  request.reset();

  running.Release();
  SetShown(downloadAnimation, false);
  SetShown(myFocusMarkerObject, true);
  if (state.isDownload) {
    SetShown(downloadFinished, true);
    afterDownload_ = StartTask(AfterDownload());
  } else {
    // The next sighting asks again, with a fresh picture. The image still
    // in view is the same sighting, or the download would start over at once.
    state.isDownloadImageMarker = false;
    SetShown(downloadFinished, false);
    sightings_.SetSpent(tracking_.ImageInView());
    ReEnableTrackingEvents();
  }
}

Task Presenter::AfterDownload() {
  co_await WaitSeconds{kFinishedNoticeSeconds};
  SetShown(downloadFinished, false);
  ShowRefocusHint(shared().isDownloadImageMarker, myFocusMarkerObject, *this, URLImageMarkerFilename);
  // The slideshow shows at the sighting this brings, or the next one.
  ReEnableTrackingEvents();
}

}  // namespace orvella
