#pragma once
#include <concepts>
#include <string_view>

#include "recognition/cloud_marker_container.h"

namespace orvella {

template <typename T>
concept MetadataDocument = std::same_as<T, CloudMarkerContainer> || std::same_as<T, CloudMarkerContainer3D3D>;

// Reads metadata texts into documents. Holds no state: one instance may read
// the same text as both document types.
class RootClassSerializer {
 public:
  // The text is UTF-8. Its first code point is dropped (stored texts carry one
  // character, usually a byte-order mark, ahead of the XML), so a text that
  // starts with "<" loses it and fails. Throws MetadataError, with nothing
  // partial returned, when the text is not valid UTF-8, the rest is not a
  // well-formed document, the root is not "cloudMarker" without a namespace,
  // "markers" is missing, or a flag or number is outside its encoding.
  template <MetadataDocument T>
  T Deserialize(std::string_view xmlString) const;
};

extern template CloudMarkerContainer RootClassSerializer::Deserialize<CloudMarkerContainer>(std::string_view) const;
extern template CloudMarkerContainer3D3D RootClassSerializer::Deserialize<CloudMarkerContainer3D3D>(
    std::string_view) const;

}  // namespace orvella
