#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace orvella {

// XML's own rules for the characters of a document, which the parser leaves
// to us: it keeps references as written and lets any character through.

// `raw` with its references replaced: the five predefined entities and
// decimal or hexadecimal character references. nullopt when an "&" starts
// anything else, or a reference names a character XML does not allow.
std::optional<std::string> ResolveXmlReferences(std::string_view raw);

// Byte offset of the first character that XML does not allow (control
// characters other than tab, line feed and carriage return, U+FFFE and
// U+FFFF) in well-formed UTF-8; npos when there is none.
std::size_t FindNonXmlCharacter(std::string_view utf8);

}  // namespace orvella
