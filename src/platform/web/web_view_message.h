#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvella {

// Pages talk to the app by navigating to an address in this scheme; the web
// view keeps the navigation from happening and hands over a message instead.
inline constexpr std::string_view kWebViewMessageScheme = "orvella";

// A message address longer than this is not read (the web view drops it with
// a log line): a page must not be able to stall the main thread.
inline constexpr std::size_t kMaxWebViewMessageBytes = 64 * 1024;

// A page message: the query pairs of a message address, URL-decoded, keys in
// the order of the query. A key given twice keeps its first place and takes
// the last value, as in a map. The scheme and path carry nothing the app reads
// but are kept for logs.
struct WebViewMessage {
  std::string rawMessage;  // the whole address as the page sent it; empty when tooLong
  std::string scheme;
  std::string path;
  std::vector<std::pair<std::string, std::string>> args;
  // Longer than the cap: only the scheme and the length were set.
  bool tooLong = false;
  std::size_t length = 0;  // of the address, in bytes

  // The value of a key; nullopt when the message does not carry it.
  std::optional<std::string> Find(std::string_view key) const;
};

// Whether `address` is in the message scheme (compared without regard to
// case), whatever its length.
bool IsWebViewMessageAddress(std::string_view address);

// The message of an address in the message scheme (scheme compared without
// regard to case); nullopt for any other address. Linear in the address's
// length.
std::optional<WebViewMessage> ParseWebViewMessage(std::string_view address,
                                                  std::size_t maxBytes = kMaxWebViewMessageBytes);

// Percent-decoding of one query component, '+' read as a blank. A '%' not
// followed by two hex digits is kept as it is.
std::string UrlDecodeComponent(std::string_view text);

}  // namespace orvella
