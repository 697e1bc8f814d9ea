#include "shell/settings/setting_container.h"

#include <pugixml.hpp>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <memory>
#include <span>
#include <string>
#include <system_error>

#include "platform/engine/private_storage.h"
#include "recognition/utf8_text.h"
#include "recognition/xml_value_encoding.h"
#include "shell/settings/document_encoding.h"
#include "shell/settings/setting_xml_fields.h"
#include "shell/settings/settings_document_error.h"

namespace orvella {
namespace {

// Text that opens an element is kept as the element's value rather than as a
// node of its own, which halves the tree. Whitespace-only text is kept where
// it is an element's whole content, so an element of blanks reads as
// written; indentation between elements is not. A fragment keeps stray
// top-level text, which is then refused.
constexpr unsigned kParseOptions =
    pugi::parse_default | pugi::parse_embed_pcdata | pugi::parse_ws_pcdata_single | pugi::parse_fragment;
constexpr const char* kNotWellFormed = "settings document is not well-formed XML: ";

bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t\n\r") == std::string_view::npos; }

// The reader only descends through elements in no namespace, so an element
// is in one exactly when it declares a default namespace itself.
bool InNoNamespace(pugi::xml_node element) {
  if (!element.first_attribute()) return true;
  const pugi::xml_attribute xmlns = element.attribute("xmlns");
  return !xmlns || *xmlns.value() == '\0';
}

bool IsElementNamed(pugi::xml_node node, const char* name) {
  return node.type() == pugi::node_element && std::strcmp(node.name(), name) == 0 && InNoNamespace(node);
}

pugi::xml_node DocumentElement(const pugi::xml_document& document) {
  pugi::xml_node root;
  for (pugi::xml_node node : document.children()) {
    if (node.type() == pugi::node_element) {
      if (root) throw SettingsDocumentError(std::string(kNotWellFormed) + "more than one root element");
      root = node;
    } else if (node.type() == pugi::node_cdata || (node.type() == pugi::node_pcdata && !IsBlank(node.value()))) {
      throw SettingsDocumentError(std::string(kNotWellFormed) + "text outside the root element");
    }
  }
  if (!root) throw SettingsDocumentError(std::string(kNotWellFormed) + "no root element");
  return root;
}

// Character data of the element itself: its value, then any further pieces
// (after a comment, or in CDATA sections).
std::string ElementText(pugi::xml_node element) {
  std::string text = element.value();
  for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) text += child.value();
  }
  return text;
}

// The document was checked as UTF-8 before parsing; what the parser makes of
// a character reference beyond Unicode is not, and would be saved so.
void RequireCharacters(std::string_view text, const std::string& where) {
  if (FindMalformedUtf8(text) != std::string_view::npos)
    throw SettingsDocumentError("settings " + where + " refers to a character that does not exist");
}

void ReadValue(pugi::xml_node element, std::optional<std::string>& value) {
  value.emplace(ElementText(element));
  RequireCharacters(*value, "element \"" + std::string(element.name()) + "\"");
}

void ReadValue(pugi::xml_node element, bool& value) {
  // A flag is nearly always one piece of text: read it where it lies.
  const std::optional<bool> flag =
      element.first_child() ? ParseSchemaBoolean(ElementText(element)) : ParseSchemaBoolean(element.value());
  if (!flag) {
    throw SettingsDocumentError("settings element \"" + std::string(element.name()) + "\" holds \"" +
                                ElementText(element) + "\", which is not a flag");
  }
  value = *flag;
}

// Documents list the fields in table order, so the search starts after the
// field found last.
std::size_t FindField(std::span<const SettingXmlField> fields, const char* name, std::size_t start) {
  std::size_t i = start;
  for (std::size_t n = 0; n < fields.size(); ++n, ++i) {
    if (i == fields.size()) i = 0;
    if (std::strcmp(fields[i].name, name) == 0) return i;
  }
  return fields.size();
}

// Fills a fresh entry in place, sparing a move of every text.
void ReadSetting(pugi::xml_node entry, Setting& setting) {
  const std::span<const SettingXmlField> fields = SettingXmlFields();
  static_assert(sizeof(std::uint32_t) * 8 >= 25, "one bit per field");
  if (const pugi::xml_attribute name = entry.attribute("name")) {
    RequireCharacters(name.value(), "entry name");
    setting.Name = name.value();
  }
  std::uint32_t seen = 0;
  std::size_t next = 0;
  for (pugi::xml_node child = entry.first_child(); child; child = child.next_sibling()) {
    // Of the nodes this parser keeps, only elements have names.
    const std::size_t index = FindField(fields, child.name(), next);
    if (index == fields.size() || !InNoNamespace(child)) continue;
    const std::uint32_t bit = std::uint32_t{1} << index;
    if (seen & bit) continue;
    seen |= bit;
    next = index + 1;
    std::visit([&](auto member) { ReadValue(child, setting.*member); }, fields[index].member);
  }
}

