#include "shell/settings/document_encoding.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "recognition/utf8_text.h"
#include "shell/settings/document_encoding_converter.h"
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

// The encodings read where they lie, compared without regard to case.
bool IsUtf8Name(std::string_view name) {
  const std::string lowered = Lowered(name);
  return lowered == "utf-8" || lowered == "utf8";
}

// XML's EncName: [A-Za-z] ([A-Za-z0-9._] | '-')*. Anything else could carry
// iconv options ("//IGNORE") that would drop bad bytes quietly.
bool IsEncodingName(std::string_view name) {
  const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  if (name.empty() || !letter(name.front())) return false;
  return std::all_of(name.begin(), name.end(), [&](char c) {
    return letter(c) || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
  });
}

// An encoding fixed by the first bytes alone: a byte-order mark, or "<?"
// written two or four bytes wide.
struct Signature {
  std::string_view bytes;
  const char* encoding;
  std::size_t markLength;  // bytes to skip: the byte-order mark
};

// Longer marks first: FF FE 00 00 is UTF-32 before it is UTF-16.
constexpr std::array<Signature, 8> kSignatures = {{
    {{"\x00\x00\xFE\xFF", 4}, "UTF-32BE", 4},
    {{"\xFF\xFE\x00\x00", 4}, "UTF-32LE", 4},
    {{"\x00\x00\x00\x3C", 4}, "UTF-32BE", 0},
    {{"\x3C\x00\x00\x00", 4}, "UTF-32LE", 0},
    {{"\xFE\xFF", 2}, "UTF-16BE", 2},
    {{"\xFF\xFE", 2}, "UTF-16LE", 2},
    {{"\x00\x3C\x00\x3F", 4}, "UTF-16BE", 0},
    {{"\x3C\x00\x3F\x00", 4}, "UTF-16LE", 0},
}};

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

// A byte-wide document in the encoding its declaration names.
std::string FromDeclaredEncoding(std::string_view bytes, const std::string& name) {
  if (!IsEncodingName(name)) throw SettingsDocumentError("settings document encoding \"" + name + "\" is not supported");
  std::string text = ConvertToUtf8(bytes, name, 0);
  // The declaration must read the same in the encoding it names; "UTF-16"
  // over one-byte text does not.
  if (!text.starts_with("<?xml")) {
    throw SettingsDocumentError("settings document declares encoding \"" + name + "\" but is not written in it");
  }
  return text;
}

}  // namespace

std::optional<std::string> ConvertedToUtf8(std::string_view bytes) {
  if (!bytes.starts_with(kByteOrderMark)) {
    for (const Signature& signature : kSignatures) {
      if (bytes.starts_with(signature.bytes)) {
        return ConvertToUtf8(bytes.substr(signature.markLength), signature.encoding, signature.markLength);
      }
    }
    const std::optional<std::string_view> declared = DeclaredEncoding(bytes);
    if (declared && !IsUtf8Name(*declared)) return FromDeclaredEncoding(bytes, std::string(*declared));
  }
  CheckUtf8(bytes);
  return std::nullopt;
}

}  // namespace orvella
