/*
 * Helpers shared by the metadata tests: they wrap marker XML in the envelope that the containers
 * are read from, load fixture files, run the serializer and print records when an assertion fails.
 * OneMarker builds on MetadataText, and Read hands the finished text to a fresh
 * RootClassSerializer. FixtureXml returns a file as it stands, so its callers put kByteOrderMark
 * ahead themselves.
 */
#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <variant>

#include "recognition/cloud_marker_container.h"
#include "recognition/record_xml_fields.h"
#include "recognition/root_class_serializer.h"

namespace orvella {

// Builders of metadata texts as the cloud database stores them: one
// byte-order mark ahead of the XML.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

inline std::string MetadataText(std::string_view markers) {
  return std::string(kByteOrderMark) + "<cloudMarker><markers>" + std::string(markers) + "</markers></cloudMarker>";
}

inline std::string OneMarker(std::string_view children, std::string_view id = "2D") {
  return MetadataText("<marker id=\"" + std::string(id) + "\">" + std::string(children) + "</marker>");
}

inline std::string FixtureXml(const std::string& name) {
  std::ifstream in(std::string(ORVELLA_SOURCE_DIR) + "/tests/recognition/fixtures/" + name, std::ios::binary);
  // A missing fixture fails the test but does not stop it: the function goes on and returns an
  // empty text.
  EXPECT_TRUE(in) << name;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

template <MetadataDocument T>
T Read(std::string_view text) {
  return RootClassSerializer().Deserialize<T>(text);
}

// Readable failure output: every property by its element name.
template <typename Record>
void PrintRecord(const Record& record, std::ostream* os) {
  *os << "{id=" << testing::PrintToString(record.Id);
  for (const XmlField<Record>& field : XmlFields<Record>()) {
    std::visit([&](auto member) { *os << ", " << field.name << "=" << testing::PrintToString(record.*member); },
               field.member);
  }
  *os << "}";
}

// GoogleTest finds these overloads by argument-dependent lookup, so they have to stay in the
// namespace of the records.
inline void PrintTo(const Marker& record, std::ostream* os) { PrintRecord(record, os); }
inline void PrintTo(const Marker3D3D& record, std::ostream* os) { PrintRecord(record, os); }

}  // namespace orvella
