#include "recognition/root_class_serializer.h"

#include <pugixml.hpp>

#include <string>
#include <variant>

#include "recognition/metadata_error.h"
#include "recognition/record_xml_fields.h"
#include "recognition/utf8_text.h"
#include "recognition/xml_value_encoding.h"

namespace orvella {
namespace {

// Blank text nodes are kept so that a text value reads exactly as written.
constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_ws_pcdata | pugi::parse_fragment;
constexpr const char* kNotWellFormed = "metadata is not a well-formed XML document: ";

bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t\n\r") == std::string_view::npos; }

// Only unprefixed names are ever matched, so the default namespace in scope
// is what decides.
bool HasNoNamespace(pugi::xml_node element) {
  for (pugi::xml_node node = element; node.type() == pugi::node_element; node = node.parent()) {
    if (pugi::xml_attribute xmlns = node.attribute("xmlns")) return *xmlns.value() == '\0';
  }
  return true;
}

bool IsElementNamed(pugi::xml_node node, std::string_view name) {
  return node.type() == pugi::node_element && name == node.name() && HasNoNamespace(node);
}

// A repeated element is unknown to the record and ignored: the first one counts.
pugi::xml_node FirstChildNamed(pugi::xml_node parent, std::string_view name) {
  for (pugi::xml_node child : parent.children()) {
    if (IsElementNamed(child, name)) return child;
  }
  return {};
}

// pugixml leaves stray top-level text and extra roots to the caller.
pugi::xml_node DocumentElement(const pugi::xml_document& document) {
  pugi::xml_node root;
  for (pugi::xml_node node : document.children()) {
    switch (node.type()) {
      case pugi::node_element:
        if (root) throw MetadataError(std::string(kNotWellFormed) + "more than one root element");
        root = node;
        break;
      case pugi::node_pcdata:
      case pugi::node_cdata:
        if (node.type() == pugi::node_cdata || !IsBlank(node.value())) {
          throw MetadataError(std::string(kNotWellFormed) + "text outside the root element");
        }
        break;
      default:
        break;
    }
  }
  if (!root) throw MetadataError(std::string(kNotWellFormed) + "no root element");
  return root;
}

// Character data of the element itself; comments and processing
// instructions between the pieces are skipped.
std::string ElementText(pugi::xml_node element) {
  std::string text;
  for (pugi::xml_node child : element.children()) {
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) text += child.value();
  }
  return text;
}

[[noreturn]] void ThrowBadValue(pugi::xml_node element, const std::string& text, const std::string& expected) {
  throw MetadataError("metadata element \"" + std::string(element.name()) + "\" holds \"" + text +
                      "\", which is not " + expected);
}

void ReadValue(pugi::xml_node element, std::optional<std::string>& value) { value = ElementText(element); }

void ReadValue(pugi::xml_node element, bool& value) {
  const std::string text = ElementText(element);
  const std::optional<bool> flag = ParseSchemaBoolean(text);
  if (!flag) ThrowBadValue(element, text, "a boolean");
  value = *flag;
}

template <std::signed_integral T>
void ReadValue(pugi::xml_node element, T& value) {
  const std::string text = ElementText(element);
  const std::optional<T> number = ParseSchemaInteger<T>(text);
  if (!number) ThrowBadValue(element, text, "a " + std::to_string(sizeof(T) * 8) + "-bit integer");
  value = *number;
}

template <typename Record>
Record ReadRecord(pugi::xml_node item) {
  Record record;
  if (pugi::xml_attribute id = item.attribute("id")) record.Id = id.value();
  for (const XmlField<Record>& field : XmlFields<Record>()) {
    pugi::xml_node element = FirstChildNamed(item, field.name);
    if (!element) continue;
    std::visit([&](auto member) { ReadValue(element, record.*member); }, field.member);
  }
  return record;
}

}  // namespace

template <MetadataDocument T>
T RootClassSerializer::Deserialize(std::string_view xmlString) const {
  const std::size_t malformed = FindMalformedUtf8(xmlString);
  if (malformed != std::string_view::npos) {
    throw MetadataError("metadata text is not valid UTF-8 at byte " + std::to_string(malformed));
  }
  const std::size_t skipped = Utf8SequenceLength(xmlString);
  const std::string_view rest = xmlString.substr(skipped);

  pugi::xml_document document;
  const pugi::xml_parse_result parsed =
      document.load_buffer(rest.data(), rest.size(), kParseOptions, pugi::encoding_utf8);
  if (!parsed) {
    throw MetadataError(std::string(kNotWellFormed) + parsed.description() + " at byte " +
                        std::to_string(skipped + static_cast<std::size_t>(parsed.offset)));
  }
  const pugi::xml_node root = DocumentElement(document);
  if (!IsElementNamed(root, "cloudMarker")) {
    throw MetadataError("metadata root element <" + std::string(root.name()) +
                        "> is not \"cloudMarker\" without a namespace");
  }
  const pugi::xml_node list = FirstChildNamed(root, "markers");
  if (!list) throw MetadataError("metadata has no \"markers\" element");

  using Record = typename decltype(T::Markers)::value_type;
  T container;
  for (pugi::xml_node item : list.children()) {
    if (IsElementNamed(item, "marker")) container.Markers.push_back(ReadRecord<Record>(item));
  }
  return container;
}

template CloudMarkerContainer RootClassSerializer::Deserialize<CloudMarkerContainer>(std::string_view) const;
template CloudMarkerContainer3D3D RootClassSerializer::Deserialize<CloudMarkerContainer3D3D>(std::string_view) const;

}  // namespace orvella
