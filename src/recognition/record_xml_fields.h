#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>

#include "recognition/marker.h"
#include "recognition/marker_3d3d.h"

namespace orvella {

// A record property and the name of the child element of "marker" that
// holds it. The property's type decides how the element's text is decoded.
template <typename Record>
struct XmlField {
  const char* name;
  std::variant<std::optional<std::string> Record::*, bool Record::*, std::int16_t Record::*, std::int32_t Record::*>
      member;
};

// Every element-backed property of a record, in the order documents write
// them. "id" is an attribute and is not listed.
template <typename Record>
std::span<const XmlField<Record>> XmlFields();

template <>
std::span<const XmlField<Marker>> XmlFields<Marker>();
template <>
std::span<const XmlField<Marker3D3D>> XmlFields<Marker3D3D>();

}  // namespace orvella
