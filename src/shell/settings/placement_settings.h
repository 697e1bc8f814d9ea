#pragma once
#include <optional>
#include <string>
#include <vector>

#include "shell/settings/setting.h"

namespace orvella {

// The placement manager's downloaded copies of the settings, which its next
// frame copies into its working values.
struct PlacementSettingCopies {
  std::optional<std::string> placementKeyword3DModelURL;
  std::optional<std::string> photoVideoURL;
  std::optional<std::string> sharePhotoVideoURL;
  std::optional<std::string> arPageURL;
  std::optional<std::string> android3DScaleFactor;
  std::optional<std::string> iOS3DScaleFactor;
  std::optional<std::string> homePageMenuURL;

  bool operator==(const PlacementSettingCopies&) const = default;
};

// Takes the entries in order, counting only those with a
// `PlacementKeyword3DModelURL`: each of the seven values is compared as a
// whole, so an entry without an element clears that copy. True when a copy
// changed (the manager's isXMLUpdated).
bool TakeOverForPlacement(const std::vector<Setting>& entries, PlacementSettingCopies& copies);

}  // namespace orvella
