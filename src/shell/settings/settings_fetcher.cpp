/*
 * Fetches a settings document on a timer and feeds it to the owner's rule. A fetch waits for the
 * web request, writes the response to storage, reads that file back and applies its entries. The
 * save outcome and last path are shared by the owner's class, while the outcome of applying
 * belongs to this one fetcher.
 */
#include "shell/settings/settings_fetcher.h"

#include <filesystem>
#include <memory>
#include <system_error>

#include "platform/engine/log.h"
#include "platform/engine/private_storage.h"
#include "platform/net/http_client.h"
#include "platform/net/trimmed_address.h"
#include "platform/net/web_request.h"
#include "shell/settings/setting_container.h"

namespace orvella {
namespace {

constexpr double kFirstFetchDelay = 0.01;
constexpr double kFetchPeriod = 350;

}  // namespace

// `pathForMedia` is kept by reference so that a later change of folder reaches the next save; the
// owner's string must therefore outlive the fetcher.
SettingsFetcher::SettingsFetcher(Component& owner, ClassStateLookup classState, const std::string& baseUrl,
                                 const std::string& pathForMedia, Apply apply, DownloadingScope scope)
    : SettingsURL(baseUrl + kSettingsPath),
      TutorURL(baseUrl + kTutorPath),
      owner_(owner),
      classState_(classState),
      pathForMedia_(pathForMedia),
      apply_(std::move(apply)),
      scope_(scope) {}

bool SettingsFetcher::downloading() const {
  return scope_ == DownloadingScope::ClassWide ? classState().downloading : downloading_;
}

// Same choice as in downloading(), but writable; the two must pick the same flag.
bool& SettingsFetcher::downloadingFlag() {
  return scope_ == DownloadingScope::ClassWide ? classState().downloading : downloading_;
}

void SettingsFetcher::ScheduleFetches() {
  owner_.CallRepeating("LoadVerifyAppSettings", kFirstFetchDelay, kFetchPeriod, [this] { LoadVerifyAppSettings(); });
}

void SettingsFetcher::LoadVerifyAppSettings() {
  // Raised before the task starts, so the flag already reads true when the request is made.
  downloadingFlag() = true;
  owner_.StartTask(DownloadXML(SettingsURL));
}

Task SettingsFetcher::DownloadXML(std::string url) { return DownloadXML(std::move(url), apply_); }

// The parameters are taken by value because the coroutine outlives the caller's arguments while it
// waits.
Task SettingsFetcher::DownloadXML(std::string url, Apply apply) {
  url = TrimmedAddress(url);
  std::shared_ptr<WebRequest> request = WebRequest::Get(owner_.world().Require<HttpClient>(), url);
  co_await WaitUntilTrue{[&] { return request->isDone(); }};

  std::string savedPath;
  bool saved = false;
  if (!request->error().empty()) {
    owner_.log().Write(request->error());
  } else {
    saved = SaveResponse(url, request->bytes(), savedPath);
  }
  request.reset();
  // Tells of the save alone: it stays true even when the saved copy then proves unreadable.
  classState().isDownload = saved;
  // Lowered before the values are applied, so the rule already sees this fetch as ended.
  downloadingFlag() = false;

  if (saved) {
    ApplySavedCopy(savedPath, apply);
  } else {
    downloadEnded_ = false;
  }
}

bool SettingsFetcher::SaveResponse(const std::string& url, const std::string& bytes, std::string& savedPath) {
  // The slash stays with the name and joins it to the folder: kSettingsPath yields
  // "/AppSettings.xml".
  const std::size_t lastSlash = url.rfind('/');
  if (lastSlash == std::string::npos) {
    owner_.log().Write("Settings address has no file name: " + url);
    return false;
  }
  const std::string folder = owner_.world().storage().path() + pathForMedia_;
  const std::string path = folder + url.substr(lastSlash);
  try {
    std::filesystem::create_directories(folder);
    PrivateStorage::WriteFileAtomically(path, bytes);
  } catch (const std::exception& error) {
    // Failures of creating the folder and of writing both end here, leaving `savedPath` and the
    // class's last path as they were.
    owner_.log().Write(error.what());
    return false;
  }
  savedPath = path;
  classState().PathFilenameOnDevice = "file://" + path;
  owner_.log().Write("Settings document saved to " + classState().PathFilenameOnDevice);
  return true;
}

// A copy that cannot be read ends the fetch with nothing applied and the
// earlier outcome kept.
void SettingsFetcher::ApplySavedCopy(const std::string& savedPath, const Apply& apply) {
  SettingContainer document;
  try {
    document = SettingContainer::Load(savedPath);
  } catch (const std::exception& error) {
    owner_.log().Write(error.what());
    return;
  }
  if (!document.Settings) {
    owner_.log().Write("Settings document has no \"Settings\" element: " + savedPath);
    return;
  }
  apply(*document.Settings);
  // Set after the rule returns, so a rule that throws does not count as applied.
  downloadEnded_ = true;
}

}  // namespace orvella
