#pragma once
#include <string_view>

namespace orvella {

enum class DocumentEncoding { Utf8, Latin1 };

// How to read the bytes of a settings document: by the encoding that its XML
// declaration names, UTF-8 when it names none or when the text begins with a
// UTF-8 byte-order mark. Knows UTF-8, US-ASCII (read as UTF-8) and
// ISO-8859-1 (Latin-1). Throws SettingsDocumentError for any other encoding
// and for UTF-8 text that is not well formed.
DocumentEncoding EncodingOfDocument(std::string_view bytes);

}  // namespace orvella
