/*
 * Turns metadata text into a container of records, checking the text as a whole before reading
 * values from it. Deserialize validates the bytes, parses them with pugixml and has
 * ReferenceResolver rewrite the tree in place; only then are the root, the list and its items
 * looked up. ReadRecord goes through the record's field table, and the ReadValue overloads decode
 * each element by the type of the member. Faults found on the way are thrown as MetadataError, so
 * a container comes back complete or not at all.
 */
#include "recognition/root_class_serializer.h"

#include <pugixml.hpp>

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>

#include "recognition/metadata_error.h"
#include "recognition/record_xml_fields.h"
#include "recognition/utf8_text.h"
#include "recognition/xml_references.h"
#include "recognition/xml_value_encoding.h"

namespace orvella {
namespace {

// Blank text nodes are kept so that a text value reads exactly as written.
// References are resolved by ReferenceResolver: the parser would keep an
// undefined one, or a stray "&", as plain text.
constexpr unsigned kParseOptions =
    (pugi::parse_default & ~pugi::parse_escapes) | pugi::parse_ws_pcdata | pugi::parse_fragment;
constexpr const char* kNotWellFormed = "metadata is not a well-formed XML document: ";

bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t\n\r") == std::string_view::npos; }

// Only unprefixed names are ever matched, so the default namespace in scope
// is what decides.
bool HasNoNamespace(pugi::xml_node element) {
  // The nearest xmlns decides, so the walk goes outward and stops at the first one. With xmlns="a"
  // on the root and xmlns="" on a child, the child has no namespace although its parent has one.
  for (pugi::xml_node node = element; node.type() == pugi::node_element; node = node.parent()) {
    if (pugi::xml_attribute xmlns = node.attribute("xmlns")) return *xmlns.value() == '\0';
  }
  return true;
}

// pugixml keeps a prefix as part of the name, so "x:marker" does not match "marker".
bool IsElementNamed(pugi::xml_node node, std::string_view name) {
  return node.type() == pugi::node_element && name == node.name() && HasNoNamespace(node);
}

// A repeated element is unknown to the record and ignored: the first one counts.
pugi::xml_node FirstChildNamed(pugi::xml_node parent, std::string_view name) {
  for (pugi::xml_node child : parent.children()) {
    if (IsElementNamed(child, name)) return child;
  }
  // A null node tests false, which is how the callers notice a missing element.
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
        // Blank text between top-level nodes gets here because of parse_ws_pcdata and is legal.
        // CDATA is not allowed outside the root, even when blank.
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

// Checks what the parser lets through in attributes and character data, and
// puts the referenced characters in place of the references. Text outside
// the root is left as written: it fails later whatever it holds.
class ReferenceResolver : public pugi::xml_tree_walker {
 public:
  // The first fault found, if any.
  std::optional<std::string> fault;

  bool for_each(pugi::xml_node& node) override {
    // Direct children of the document have depth 0, so this takes only text inside an element.
    // CDATA nodes are left alone: an "&" is an ordinary character there.
    if (node.type() == pugi::node_pcdata && depth() > 0) {
      Resolve(node.value(), "text", [&](const std::string& text) { node.set_value(text.c_str()); });
    } else if (node.type() == pugi::node_element) {
      std::set<std::string_view> names;
      for (pugi::xml_attribute attribute : node.attributes()) {
        if (!names.insert(attribute.name()).second) {
          fault = "attribute \"" + std::string(attribute.name()) + "\" repeated in <" + node.name() + ">";
        } else if (std::string_view(attribute.value()).find('<') != std::string_view::npos) {
          // Tested on the raw value, before references are replaced, since a "<" written as a
          // reference is allowed.
          fault = "\"<\" in the value of attribute \"" + std::string(attribute.name()) + "\"";
        } else {
          Resolve(attribute.value(), "attribute value",
                  [&](const std::string& value) { attribute.set_value(value.c_str()); });
        }
        if (fault) break;
      }
    }
    // Returning false ends the traversal, so a later node cannot overwrite the fault.
    return !fault;
  }

 private:
  // `store` writes the result back to the node or attribute that `raw` came from. Passing it on as
  // a C string loses nothing, because a reference to U+0000 is refused and so the result holds no
  // null character.
  template <class Store>
  void Resolve(const char* raw, const char* what, Store store) {
    if (std::optional<std::string> resolved = ResolveXmlReferences(raw))
      store(*resolved);
    else
      fault = std::string("a bad reference in the ") + what + " \"" + raw + "\"";
  }
};

// Character data of the element itself; comments and processing
// instructions between the pieces are skipped.
std::string ElementText(pugi::xml_node element) {
  // Pieces are joined in document order: "12", a comment and "3" read as "123". Text inside child
  // elements is left out, and an element without text gives an empty string.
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

// An element that is present but empty stores an empty string; an absent one never gets here, so
// the two stay distinguishable.
void ReadValue(pugi::xml_node element, std::optional<std::string>& value) { value = ElementText(element); }

void ReadValue(pugi::xml_node element, bool& value) {
  const std::string text = ElementText(element);
  const std::optional<bool> flag = ParseSchemaBoolean(text);
  if (!flag) ThrowBadValue(element, text, "a boolean");
  value = *flag;
}

// The width of T sets both the range and the wording: for std::int16_t, "40000" is refused as not
// "a 16-bit integer". bool is not a signed integral type and takes the overload above.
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
    // A missing element is no error; the property keeps the value the record was constructed with.
    if (!element) continue;
    // `member` has the exact pointer type held by the variant, so overload resolution on
    // record.*member picks the decoder at compile time.
    std::visit([&](auto member) { ReadValue(element, record.*member); }, field.member);
  }
  return record;
}

}  // namespace

template <MetadataDocument T>
T RootClassSerializer::Deserialize(std::string_view xmlString) const {
  // This check comes first because Utf8SequenceLength returns 0 for a malformed start and
  // FindNonXmlCharacter relies on well-formed input.
  const std::size_t malformed = FindMalformedUtf8(xmlString);
  if (malformed != std::string_view::npos) {
    throw MetadataError("metadata text is not valid UTF-8 at byte " + std::to_string(malformed));
  }
  // Offsets in messages count from the start of the full text, so `skipped` is added back: after a
  // three-byte mark, a fault at byte 5 of the rest is reported as byte 8. An empty text skips
  // nothing and is refused later for having no root.
  const std::size_t skipped = Utf8SequenceLength(xmlString);
  const std::string_view rest = xmlString.substr(skipped);
  if (const std::size_t bad = FindNonXmlCharacter(rest); bad != std::string_view::npos) {
    throw MetadataError(std::string(kNotWellFormed) + "a character XML does not allow at byte " +
                        std::to_string(skipped + bad));
  }

  // The nodes used below are handles into this document, so it must outlive them; the records get
  // their own copies of the strings.
  pugi::xml_document document;
  const pugi::xml_parse_result parsed =
      document.load_buffer(rest.data(), rest.size(), kParseOptions, pugi::encoding_utf8);
  if (!parsed) {
    throw MetadataError(std::string(kNotWellFormed) + parsed.description() + " at byte " +
                        std::to_string(skipped + static_cast<std::size_t>(parsed.offset)));
  }
  // Has to run before any value is read, as the parser left the references as written.
  ReferenceResolver resolver;
  document.traverse(resolver);
  if (resolver.fault) throw MetadataError(kNotWellFormed + *resolver.fault);
  const pugi::xml_node root = DocumentElement(document);
  if (!IsElementNamed(root, "cloudMarker")) {
    throw MetadataError("metadata root element <" + std::string(root.name()) +
                        "> is not \"cloudMarker\" without a namespace");
  }
  const pugi::xml_node list = FirstChildNamed(root, "markers");
  if (!list) throw MetadataError("metadata has no \"markers\" element");

  using Record = typename decltype(T::Markers)::value_type;
  T container;
  // Other children are passed over, and repeated markers are all kept, in document order. A list
  // without markers gives an empty container.
  for (pugi::xml_node item : list.children()) {
    if (IsElementNamed(item, "marker")) container.Markers.push_back(ReadRecord<Record>(item));
  }
  return container;
}

// The template's body is visible only here, so each type the MetadataDocument concept admits needs
// its instantiation here.
template CloudMarkerContainer RootClassSerializer::Deserialize<CloudMarkerContainer>(std::string_view) const;
template CloudMarkerContainer3D3D RootClassSerializer::Deserialize<CloudMarkerContainer3D3D>(std::string_view) const;

}  // namespace orvella
