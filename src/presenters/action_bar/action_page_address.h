#pragma once
#include <string>
#include <string_view>

namespace orvella {

// The address an action button loads: the link with every "http:" turned
// into "https:", nothing trimmed. The "#inApp" a link may carry stays.
std::string ActionPageAddress(std::string_view link);

}  // namespace orvella
