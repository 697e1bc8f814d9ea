/*
 * Checks that a streamed secret shows only a mask, while Reveal gives back the full text.
 */
#include "platform/net/secret.h"

#include <gtest/gtest.h>

#include <sstream>

namespace orvella {
namespace {

TEST(Secret, PrintsMaskedAndRevealsOnlyOnRequest) {
  const Secret key("0a1b2c3d-4e5f-6789-abcd-ef0123456789");
  std::ostringstream out;
  // An empty secret prints the same mask, so output does not tell whether one is set.
  out << "key " << key << " and " << Secret();
  EXPECT_EQ(out.str(), "key *** and ***");
  EXPECT_EQ(key.Reveal(), "0a1b2c3d-4e5f-6789-abcd-ef0123456789");
  EXPECT_FALSE(key.empty());
  EXPECT_TRUE(Secret().empty());
}

}  // namespace
}  // namespace orvella
