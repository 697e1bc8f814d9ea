/*
 * Feeds addresses to ParseWebViewMessage and checks what it makes of them. The result is empty for
 * an address that is not of the app's scheme. Otherwise it is a message with the path, the decoded
 * query pairs in order and the raw address, and Find looks up a single pair. An address over the
 * size cap still gives a message, but one that is only marked as too long.
 */
#include "platform/web/web_view_message.h"

#include <gtest/gtest.h>

namespace orvella {
namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// A plus sign becomes a space, and a percent sign without two hex digits after it stays as text. A
// key without a value gets an empty one, empty pieces between ampersands are skipped, and what
// follows a # is left out. The scheme matches in capitals too.
TEST(WebViewMessageTest, QueryPairsAreDecodedInQueryOrder) {
  struct Case {
    const char* address;
    Pairs args;
  };
  const Case cases[] = {
      {"orvella://page?idButton=goToAR", {{"idButton", "goToAR"}}},
      {"orvella://page?z=1&a=2&m=3", {{"z", "1"}, {"a", "2"}, {"m", "3"}}},
      {"orvella://page?Keyword3D=sedia%20rossa&AudioguidaURL=https%3A%2F%2Fh%2Fa%3Fx%3D1",
       {{"Keyword3D", "sedia rossa"}, {"AudioguidaURL", "https://h/a?x=1"}}},
      {"orvella://page?text=a+b", {{"text", "a b"}}},
      {"orvella://page?bad=100%&odd=%zz", {{"bad", "100%"}, {"odd", "%zz"}}},
      {"orvella://page?flag&empty=", {{"flag", ""}, {"empty", ""}}},
      {"orvella://page?a=1&&b=2&", {{"a", "1"}, {"b", "2"}}},
      // Later values replace earlier ones; the key keeps its first place.
      {"orvella://page?a=1&b=2&a=3", {{"a", "3"}, {"b", "2"}}},
      {"orvella://page?isGoAR=true#section", {{"isGoAR", "true"}}},
      {"ORVELLA://page?x=1", {{"x", "1"}}},
      {"orvella://page", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    auto message = ParseWebViewMessage(c.address);
    ASSERT_TRUE(message.has_value());
    EXPECT_EQ(message->args, c.args);
    // The raw message is the address as it came in, with its escapes and fragment, not put
    // together again from the decoded pairs.
    EXPECT_EQ(message->rawMessage, c.address);
  }
}

// Many keys, many of them repeated: every key keeps the place of its first
// use and the value of its last.
TEST(WebViewMessageTest, ManyKeysKeepTheirOrderAndLastValues) {
  std::string address = "orvella://page?";
  Pairs expected;
  // The keys k0 to k999 come round three times, so k999 is given v999, v1999 and v2999 in turn,
  // and the last must win.
  for (int i = 0; i < 3000; ++i) {
    address += "k" + std::to_string(i % 1000) + "=v" + std::to_string(i) + "&";
    // The first round fixes the places, and the line below fills in the value and replaces it in
    // the later rounds.
    if (i < 1000) expected.emplace_back("k" + std::to_string(i), "");
    expected[static_cast<std::size_t>(i % 1000)].second = "v" + std::to_string(i);
  }
  auto message = ParseWebViewMessage(address);
  ASSERT_TRUE(message);
  EXPECT_EQ(message->args, expected);
  EXPECT_EQ(message->Find("k999"), "v2999");
}

// The cap itself is still allowed, one byte more is not. An address over it keeps its true length
// but no pairs and no raw text, so a caller can report the size without holding the content.
TEST(WebViewMessageTest, AnAddressOverTheCapIsMarkedAndNotRead) {
  const std::string prefix = "orvella://page?a=";
  for (std::size_t length : {kMaxWebViewMessageBytes, kMaxWebViewMessageBytes + 1, 4 * kMaxWebViewMessageBytes}) {
    SCOPED_TRACE(length);
    // The filler makes up the difference, so the whole address, prefix included, is exactly the
    // wanted length.
    auto message = ParseWebViewMessage(prefix + std::string(length - prefix.size(), 'x'));
    ASSERT_TRUE(message);
    const bool over = length > kMaxWebViewMessageBytes;
    EXPECT_EQ(message->tooLong, over);
    EXPECT_EQ(message->length, length);
    EXPECT_EQ(message->args.empty(), over);
    EXPECT_EQ(message->rawMessage.size(), over ? 0 : length);
  }
}

// The scheme has to match as a whole, so "orvellax" is refused although it begins the same way,
// and the two slashes after the colon are required. An empty address is simply no message.
TEST(WebViewMessageTest, OtherAddressesAreNotMessages) {
  for (const char* address : {"https://example.invalid/?idButton=goToAR", "orvellax://page?a=1", "orvella:page?a=1", ""}) {
    SCOPED_TRACE(address);
    EXPECT_FALSE(ParseWebViewMessage(address).has_value());
  }
}

// A key given without a value is found as an empty string, while a key that was not given yields
// no value at all. Keys are matched with regard to case, unlike the scheme, so "idbutton" does not
// find "idButton".
TEST(WebViewMessageTest, FindTellsAbsentFromEmpty) {
  auto message = ParseWebViewMessage("orvella://menu/page?empty=&idButton=goToHome");
  ASSERT_TRUE(message);
  // The path is what stands between the two slashes and the question mark, inner slashes included.
  EXPECT_EQ(message->path, "menu/page");
  EXPECT_EQ(message->Find("empty"), std::optional<std::string>(""));
  EXPECT_EQ(message->Find("idButton"), std::optional<std::string>("goToHome"));
  EXPECT_EQ(message->Find("idbutton"), std::nullopt);
}

}  // namespace
}  // namespace orvella
