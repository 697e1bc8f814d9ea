#include "shell/settings/document_encoding.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "recognition/utf8_text.h"
#include "shell/settings/settings_document_error.h"

namespace orvella {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kXmlBlanks = " \t\r\n";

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

DocumentEncoding EncodingNamed(std::string_view name) {
  // Registered names and aliases, compared without regard to case.
  static constexpr std::array<std::string_view, 4> kUtf8 = {"utf-8", "utf8", "us-ascii", "ascii"};
  static constexpr std::array<std::string_view, 10> kLatin1 = {
      "iso-8859-1", "iso_8859-1", "iso_8859-1:1987", "iso8859-1", "latin1",
      "latin-1",    "l1",         "iso-ir-100",      "cp819",     "ibm819"};
  const std::string lowered = Lowered(name);
  if (std::find(kUtf8.begin(), kUtf8.end(), lowered) != kUtf8.end()) return DocumentEncoding::Utf8;
  if (std::find(kLatin1.begin(), kLatin1.end(), lowered) != kLatin1.end()) return DocumentEncoding::Latin1;
  throw SettingsDocumentError("settings document encoding \"" + std::string(name) + "\" is not supported");
}

// Offset of the first byte at or above 0x80; most documents have none, so
// this looks at 32 bytes at a time.
std::size_t FirstNonAscii(std::string_view text) {
  constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
  constexpr std::size_t kBlock = 4 * sizeof(std::uint64_t);
  std::size_t i = 0;
  for (; i + kBlock <= text.size(); i += kBlock) {
    std::uint64_t words[4];
    std::memcpy(words, text.data() + i, kBlock);
    if ((words[0] | words[1] | words[2] | words[3]) & kHighBits) break;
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

}  // namespace

DocumentEncoding EncodingOfDocument(std::string_view bytes) {
  const std::optional<std::string_view> declared =
      bytes.starts_with(kByteOrderMark) ? std::nullopt : DeclaredEncoding(bytes);
  if (declared && EncodingNamed(*declared) == DocumentEncoding::Latin1) return DocumentEncoding::Latin1;
  CheckUtf8(bytes);
  return DocumentEncoding::Utf8;
}

}  // namespace orvella
