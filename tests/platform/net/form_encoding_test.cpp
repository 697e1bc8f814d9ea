/*
 * Checks the encoder for form fields and the masking of encoded forms as plain string functions,
 * comparing each result with a literal string.
 */
#include "platform/net/form_encoding.h"

#include <gtest/gtest.h>

namespace orvella {
namespace {

TEST(FormEncoding, EncodesFieldsInOrderWithReservedBytesEscaped) {
  EXPECT_EQ(EncodeForm({}), "");
  EXPECT_EQ(EncodeForm({{"b", "2"}, {"a", "1"}}), "b=2&a=1");
  // A space turns into "+", so a real plus has to become %2B or the two would read the same.
  EXPECT_EQ(EncodeForm({{"k", "a b+c/d=e&f"}}), "k=a+b%2Bc%2Fd%3De%26f");
  EXPECT_EQ(EncodeForm({{"name", "caff\xc3\xa8"}}), "name=caff%C3%A8");
  EXPECT_EQ(EncodeForm({{"id", ""}, {"x y", "-._*~"}}), "id=&x+y=-._*%7E");
}

// The field name must match as a whole, in either case. An empty value is still masked, but a name
// without "=" is left alone.
TEST(FormEncoding, MasksOnlyAuthorizationValues) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"authorization=abc", "authorization=***"},
      {"a=1&Authorization=x%2B&b=2", "a=1&Authorization=***&b=2"},
      {"authorization=", "authorization=***"},
      {"authorizationx=1&xauthorization=2", "authorizationx=1&xauthorization=2"},
      {"x=authorization=1&authorization", "x=authorization=1&authorization"},
      {"a=1&&authorization=k&", "a=1&&authorization=***&"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(MaskAuthorizationFields(in), out) << in;
}

}  // namespace
}  // namespace orvella
