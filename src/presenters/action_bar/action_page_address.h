#pragma once
#include <string>
#include <string_view>

namespace orvella {

// The address an action button loads: the link with every "http:" turned
// into "https:", nothing trimmed. The "#inApp" a link may carry stays.
std::string ActionPageAddress(std::string_view link);

// Whether a link names a page to open: not when it is empty, nor when it is
// only the "#inApp" mark that a record without an address leaves behind.
bool NamesAPage(std::string_view link);

}  // namespace orvella
