#pragma once
#include <string_view>

namespace orvella {

// The forms of the configuration's values, checked by scanning the text once:
// any length is answered in linear time and constant stack.

// "https://", then a host (dot-separated labels of letters, digits and '-',
// at most 253 characters, or an address in brackets such as "[::1]"), then an
// optional ":port" from 1 to 65535. No path, query, user or trailing slash.
bool IsHttpsBaseUrl(std::string_view text);

// 32 lower-case hexadecimal digits in groups of 8-4-4-4-12 joined by '-'.
bool IsLowerCaseUuid(std::string_view text);

// 48 Base64 characters, of which the last one or two may be '=' padding.
bool IsBase64Of48(std::string_view text);

}  // namespace orvella
