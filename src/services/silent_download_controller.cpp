#include "services/silent_download_controller.h"

#include <exception>
#include <memory>

#include "platform/engine/world.h"
#include "platform/net/http_client.h"
#include "platform/net/web_request.h"
#include "recognition/content_address.h"
#include "recognition/content_archive.h"
#include "recognition/zipper.h"

namespace orvella {

void SilentDownloadController::Start() { StartTask(SilentDownload(URLZipFilename)); }

Task SilentDownloadController::SilentDownload(std::string strURL) {
  // Only trimmed: the address is fetched with the scheme it was given.
  const std::string url = TrimmedAddress(strURL);
  log().Write("DOWNLOAD SILENTE Contenuti : " + url);
  std::shared_ptr<WebRequest> request = WebRequest::Download(world().Require<HttpClient>(), url);
  co_await WaitUntilTrue{[&] { return request->isDone(); }};

  if (!request->error().empty()) {
    log().Write(request->error());
    co_return;
  }
  // Failures here are dropped on purpose: the content is fetched again
  // where it is needed.
  try {
    const ArchiveDestination destination = ArchiveDestination::For(world().storage().root(), PathForMedia, url);
    SaveArchive(destination, request->bytes());
    // Not UnpackArchive: its "ZIPs CANCELLATO" line tells of the presenter's download.
    Zipper::UnZip(destination.archive, destination.folder);
    RemoveArchives(destination.folder);
  } catch (const std::exception&) {
  }
}

}  // namespace orvella
