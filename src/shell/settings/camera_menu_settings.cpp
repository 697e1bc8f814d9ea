/*
 * Merges downloaded entries into the menu's copies field by field and reports whether a copy was
 * replaced. Both public functions walk the entries in order, so a later entry overrides an earlier
 * one. The full version goes through TakeAllFields, which starts with the same TakeTutorFields
 * that the tutorial version uses alone.
 */
#include "shell/settings/camera_menu_settings.h"

#include "shell/settings/media_folder.h"

namespace orvella {
namespace {

// An absent text leaves the copy alone; a present but empty one clears it.
bool Take(const std::optional<std::string>& value, std::string& copy) {
  if (!value || *value == copy) return false;
  copy = *value;
  return true;
}

// Here the copy can itself be absent, so an empty text arriving over nullopt counts as a change
// and is stored as present.
bool Take(const std::optional<std::string>& value, std::optional<std::string>& copy) {
  if (!value || value == copy) return false;
  copy = value;
  return true;
}

bool Take(bool value, bool& copy) {
  if (value == copy) return false;
  copy = value;
  return true;
}

// `AppName` through `HomePageEnable`, in the rule's order.
bool TakeTutorFields(const Setting& entry, CameraMenuSettingCopies& copies, Log& log) {
  bool updated = false;
  // `|=` runs each Take whatever came before; a short-circuiting `||` would stop copying after the
  // first change.
  updated |= Take(entry.AppName, copies.appName);
  updated |= Take(entry.HomePageMenuURL, copies.homePageMenuURL);
  updated |= Take(entry.HomePageMenuEnableToolbar, copies.homePageMenuEnableToolbar);
  updated |= Take(entry.HomePageMenuToolbarUp, copies.homePageMenuToolbarUp);
  updated |= Take(entry.HomePageURL, copies.homePageURL);
  updated |= Take(entry.HomePageEnableToolbar, copies.homePageEnableToolbar);
  updated |= Take(entry.HomePageToolbarUp, copies.homePageToolbarUp);
  updated |= Take(entry.InfoURL, copies.infoURL);
  updated |= Take(entry.InfoEnableToolbar, copies.infoEnableToolbar);
  updated |= Take(entry.InfoToolbarUp, copies.infoToolbarUp);
  updated |= Take(entry.MarkerURL, copies.markerARURL);
  // The check gets the current folder and must pass before Take runs; a refused folder does not
  // count as an update.
  if (entry.PathForMedia && AcceptMediaFolder(*entry.PathForMedia, copies.pathForMedia, log)) {
    updated |= Take(entry.PathForMedia, copies.pathForMedia);
  }
  updated |= Take(entry.PrivacyURL, copies.privacyURL);
  updated |= Take(entry.PrivacyEnableToolbar, copies.privacyEnableToolbar);
  updated |= Take(entry.PrivacyToolbarUp, copies.privacyToolbarUp);
  updated |= Take(entry.HomePageEnable, copies.homePageEnabled);
  return updated;
}

bool TakeAllFields(const Setting& entry, CameraMenuSettingCopies& copies, Log& log) {
  bool updated = TakeTutorFields(entry, copies, log);
  updated |= Take(entry.PlacementKeyword3DModelURL, copies.placementKeyword3DModelURL);
  updated |= Take(entry.PhotoVideoURL, copies.photoVideoURL);
  updated |= Take(entry.SharePhotoVideoURL, copies.sharePhotoVideoURL);
  updated |= Take(entry.PlacementPageURL, copies.placementPageURL);
  updated |= Take(entry.MenuSliderURL, copies.menuSliderURL);
  return updated;
}

}  // namespace

bool TakeOverForCameraMenu(const std::vector<Setting>& entries, CameraMenuSettingCopies& copies, Log& log) {
  bool updated = false;
  // True reports a replacement on the way, not a different end state: a flag that is true,
  // switched off by one entry and on again by the next, ends unchanged but still returns true.
  for (const Setting& entry : entries) updated |= TakeAllFields(entry, copies, log);
  return updated;
}

bool TakeOverTutorForCameraMenu(const std::vector<Setting>& entries, CameraMenuSettingCopies& copies, Log& log) {
  bool updated = false;
  for (const Setting& entry : entries) updated |= TakeTutorFields(entry, copies, log);
  return updated;
}

}  // namespace orvella
