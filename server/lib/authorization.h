#pragma once
#include <string>

namespace httplib {
struct Request;
}

namespace orvella::server {

// True when the request carries exactly one Authorization header and it
// equals expected, compared in constant time. Two headers are refused even
// when one is right: what a proxy or a handler reads first differs.
bool HasAuthorization(const httplib::Request& req, const std::string& expected);

}  // namespace orvella::server
