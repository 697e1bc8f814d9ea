#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace orvella {

// One target of a metadata document, for every content kind but "3D3D".
// Texts are absent (nullopt) when their element is missing and empty when it
// is written empty; consumers treat the two differently.
struct Marker {
  std::optional<std::string> Id;
  std::optional<std::string> UrlImageMarkerFileName;
  bool EnableVerticalMarker = false;
  bool EnableCurvedMarker = false;
  bool EnableCurvedVerticalMarker = false;
  bool EnableVerticalShield = false;
  bool EnableCircleMarker = false;
  bool EnableSquareMarker = false;
  bool EnableBVMarker = false;
  bool EnableCopertinaPocketMarker = false;
  bool EnableInsegnaQuivMarker = false;
  bool EnableIPhoneXMarker = false;
  bool EnableStickerMarker = false;
  bool EnableAlphaMarker = false;
  bool EnableVideoFollow = false;
  bool EnableImageFollow = false;
  bool DisableAudioSlideShow = false;
  bool EnableFullScreen = false;
  std::optional<std::string> UrlZipFileName;
  std::optional<std::string> UrlVideoFileName;
  std::optional<std::string> UrlAssetBundle;
  std::optional<std::string> AssetBundleFileName;
  // Kept as written; the consumer converts it to a 16-bit number.
  std::optional<std::string> AssetBundleVersion;
  std::optional<std::string> ServiceUrlZipFileName;
  std::optional<std::string> ServiceUrlVideoFileName;
  bool ServiceStatus = false;
  bool Enable3DRotation = false;
  bool Disable3DAudio = false;
  bool Enable3DFXButton = false;
  std::optional<std::string> YouTube;
  std::optional<std::string> Facebook;
  std::int16_t FacebookTimerStartInteraction = 0;
  bool FacebookEnableToolbar = false;
  bool FacebookToolbarUp = false;
  std::optional<std::string> Coupon;
  std::optional<std::string> Www;
  bool WwwOpenNativeBrowser = false;
  std::int16_t WwwTimerStartInteraction = 0;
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

  bool operator==(const Marker&) const = default;
};

}  // namespace orvella
