#pragma once
#include <optional>
#include <string>
#include <vector>

#include "shell/settings/setting.h"

namespace orvella {

class Log;

// The camera-view menu's downloaded copies of the settings, which its next
// frame copies into its working values all at once.
struct CameraMenuSettingCopies {
  std::string appName;
  std::string homePageMenuURL;
  bool homePageMenuEnableToolbar = false;
  bool homePageMenuToolbarUp = false;
  std::optional<std::string> homePageURL;
  bool homePageEnableToolbar = false;
  bool homePageToolbarUp = false;
  std::optional<std::string> infoURL;
  bool infoEnableToolbar = false;
  bool infoToolbarUp = false;
  std::optional<std::string> markerARURL;
  std::string pathForMedia;
  std::optional<std::string> privacyURL;
  bool privacyEnableToolbar = false;
  bool privacyToolbarUp = false;
  bool homePageEnabled = false;
  std::string placementKeyword3DModelURL;
  std::string photoVideoURL;
  std::string sharePhotoVideoURL;
  std::string placementPageURL;
  std::string menuSliderURL;

  bool operator==(const CameraMenuSettingCopies&) const = default;
};

// Takes the entries in order: a text present in an entry and different from
// its copy replaces the copy; a flag different from its copy replaces it, so
// an entry without the flag switches it off. True when anything was replaced
// (the menu's isXMLUpdated). A media folder outside the private storage is
// refused and logged.
bool TakeOverForCameraMenu(const std::vector<Setting>& entries, CameraMenuSettingCopies& copies, Log& log);

// The same rule for the tutorial document: only `AppName` through
// `HomePageEnable` are taken.
bool TakeOverTutorForCameraMenu(const std::vector<Setting>& entries, CameraMenuSettingCopies& copies, Log& log);

}  // namespace orvella
