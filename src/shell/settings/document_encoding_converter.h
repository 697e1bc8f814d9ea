#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace orvella {

// Converts `bytes` written in `encoding` (any name the C library's iconv
// knows) into UTF-8. Throws SettingsDocumentError naming the encoding when
// iconv does not know it, and for bytes not valid in it; the byte offset in
// that message counts from `firstByte`, where `bytes` begin in the document.
std::string ConvertToUtf8(std::string_view bytes, const std::string& encoding, std::size_t firstByte);

}  // namespace orvella
