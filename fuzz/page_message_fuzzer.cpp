// Page addresses as a web view reports them. Beyond not crashing: a message
// carries each key once, Find gives each pair's value, and the address
// written again from the pairs, every byte percent-encoded, reads as the
// same pairs in the same order.
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "platform/web/web_view_message.h"

namespace {

std::string PercentEncoded(std::string_view text) {
  std::string out;
  for (const unsigned char c : text) {
    char escape[4];
    std::snprintf(escape, sizeof escape, "%%%02X", c);
    out += escape;
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using orvella::fuzz::InvariantBroken;
  const std::optional<orvella::WebViewMessage> message =
      orvella::ParseWebViewMessage(orvella::fuzz::AsText(data, size));
  if (!message || message->tooLong) return 0;

  std::set<std::string> keys;
  std::string address = std::string(orvella::kWebViewMessageScheme) + "://page?";
  for (const auto& [key, value] : message->args) {
    if (!keys.insert(key).second) InvariantBroken("key \"" + key + "\" appears twice in one message");
    if (message->Find(key) != value) InvariantBroken("Find does not give the value of key \"" + key + "\"");
    address += PercentEncoded(key) + "=" + PercentEncoded(value) + "&";
  }
  // Encoding triples the length: the cap is not what is checked here.
  const std::optional<orvella::WebViewMessage> again =
      orvella::ParseWebViewMessage(address, std::numeric_limits<std::size_t>::max());
  if (!again || again->args != message->args)
    InvariantBroken("the pairs written out again as an address read differently");
  return 0;
}
