#include "server/lib/secret.h"

#include <openssl/crypto.h>

namespace orvella::server {

bool MatchesSecret(std::string_view given, std::string_view expected) {
  if (expected.empty() || given.size() != expected.size()) return false;
  return CRYPTO_memcmp(given.data(), expected.data(), expected.size()) == 0;
}

}  // namespace orvella::server
