#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace orvella {

// The bytes of a settings document as UTF-8, found the way XML finds a
// document's encoding:
//   - a byte-order mark decides (UTF-8, UTF-16 or UTF-32, either byte order);
//   - without one, "<?" written two or four bytes wide means UTF-16 or UTF-32
//     in the order its zero bytes show;
//   - otherwise the encoding its XML declaration names, UTF-8 when it names
//     none. Every name the C library's iconv knows is read.
// Where the bytes themselves fix the encoding, the declaration is not
// consulted.
//
// Returns nullopt when the bytes are UTF-8 already (they are checked and can
// be parsed where they lie), else the converted text without byte-order
// mark. Throws SettingsDocumentError, with a message that names the
// encoding, for a name iconv does not know, for bytes that are not valid in
// the encoding, and for a declaration naming an encoding the document is
// not written in.
std::optional<std::string> ConvertedToUtf8(std::string_view bytes);

}  // namespace orvella
