#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace orvella {

// One "3D3D" target (a day and a night model) of a metadata document. Same
// conventions as Marker; its timers are 32-bit.
struct Marker3D3D {
  std::optional<std::string> Id;
  std::optional<std::string> UrlImageMarkerFileName;
  bool EnableVideoFollow = false;
  std::optional<std::string> UrlZipFileName;
  std::optional<std::string> UrlVideoFileName;
  std::optional<std::string> UrlAssetBundle1;
  std::optional<std::string> UrlAssetBundle2;
  std::optional<std::string> AssetBundleFileName1;
  // Versions are kept as written; the consumer converts them to 16-bit numbers.
  std::optional<std::string> AssetBundleVersion1;
  std::optional<std::string> AssetBundleFileName2;
  std::optional<std::string> AssetBundleVersion2;
  bool Enable3DRotation = false;
  bool Disable3DAudio = false;
  std::optional<std::string> YouTube;
  std::optional<std::string> Facebook;
  std::int32_t FacebookTimerStartInteraction = 0;
  bool FacebookEnableToolbar = false;
  bool FacebookToolbarUp = false;
  std::optional<std::string> Coupon;
  std::optional<std::string> Www;
  bool WwwOpenNativeBrowser = false;
  std::int32_t WwwTimerStartInteraction = 0;
  bool WwwEnableToolbar = false;
  bool WwwToolbarUp = false;
  std::optional<std::string> Call;
  std::optional<std::string> Info;
  bool InfoEnableToolbar = false;
  bool InfoToolbarUp = false;
  std::optional<std::string> Play;
  bool PlayEnableToolbar = false;
  bool PlayToolbarUp = false;
  std::optional<std::string> Pdf;
  bool PdfEnableToolbar = false;
  bool PdfToolbarUp = false;

  bool operator==(const Marker3D3D&) const = default;
};

}  // namespace orvella
