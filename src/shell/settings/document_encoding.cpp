#include "shell/settings/document_encoding.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

#include "recognition/utf8_text.h"
#include "shell/settings/settings_document_error.h"

namespace orvella {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kXmlBlanks = " \t\r\n";

enum class Encoding { Utf8, Latin1 };

bool IsXmlBlank(char c) { return kXmlBlanks.find(c) != std::string_view::npos; }

std::string Lowered(std::string_view text) {
  std::string lowered(text);
  std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                 [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c); });
  return lowered;
}

// The value of the declaration's encoding pseudo-attribute; nullopt when the
// text has no declaration or the declaration names no encoding.
std::optional<std::string_view> DeclaredEncoding(std::string_view text) {
  if (!text.starts_with("<?xml") || text.size() < 6 || !IsXmlBlank(text[5])) return std::nullopt;
  const std::size_t end = text.find("?>");
  if (end == std::string_view::npos) return std::nullopt;
  const std::string_view declaration = text.substr(5, end - 5);
  for (std::size_t at = declaration.find("encoding"); at != std::string_view::npos;
       at = declaration.find("encoding", at + 1)) {
    if (!IsXmlBlank(declaration[at - 1])) continue;
    std::size_t i = at + std::strlen("encoding");
    while (i < declaration.size() && IsXmlBlank(declaration[i])) ++i;
    if (i == declaration.size() || declaration[i] != '=') continue;
    ++i;
    while (i < declaration.size() && IsXmlBlank(declaration[i])) ++i;
    if (i == declaration.size() || (declaration[i] != '"' && declaration[i] != '\'')) continue;
    const std::size_t close = declaration.find(declaration[i], i + 1);
    if (close == std::string_view::npos) continue;
    return declaration.substr(i + 1, close - i - 1);
  }
  return std::nullopt;
}

Encoding EncodingNamed(std::string_view name) {
  // Registered names and aliases, compared without regard to case.
  static constexpr std::array<std::string_view, 4> kUtf8 = {"utf-8", "utf8", "us-ascii", "ascii"};
  static constexpr std::array<std::string_view, 10> kLatin1 = {
      "iso-8859-1", "iso_8859-1", "iso_8859-1:1987", "iso8859-1", "latin1",
      "latin-1",    "l1",         "iso-ir-100",      "cp819",     "ibm819"};
  const std::string lowered = Lowered(name);
  if (std::find(kUtf8.begin(), kUtf8.end(), lowered) != kUtf8.end()) return Encoding::Utf8;
  if (std::find(kLatin1.begin(), kLatin1.end(), lowered) != kLatin1.end()) return Encoding::Latin1;
  throw SettingsDocumentError("settings document encoding \"" + std::string(name) + "\" is not supported");
}

// Offset of the first byte at or above 0x80; most documents have none, so
// this looks at eight bytes at a time.
std::size_t FirstNonAscii(std::string_view text) {
  constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
  std::size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + i, sizeof word);
    if (word & kHighBits) break;
  }
  for (; i < text.size(); ++i) {
    if (static_cast<unsigned char>(text[i]) >= 0x80) return i;
  }
  return std::string_view::npos;
}

void CheckUtf8(std::string_view text) {
  const std::size_t nonAscii = FirstNonAscii(text);
  if (nonAscii == std::string_view::npos) return;
  const std::size_t malformed = FindMalformedUtf8(text.substr(nonAscii));
  if (malformed != std::string_view::npos) {
    throw SettingsDocumentError("settings document is not valid UTF-8 at byte " + std::to_string(nonAscii + malformed));
  }
}

void Latin1ToUtf8(std::string& bytes) {
  const std::size_t nonAscii = FirstNonAscii(bytes);
  if (nonAscii == std::string::npos) return;
  std::string converted;
  converted.reserve(bytes.size() + bytes.size() / 8);
  converted.append(bytes, 0, nonAscii);
  for (std::size_t i = nonAscii; i < bytes.size(); ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte < 0x80) {
      converted.push_back(static_cast<char>(byte));
    } else {
      converted.push_back(static_cast<char>(0xC0 | (byte >> 6)));
      converted.push_back(static_cast<char>(0x80 | (byte & 0x3F)));
    }
  }
  bytes = std::move(converted);
}

}  // namespace

void ConvertDocumentToUtf8(std::string& bytes) {
  const std::string_view text = bytes;
  const bool markedUtf8 = text.starts_with(kByteOrderMark);
  const std::optional<std::string_view> declared = markedUtf8 ? std::nullopt : DeclaredEncoding(text);
  if (declared && EncodingNamed(*declared) == Encoding::Latin1) {
    Latin1ToUtf8(bytes);
    return;
  }
  CheckUtf8(text);
}

}  // namespace orvella
