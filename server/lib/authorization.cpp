/*
 * Checks a request's Authorization header, counting first because get_header_value returns only
 * one of several values.
 */
#include "server/lib/authorization.h"

#include <httplib.h>

#include "server/lib/secret.h"

namespace orvella::server {

bool HasAuthorization(const httplib::Request& req, const std::string& expected) {
  return req.get_header_value_count("Authorization") == 1 &&
         MatchesSecret(req.get_header_value("Authorization"), expected);
}

}  // namespace orvella::server
