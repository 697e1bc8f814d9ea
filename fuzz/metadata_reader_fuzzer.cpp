// Metadata texts as the tracking engine hands them over. Beyond not
// crashing: a text reads the same every time, and the two record types
// agree on every element they share whenever both accept the text.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "fuzz/fuzz_support.h"
#include "recognition/metadata_error.h"
#include "recognition/root_class_serializer.h"

namespace {

using orvella::fuzz::InvariantBroken;

template <typename Record>
auto SharedFields(const Record& r) {
  return std::tuple(r.Id, r.UrlImageMarkerFileName, r.EnableVideoFollow, r.UrlZipFileName, r.UrlVideoFileName,
                    r.Enable3DRotation, r.Disable3DAudio, r.YouTube, r.Facebook,
                    static_cast<std::int64_t>(r.FacebookTimerStartInteraction), r.FacebookEnableToolbar,
                    r.FacebookToolbarUp, r.Coupon, r.Www, r.WwwOpenNativeBrowser,
                    static_cast<std::int64_t>(r.WwwTimerStartInteraction), r.WwwEnableToolbar, r.WwwToolbarUp,
                    r.Call, r.Info, r.InfoEnableToolbar, r.InfoToolbarUp, r.Play, r.PlayEnableToolbar,
                    r.PlayToolbarUp, r.Pdf, r.PdfEnableToolbar, r.PdfToolbarUp);
}

// The document read twice, or nullopt when the reader refuses it.
template <typename Document>
std::optional<Document> ReadTwice(std::string_view text) {
  const orvella::RootClassSerializer serializer;
  std::optional<Document> first;
  try {
    first = serializer.Deserialize<Document>(text);
  } catch (const orvella::MetadataError&) {
  }
  std::optional<Document> second;
  try {
    second = serializer.Deserialize<Document>(text);
  } catch (const orvella::MetadataError&) {
  }
  if (first != second) InvariantBroken("the same metadata text read twice gave two results");
  return first;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = orvella::fuzz::AsText(data, size);
  const auto markers = ReadTwice<orvella::CloudMarkerContainer>(text);
  const auto markers3d3d = ReadTwice<orvella::CloudMarkerContainer3D3D>(text);
  if (!markers || !markers3d3d) return 0;
  if (markers->Markers.size() != markers3d3d->Markers.size())
    InvariantBroken("the two record types read a different number of markers");
  for (std::size_t i = 0; i < markers->Markers.size(); ++i) {
    if (SharedFields(markers->Markers[i]) != SharedFields(markers3d3d->Markers[i]))
      InvariantBroken("marker " + std::to_string(i) + " reads differently as the two record types");
  }
  return 0;
}