// Parses `bytes` in place when they are UTF-8, else their converted copy:
// the parsed tree points into whichever is read.
SettingContainer ParseDocument(std::span<char> bytes) {
  std::optional<std::string> converted = ConvertedToUtf8({bytes.data(), bytes.size()});
  const std::span<char> text = converted ? std::span<char>(*converted) : bytes;
  pugi::xml_document document;
  const pugi::xml_parse_result parsed =
      document.load_buffer_inplace(text.data(), text.size(), kParseOptions, pugi::encoding_utf8);
  if (!parsed) {
    throw SettingsDocumentError(std::string(kNotWellFormed) + parsed.description() + " at byte " +
                                std::to_string(parsed.offset) + (converted ? " of its UTF-8 form" : ""));
  }
  const pugi::xml_node root = DocumentElement(document);
  if (!IsElementNamed(root, "SettingsCollection")) {
    throw SettingsDocumentError("settings document root <" + std::string(root.name()) +
                                "> is not \"SettingsCollection\" without a namespace");
  }
  SettingContainer container;
  for (pugi::xml_node list : root.children()) {
    if (!IsElementNamed(list, "Settings")) continue;
    auto& entries = container.Settings.emplace();
    entries.reserve(static_cast<std::size_t>(std::distance(list.begin(), list.end())));
    for (pugi::xml_node entry : list.children()) {
      if (IsElementNamed(entry, "Setting")) ReadSetting(entry, entries.emplace_back());
    }
    break;
  }
  return container;
}

// A raw carriage return in a text would read back as a line feed (XML
// normalises line ends) and pugixml writes it raw, so it goes out as a
// reference. Its own output holds none outside values.
struct StringWriter : pugi::xml_writer {
  std::string text;
  void write(const void* data, std::size_t size) override {
    for (const char c : std::string_view(static_cast<const char*>(data), size)) {
      if (c == '\r')
        text += "&#13;";
      else
        text += c;
    }
  }
};

}  // namespace

void SettingContainer::Save(const std::filesystem::path& path) const {
  pugi::xml_document document;
  pugi::xml_node declaration = document.append_child(pugi::node_declaration);
  declaration.append_attribute("version") = "1.0";
  declaration.append_attribute("encoding") = "utf-8";
  pugi::xml_node root = document.append_child("SettingsCollection");
  if (Settings) {
    pugi::xml_node list = root.append_child("Settings");
    for (const Setting& setting : *Settings) {
      pugi::xml_node entry = list.append_child("Setting");
      if (setting.Name) entry.append_attribute("name") = setting.Name->c_str();
      for (const SettingXmlField& field : SettingXmlFields()) {
        if (const auto* text = std::get_if<std::optional<std::string> Setting::*>(&field.member)) {
          if (const std::optional<std::string>& value = setting.**text) {
            entry.append_child(field.name).text() = value->c_str();
          }
        } else {
          entry.append_child(field.name).text() = setting.*std::get<bool Setting::*>(field.member) ? "true" : "false";
        }
      }
    }
  }
  StringWriter writer;
  document.save(writer, "  ", pugi::format_default, pugi::encoding_utf8);
  PrivateStorage::WriteFileAtomically(path, writer.text);
}

SettingContainer SettingContainer::Load(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) {
    throw SettingsDocumentError("settings document cannot be opened: " + path.string());
  }
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
  if (size < 0) throw SettingsDocumentError("settings document cannot be opened: " + path.string());
  const auto bytes = std::make_unique_for_overwrite<char[]>(static_cast<std::size_t>(size));
  in.seekg(0);
  if (!in.read(bytes.get(), size)) throw SettingsDocumentError("settings document cannot be read: " + path.string());
  return ParseDocument({bytes.get(), static_cast<std::size_t>(size)});
}

SettingContainer SettingContainer::LoadFromText(std::string_view text) {
  std::string bytes(text);
  return ParseDocument(bytes);
}

}  // namespace orvella
