#pragma once
#include <string>

namespace orvella {

// Brings the bytes of a settings document to UTF-8, in place, by the encoding
// that its XML declaration names (UTF-8 when it names none, or when the text
// begins with a UTF-8 byte-order mark). Reads UTF-8, US-ASCII and
// ISO-8859-1 (Latin-1). Throws SettingsDocumentError for any other encoding
// and for UTF-8 text that is not well formed.
void ConvertDocumentToUtf8(std::string& bytes);

}  // namespace orvella
