#pragma once
#include <cstddef>
#include <string_view>

namespace orvella {

// Length in bytes of the well-formed UTF-8 code point that begins `text`
// (1 to 4); 0 when `text` is empty or begins with a malformed sequence
// (overlong forms, surrogates and values above U+10FFFF are malformed).
std::size_t Utf8SequenceLength(std::string_view text);

// Byte offset of the first malformed sequence, npos when there is none.
std::size_t FindMalformedUtf8(std::string_view text);

}  // namespace orvella
