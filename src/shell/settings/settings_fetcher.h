#pragma once
#include <concepts>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/task.h"
#include "platform/engine/world.h"
#include "shell/settings/setting.h"

namespace orvella {

// Fetch state that every component of one consumer class shares.
struct SettingsFetchClassState {
  bool isDownload = false;           // the last fetch saved the file
  std::string PathFilenameOnDevice;  // "file://" + path of the last saved copy
  bool downloading = false;          // for classes whose fetches share this flag
};

// Whether a component's `downloading` flag is its own or its class's.
enum class DownloadingScope { PerComponent, ClassWide };

// The settings document fetch of one component (home launcher, camera-view
// menu, placement manager). Owned by that component, it runs its timed calls
// and tasks on it, saves each download into the storage folder followed by
// the component's media folder as it is at that moment, reads the saved copy
// back and hands the entries to the component's rule. Needs the world's
// HttpClient service.
class SettingsFetcher {
 public:
  using Apply = std::function<void(const std::vector<Setting>& entries)>;

  static constexpr const char* kSettingsPath = "/media/Appsettings/Orvella/v1/AppSettings.xml";
  static constexpr const char* kTutorPath = "/media/Appsettings/Orvella/v1/TutorSettings.xml";

  // `pathForMedia` is the owner's working media folder; `apply` takes over
  // the values of a document that was read. The class-wide state is the
  // owner's class's own.
  template <std::derived_from<Component> Owner>
  SettingsFetcher(Owner& owner, const std::string& baseUrl, const std::string& pathForMedia, Apply apply,
                  DownloadingScope scope = DownloadingScope::PerComponent)
      : SettingsFetcher(static_cast<Component&>(owner), &ClassStateOf<Owner>, baseUrl, pathForMedia, std::move(apply),
                        scope) {}

  SettingsFetcher(const SettingsFetcher&) = delete;
  SettingsFetcher& operator=(const SettingsFetcher&) = delete;

  // Document addresses; the owner may override them.
  std::string SettingsURL;
  std::string TutorURL;

  // For the owner's first frame: LoadVerifyAppSettings 0.01 s later, then
  // every 350 s for the life of the owner.
  void ScheduleFetches();
  // Starts one fetch of SettingsURL, beside any that is still running.
  void LoadVerifyAppSettings();
  // The fetch task; `apply` defaults to the owner's rule (another rule
  // serves the tutorial document).
  Task DownloadXML(std::string url);
  Task DownloadXML(std::string url, Apply apply);

  bool downloading() const;
  // True when the last fetch delivered a document whose values were applied.
  bool downloadEnded() const { return downloadEnded_; }
  bool isDownload() const { return classState().isDownload; }
  const std::string& PathFilenameOnDevice() const { return classState().PathFilenameOnDevice; }

 private:
  using ClassStateLookup = SettingsFetchClassState& (*)(World&);

  template <class Owner>
  struct ClassWide : SettingsFetchClassState {};
  template <class Owner>
  static SettingsFetchClassState& ClassStateOf(World& world) {
    return world.ClassState<ClassWide<Owner>>();
  }

  SettingsFetcher(Component& owner, ClassStateLookup classState, const std::string& baseUrl,
                  const std::string& pathForMedia, Apply apply, DownloadingScope scope);

  SettingsFetchClassState& classState() const { return classState_(owner_.world()); }
  bool& downloadingFlag();
  // Writes the response under the media folder; false, with the reason
  // logged, when that fails.
  bool SaveResponse(const std::string& url, const std::string& bytes, std::string& savedPath);
  void ApplySavedCopy(const std::string& savedPath, const Apply& apply);

  Component& owner_;
  ClassStateLookup classState_;
  const std::string& pathForMedia_;
  Apply apply_;
  DownloadingScope scope_;
  bool downloading_ = false;
  bool downloadEnded_ = false;
};

}  // namespace orvella
