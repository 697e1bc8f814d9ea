#pragma once
#include <optional>
#include <string>

namespace orvella {

// One entry of the app settings document. Texts are absent (nullopt) unless
// the document gives them and empty when it gives them empty; consumers treat
// the two differently. A flag the document leaves out is false.
struct Setting {
  std::optional<std::string> Name;  // the entry's "name" attribute
  std::optional<std::string> PathForMedia;
  std::optional<std::string> AppName;
  std::optional<std::string> HomePageMenuURL;
  bool HomePageMenuEnableToolbar = false;
  bool HomePageMenuToolbarUp = false;
  std::optional<std::string> MarkerURL;
  std::optional<std::string> InfoURL;
  bool InfoEnableToolbar = false;
  bool InfoToolbarUp = false;
  std::optional<std::string> PrivacyURL;
  bool PrivacyEnableToolbar = false;
  bool PrivacyToolbarUp = false;
  std::optional<std::string> HomePageURL;
  bool HomePageEnableToolbar = false;
  bool HomePageToolbarUp = false;
  bool HomePageEnable = false;
  std::optional<std::string> PageControlURL;
  std::optional<std::string> PlacementKeyword3DModelURL;
  // Whole numbers kept as written; the placement scene converts them.
  std::optional<std::string> Android3DScaleFactor;
  std::optional<std::string> IOS3DScaleFactor;
  std::optional<std::string> PhotoVideoURL;
  std::optional<std::string> SharePhotoVideoURL;
  std::optional<std::string> PlacementPageURL;
  std::optional<std::string> ARPageURL;
  std::optional<std::string> MenuSliderURL;

  bool operator==(const Setting&) const = default;
};

}  // namespace orvella
