/*
 * Ties the names of XML child elements to members of the two record types through constant tables
 * of member pointers. XmlFields returns the table of the record type it is asked for; ReadRecord
 * in the serializer walks it, looks up each name and lets the member's type pick the decoder.
 * Reading one more property takes a row here and a member of one of the four types in XmlField's
 * variant.
 */
#include "recognition/record_xml_fields.h"

namespace orvella {
namespace {

using M = Marker;
// Names are compared exactly, case included: "www" fills Www, while "WWW" would match no row and
// be skipped without an error. A member whose type is not in the variant does not compile here.
// Rows are read from top to bottom whatever the order of the elements in the document, so with two
// bad values the one whose row comes first is reported.
constexpr XmlField<M> kMarkerFields[] = {
    {"urlImageMarkerFileName", &M::UrlImageMarkerFileName},
    {"enableVerticalMarker", &M::EnableVerticalMarker},
    {"enableCurvedMarker", &M::EnableCurvedMarker},
    {"enableCurvedVerticalMarker", &M::EnableCurvedVerticalMarker},
    {"enableVerticalShield", &M::EnableVerticalShield},
    {"enableCircleMarker", &M::EnableCircleMarker},
    {"enableSquareMarker", &M::EnableSquareMarker},
    {"enableBVMarker", &M::EnableBVMarker},
    {"enableCopertinaPocketMarker", &M::EnableCopertinaPocketMarker},
    {"enableInsegnaQuivMarker", &M::EnableInsegnaQuivMarker},
    {"enableIPhoneXMarker", &M::EnableIPhoneXMarker},
    {"enableStickerMarker", &M::EnableStickerMarker},
    {"enableAlphaMarker", &M::EnableAlphaMarker},
    {"enableVideoFollow", &M::EnableVideoFollow},
    {"enableImageFollow", &M::EnableImageFollow},
    {"disableAudioSlideShow", &M::DisableAudioSlideShow},
    {"enableFullScreen", &M::EnableFullScreen},
    {"urlZipFileName", &M::UrlZipFileName},
    {"urlVideoFileName", &M::UrlVideoFileName},
    {"urlAssetBundle", &M::UrlAssetBundle},
    {"assetBundleFileName", &M::AssetBundleFileName},
    {"assetBundleVersion", &M::AssetBundleVersion},
    {"serviceUrlZipFileName", &M::ServiceUrlZipFileName},
    {"serviceUrlVideoFileName", &M::ServiceUrlVideoFileName},
    {"serviceStatus", &M::ServiceStatus},
    {"enable3DRotation", &M::Enable3DRotation},
    {"disable3DAudio", &M::Disable3DAudio},
    {"enable3DFXButton", &M::Enable3DFXButton},
    {"youTube", &M::YouTube},
    {"facebook", &M::Facebook},
    {"facebookTimerStartInteraction", &M::FacebookTimerStartInteraction},
    {"facebookEnableToolbar", &M::FacebookEnableToolbar},
    {"facebookToolbarUp", &M::FacebookToolbarUp},
    {"coupon", &M::Coupon},
    {"www", &M::Www},
    {"wwwOpenNativeBrowser", &M::WwwOpenNativeBrowser},
    {"wwwTimerStartInteraction", &M::WwwTimerStartInteraction},
    {"wwwEnableToolbar", &M::WwwEnableToolbar},
    {"wwwToolbarUp", &M::WwwToolbarUp},
    {"call", &M::Call},
    {"info", &M::Info},
    {"infoEnableToolbar", &M::InfoEnableToolbar},
    {"infoToolbarUp", &M::InfoToolbarUp},
    {"play", &M::Play},
    {"playEnableToolbar", &M::PlayEnableToolbar},
    {"playToolbarUp", &M::PlayToolbarUp},
    {"pdf", &M::Pdf},
    {"pdfEnableToolbar", &M::PdfEnableToolbar},
    {"pdfToolbarUp", &M::PdfToolbarUp},
};

using M2 = Marker3D3D;
// Member pointers belong to one class, so this record needs its own table even where the names
// agree. Asset bundles come in two numbered sets here: "urlAssetBundle1" is read, a plain
// "urlAssetBundle" is not. Elements without a row are ignored, which lets one text be read as
// either document type.
constexpr XmlField<M2> kMarker3D3DFields[] = {
    {"urlImageMarkerFileName", &M2::UrlImageMarkerFileName},
    {"enableVideoFollow", &M2::EnableVideoFollow},
    {"urlZipFileName", &M2::UrlZipFileName},
    {"urlVideoFileName", &M2::UrlVideoFileName},
    {"urlAssetBundle1", &M2::UrlAssetBundle1},
    {"urlAssetBundle2", &M2::UrlAssetBundle2},
    {"assetBundleFileName1", &M2::AssetBundleFileName1},
    {"assetBundleVersion1", &M2::AssetBundleVersion1},
    {"assetBundleFileName2", &M2::AssetBundleFileName2},
    {"assetBundleVersion2", &M2::AssetBundleVersion2},
    {"enable3DRotation", &M2::Enable3DRotation},
    {"disable3DAudio", &M2::Disable3DAudio},
    {"youTube", &M2::YouTube},
    {"facebook", &M2::Facebook},
    {"facebookTimerStartInteraction", &M2::FacebookTimerStartInteraction},
    {"facebookEnableToolbar", &M2::FacebookEnableToolbar},
    {"facebookToolbarUp", &M2::FacebookToolbarUp},
    {"coupon", &M2::Coupon},
    {"www", &M2::Www},
    {"wwwOpenNativeBrowser", &M2::WwwOpenNativeBrowser},
    {"wwwTimerStartInteraction", &M2::WwwTimerStartInteraction},
    {"wwwEnableToolbar", &M2::WwwEnableToolbar},
    {"wwwToolbarUp", &M2::WwwToolbarUp},
    {"call", &M2::Call},
    {"info", &M2::Info},
    {"infoEnableToolbar", &M2::InfoEnableToolbar},
    {"infoToolbarUp", &M2::InfoToolbarUp},
    {"play", &M2::Play},
    {"playEnableToolbar", &M2::PlayEnableToolbar},
    {"playToolbarUp", &M2::PlayToolbarUp},
    {"pdf", &M2::Pdf},
    {"pdfEnableToolbar", &M2::PdfEnableToolbar},
    {"pdfToolbarUp", &M2::PdfToolbarUp},
};

}  // namespace

// The span views an array with static storage, so it stays valid for the whole run, and its length
// follows the array when rows are added.
template <>
std::span<const XmlField<Marker>> XmlFields<Marker>() {
  return kMarkerFields;
}

// The primary template is declared without a body, so a further record type needs a specialization
// of its own like this one.
template <>
std::span<const XmlField<Marker3D3D>> XmlFields<Marker3D3D>() {
  return kMarker3D3DFields;
}

}  // namespace orvella
