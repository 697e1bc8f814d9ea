/*
 * Turns the text of a page's navigation into a message. The scheme is tested first, then the
 * length, and only then is the address cut into path and query and each pair decoded and stored.
 * The order matters: an address over the cap is handed back before its whole text is copied or its
 * query walked. The map from key to index lives for one parse, while the message keeps just the
 * vector.
 */
#include "platform/web/web_view_message.h"

#include <algorithm>
#include <cctype>
#include <unordered_map>

namespace orvella {
namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  // The four-iterator form of equal is also false for different lengths. The bytes are taken as
  // unsigned because tolower is undefined for negative values.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
    return std::tolower(x) == std::tolower(y);
  });
}

// Where each key already stands in the message, so that a repeated key finds
// its place without a scan of the pairs before it.
class PairPlaces {
 public:
  void Add(WebViewMessage& message, std::string key, std::string value) {
    // The size before the append is the index the new pair will take. For a=1&b=2&a=3 the third
    // call finds place 0, and the vector ends as a=3, b=2.
    auto [place, added] = places_.try_emplace(key, message.args.size());
    if (added)
      message.args.emplace_back(std::move(key), std::move(value));
    else
      message.args[place->second].second = std::move(value);
  }

 private:
  std::unordered_map<std::string, std::size_t> places_;
};

}  // namespace

std::optional<std::string> WebViewMessage::Find(std::string_view key) const {
  for (const auto& [k, v] : args)
    if (k == key) return v;
  return std::nullopt;
}

std::string UrlDecodeComponent(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '+') {
      out += ' ';
    } else if (c == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
      // "%41" gives 4 * 16 + 1 = 65, an 'A'. The digits are then skipped, so the result is not
      // decoded twice: "%2541" ends as "%41".
      out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}

bool IsWebViewMessageAddress(std::string_view address) {
  const size_t colon = address.find("://");
  return colon != std::string_view::npos && SameIgnoringCase(address.substr(0, colon), kWebViewMessageScheme);
}

std::optional<WebViewMessage> ParseWebViewMessage(std::string_view address, std::size_t maxBytes) {
  if (!IsWebViewMessageAddress(address)) return std::nullopt;
  const size_t colon = address.find("://");
  WebViewMessage message;
  message.scheme = std::string(address.substr(0, colon));
  message.length = address.size();
  if (address.size() > maxBytes) {
    message.tooLong = true;
    return message;
  }
  message.rawMessage = std::string(address);
  std::string_view rest = address.substr(colon + 3);
  // The fragment goes first, so a '?' behind the '#' starts no query.
  if (const size_t hash = rest.find('#'); hash != std::string_view::npos) rest = rest.substr(0, hash);
  const size_t question = rest.find('?');
  message.path = std::string(rest.substr(0, question));
  if (question == std::string_view::npos) return message;
  std::string_view query = rest.substr(question + 1);
  PairPlaces places;
  while (!query.empty()) {
    const size_t amp = query.find('&');
    const std::string_view pair = query.substr(0, amp);
    if (!pair.empty()) {
      const size_t eq = pair.find('=');
      // Splitting comes before decoding, so "%26" and "%3D" can stand inside a key or a value.
      // Only the first '=' splits: a=b=c gives the value "b=c".
      std::string key = UrlDecodeComponent(pair.substr(0, eq));
      std::string value = eq == std::string_view::npos ? std::string() : UrlDecodeComponent(pair.substr(eq + 1));
      places.Add(message, std::move(key), std::move(value));
    }
    if (amp == std::string_view::npos) break;
    query.remove_prefix(amp + 1);
  }
  return message;
}

}  // namespace orvella
