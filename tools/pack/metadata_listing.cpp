/*
 * Prints a metadata file's records by walking the field tables that XmlFields gives for each
 * record type, so no field is named here apart from the id. ListMetadata parses the whole text
 * first, then hands each record to PrintFields, which picks the output form from the member's
 * type.
 */
#include "tools/pack/metadata_listing.h"

#include <fstream>
#include <iterator>
#include <string>

#include "recognition/metadata_error.h"
#include "recognition/record_xml_fields.h"
#include "recognition/root_class_serializer.h"

namespace orvella {
namespace {

// Each table entry holds a pointer to a member in a variant; visiting it gives the member's real
// type, so the form is chosen at compile time.
template <typename Record>
void PrintFields(const Record& record, std::ostream& out) {
  for (const XmlField<Record>& field : XmlFields<Record>()) {
    out << "  " << field.name << ": ";
    std::visit(
        [&](auto member) {
          const auto& value = record.*member;
          using Value = std::decay_t<decltype(value)>;
          // The cast in the last branch makes enums and narrow integers print as numbers, not
          // characters.
          if constexpr (std::is_same_v<Value, std::optional<std::string>>) out << (value ? "\"" + *value + "\"" : "(absent)");
          else if constexpr (std::is_same_v<Value, bool>) out << (value ? "true" : "false");
          else out << static_cast<std::int64_t>(value);
        },
        field.member);
    out << "\n";
  }
}

}  // namespace

bool ListMetadata(const std::filesystem::path& file, std::ostream& out, std::ostream& err) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    err << file.string() << ": cannot read\n";
    return false;
  }
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const RootClassSerializer reader;
  try {
    const CloudMarkerContainer document = reader.Deserialize<CloudMarkerContainer>(text);
    for (std::size_t i = 0; i < document.Markers.size(); ++i) {
      const Marker& record = document.Markers[i];
      out << "record " << i + 1 << ": " << record.Id.value_or("(no id)") << "\n";
      // The same text is read again as the other container type, and record i is taken from it, so
      // both readings must keep the records in the same order. A fault in this second reading can
      // come after some lines are already on `out`.
      if (record.Id == "3D3D") PrintFields(reader.Deserialize<CloudMarkerContainer3D3D>(text).Markers[i], out);
      else PrintFields(record, out);
    }
  } catch (const MetadataError& e) {
    err << file.string() << ": " << e.what() << "\n";
    return false;
  }
  return true;
}

}  // namespace orvella
