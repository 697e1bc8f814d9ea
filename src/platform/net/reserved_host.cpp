/*
 * Parses an address with libcurl's URL API and returns its host if that lies in the "invalid"
 * domain.
 */
#include "platform/net/reserved_host.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>

namespace orvella {

std::optional<std::string> ReservedInvalidHost(std::string_view url) {
  CURLU* parsed = curl_url();
  std::optional<std::string> result;
  // Stays null when parsing fails, which curl_free accepts.
  char* host = nullptr;
  // Parsing only: curl_url_set never resolves names.
  if (curl_url_set(parsed, CURLUPART_URL, std::string(url).c_str(), 0) == CURLUE_OK &&
      curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK) {
    std::string name(host);
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    // Only the lower-case copy loses its dot: "a.invalid." matches as "a.invalid" but is returned
    // with the dot.
    if (lower.ends_with('.')) lower.pop_back();  // a fully qualified name
    if (lower == "invalid" || lower.ends_with(".invalid")) result = std::move(name);
  }
  curl_free(host);
  curl_url_cleanup(parsed);
  return result;
}

}  // namespace orvella
