/*
 * Copies the placement values of the settings entries into the pending copies and reports whether
 * anything changed on the way.
 */
#include "shell/settings/placement_settings.h"

namespace orvella {
namespace {

// Absent and empty compare as different, so going from one to the other counts as a change.
bool Take(const std::optional<std::string>& value, std::optional<std::string>& copy) {
  if (value == copy) return false;
  copy = value;
  return true;
}

}  // namespace

bool TakeOverForPlacement(const std::vector<Setting>& entries, PlacementSettingCopies& copies) {
  bool updated = false;
  for (const Setting& entry : entries) {
    if (!entry.PlacementKeyword3DModelURL) continue;
    // `|=` runs every Take even after one returned true. Entries giving A then B over a copy of B
    // return true, although the copy ends as it began.
    updated |= Take(entry.PlacementKeyword3DModelURL, copies.placementKeyword3DModelURL);
    updated |= Take(entry.PhotoVideoURL, copies.photoVideoURL);
    updated |= Take(entry.SharePhotoVideoURL, copies.sharePhotoVideoURL);
    updated |= Take(entry.ARPageURL, copies.arPageURL);
    updated |= Take(entry.Android3DScaleFactor, copies.android3DScaleFactor);
    updated |= Take(entry.IOS3DScaleFactor, copies.iOS3DScaleFactor);
    updated |= Take(entry.HomePageMenuURL, copies.homePageMenuURL);
  }
  return updated;
}

}  // namespace orvella
