/*
 * Scans the address once from left to right, building a new string and copying unmatched
 * characters as they are.
 */
#include "placement/every_http_as_https.h"

namespace orvella {

std::string EveryHttpAsHttps(std::string_view address) {
  std::string out;
  for (std::size_t at = 0; at < address.size();) {
    if (address.substr(at, 4) == "http") {
      out += "https";
      at += 4;
    } else {
      out += address[at++];
    }
  }
  return out;
}

}  // namespace orvella
