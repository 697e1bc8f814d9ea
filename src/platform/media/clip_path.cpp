#include "platform/media/clip_path.h"

#include <string_view>

namespace orvella {

std::string ClipPath(const std::string& address) {
  constexpr std::string_view kFileScheme = "file://";
  if (address.starts_with(kFileScheme)) return address.substr(kFileScheme.size());
  return address;
}

}  // namespace orvella
