/*
 * Replaces references in raw XML text and finds characters that XML forbids. ResolveXmlReferences
 * copies the text before each "&", then turns the name up to the next ";" into one character, by
 * the entity table or by CharacterReference and AppendUtf8. Replaced text is not scanned again, so
 * "&amp;lt;" becomes "&lt;" and not "<".
 */
#include "recognition/xml_references.h"

#include <array>
#include <utility>

namespace orvella {
namespace {

constexpr std::array<std::pair<std::string_view, char>, 5> kPredefinedEntities{{
    {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}}};

bool IsXmlChar(char32_t c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
         (c >= 0x10000 && c <= 0x10FFFF);
}

// Expects a value that IsXmlChar has accepted, so surrogates are not tested for. U+20AC takes the
// three-byte branch and becomes E2 82 AC.
void AppendUtf8(char32_t c, std::string& out) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

int DigitValue(char c, int base) {
  if (c >= '0' && c <= '9') return c - '0';
  if (base == 16 && c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (base == 16 && c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The character of "#123" or "#x7B"; nullopt when malformed or not allowed.
std::optional<char32_t> CharacterReference(std::string_view name) {
  name.remove_prefix(1);
  // Only a lower-case "x" marks hexadecimal; "#X7B" is read as decimal and fails at the "X".
  const int base = !name.empty() && name.front() == 'x' ? 16 : 10;
  if (base == 16) name.remove_prefix(1);
  if (name.empty()) return std::nullopt;
  char32_t value = 0;
  for (char c : name) {
    const int digit = DigitValue(c, base);
    if (digit < 0) return std::nullopt;
    value = value * static_cast<char32_t>(base) + static_cast<char32_t>(digit);
    // Testing after each digit keeps the value from overflowing: at most 0x10FFFF goes into the
    // next step, and 16 times that plus 15 fits in 32 bits.
    if (value > 0x10FFFF) return std::nullopt;
  }
  if (!IsXmlChar(value)) return std::nullopt;
  return value;
}

}  // namespace

std::optional<std::string> ResolveXmlReferences(std::string_view raw) {
  std::string out;
  out.reserve(raw.size());
  while (!raw.empty()) {
    const std::size_t amp = raw.find('&');
    out += raw.substr(0, amp);
    if (amp == std::string_view::npos) break;
    raw.remove_prefix(amp + 1);
    const std::size_t end = raw.find(';');
    // Refuses an "&" with no ";" after it, and "&;", whose empty name would break the front() call
    // below.
    if (end == std::string_view::npos || end == 0) return std::nullopt;
    const std::string_view name = raw.substr(0, end);
    raw.remove_prefix(end + 1);
    if (name.front() == '#') {
      const std::optional<char32_t> c = CharacterReference(name);
      if (!c) return std::nullopt;
      AppendUtf8(*c, out);
      continue;
    }
    bool known = false;
    for (const auto& [entity, c] : kPredefinedEntities) {
      if (name == entity) {
        out += c;
        known = true;
        break;
      }
    }
    if (!known) return std::nullopt;
  }
  return out;
}

std::size_t FindNonXmlCharacter(std::string_view utf8) {
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    // Bytes of multi-byte sequences are 0x80 or higher, so a byte below 0x20 is a character of its
    // own and the scan need not step by code points.
    if (byte < 0x20 && byte != 0x9 && byte != 0xA && byte != 0xD) return i;
    // U+FFFE and U+FFFF are EF BF BE and EF BF BF.
    if (byte == 0xEF && utf8.size() - i >= 3 && static_cast<unsigned char>(utf8[i + 1]) == 0xBF &&
        static_cast<unsigned char>(utf8[i + 2]) >= 0xBE)
      return i;
  }
  return std::string_view::npos;
}

}  // namespace orvella
