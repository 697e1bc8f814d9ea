#include "platform/web/page_address.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace orvella {

bool IsPageAddress(std::string_view url) {
  const size_t colon = url.find("://");
  if (colon == std::string_view::npos) return false;
  std::string scheme(url.substr(0, colon));
  // The unsigned parameter matters, since tolower is undefined for negative char values.
  std::ranges::transform(scheme, scheme.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return scheme == "http" || scheme == "https";
}

}  // namespace orvella
