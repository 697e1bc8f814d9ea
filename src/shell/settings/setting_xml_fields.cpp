/*
 * Holds the one table that ties element names to members of Setting. Reading looks names up in it
 * and saving walks it from top to bottom, so a field added here is handled both ways.
 */
#include "shell/settings/setting_xml_fields.h"

#include <array>

namespace orvella {

std::span<const SettingXmlField> SettingXmlFields() {
  // The row's position is also its bit in ReadSetting's 32-bit `seen` mask, and the static_assert
  // there repeats the 25, so change both together. A count larger than the rows given would leave
  // a null name for strcmp to read. Moving a row changes the order of elements in saved documents.
  static const std::array<SettingXmlField, 25> fields = {{
      {"PathForMedia", &Setting::PathForMedia},
      {"AppName", &Setting::AppName},
      {"HomePageMenuURL", &Setting::HomePageMenuURL},
      {"HomePageMenuEnableToolbar", &Setting::HomePageMenuEnableToolbar},
      {"HomePageMenuToolbarUp", &Setting::HomePageMenuToolbarUp},
      {"MarkerURL", &Setting::MarkerURL},
      {"InfoURL", &Setting::InfoURL},
      {"InfoEnableToolbar", &Setting::InfoEnableToolbar},
      {"InfoToolbarUp", &Setting::InfoToolbarUp},
      {"PrivacyURL", &Setting::PrivacyURL},
      {"PrivacyEnableToolbar", &Setting::PrivacyEnableToolbar},
      {"PrivacyToolbarUp", &Setting::PrivacyToolbarUp},
      {"HomePageURL", &Setting::HomePageURL},
      {"HomePageEnableToolbar", &Setting::HomePageEnableToolbar},
      {"HomePageToolbarUp", &Setting::HomePageToolbarUp},
      {"HomePageEnable", &Setting::HomePageEnable},
      {"PageControlURL", &Setting::PageControlURL},
      {"PlacementKeyword3DModelURL", &Setting::PlacementKeyword3DModelURL},
      {"Android3DScaleFactor", &Setting::Android3DScaleFactor},
      {"IOS3DScaleFactor", &Setting::IOS3DScaleFactor},
      {"PhotoVideoURL", &Setting::PhotoVideoURL},
      {"SharePhotoVideoURL", &Setting::SharePhotoVideoURL},
      {"PlacementPageURL", &Setting::PlacementPageURL},
      {"ARPageURL", &Setting::ARPageURL},
      {"MenuSliderURL", &Setting::MenuSliderURL},
  }};
  // The span points into the static array, so callers may keep it.
  return fields;
}

}  // namespace orvella
