/*
 * Trims an address and rewrites each lower-case "http:" in it, even one inside the query, to
 * "https:".
 */
#include "platform/net/normalised_address.h"

#include "platform/net/trimmed_address.h"

namespace orvella {

std::string NormalisedContentAddress(std::string_view address) {
  std::string url = TrimmedAddress(address);
  for (std::size_t at = url.find("http:"); at != std::string::npos; at = url.find("http:", at + 6))
    url.replace(at, 5, "https:");
  return url;
}

}  // namespace orvella
