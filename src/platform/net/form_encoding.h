#pragma once
#include <string>
#include <string_view>

#include "platform/net/http_types.h"

namespace orvella {

// application/x-www-form-urlencoded: fields joined by "&" in the given order,
// names and values percent-encoded (blank as "+").
std::string EncodeForm(const HeaderList& fields);

// The same text with the value of every "authorization" field replaced by
// "***", for journal lines. Works on a form body or a URL query.
std::string MaskAuthorizationFields(std::string_view encoded);

}  // namespace orvella
