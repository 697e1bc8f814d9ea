/*
 * Compares a given secret with the expected one and draws new ones from OpenSSL's random
 * generator.
 */
#include "server/lib/secret.h"

#include <openssl/crypto.h>
#include <openssl/rand.h>

#include <stdexcept>

namespace orvella::server {

bool MatchesSecret(std::string_view given, std::string_view expected) {
  // The sizes must agree first, as the comparison reads expected.size() bytes from both.
  if (expected.empty() || given.size() != expected.size()) return false;
  return CRYPTO_memcmp(given.data(), expected.data(), expected.size()) == 0;
}

std::string MakeSecret() {
  unsigned char bytes[16];
  if (RAND_bytes(bytes, sizeof bytes) != 1) throw std::runtime_error("no random source for a secret");
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  // High half first: 0x3f becomes "3f".
  for (const unsigned char byte : bytes) {
    text += kDigits[byte >> 4];
    text += kDigits[byte & 0xf];
  }
  return text;
}

}  // namespace orvella::server
