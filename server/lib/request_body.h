#pragma once
#include <cstddef>
#include <map>
#include <optional>
#include <string>

namespace httplib {
struct Request;
struct Response;
class ContentReader;
}  // namespace httplib

namespace orvella::server {

// The most any request may carry in its body.
inline constexpr std::size_t kBodyCap = 64 * 1024;

enum class DeclaredLength { None, Fits, TooLong, Unreadable };

// What the Content-Length header says against cap, before anything is read.
DeclaredLength CheckDeclaredLength(const httplib::Request& req, std::size_t cap = kBodyCap);

// Reads a POST's body through reader, never more than cap bytes, whether it
// comes with a length, in chunks or until the peer ends it (a declared
// length is checked before routing: request_guard.h). nullopt after setting
// the answer: 413 for a longer body, 400 for one that cannot be read.
std::optional<std::string> ReadCappedBody(httplib::Response& res,
                                          const httplib::ContentReader& reader, std::size_t cap = kBodyCap);

// Reads and drops what is left of a body, never more than cap bytes. A
// request refused before its body was read calls this first: closing with
// unread bytes resets the connection, and the refusal would be lost with it.
void DiscardBody(const httplib::ContentReader& reader, std::size_t cap = kBodyCap);

// Request members by name, each with its first value.
using Fields = std::map<std::string, std::string>;

// The query's members, then a URL-encoded form body's.
Fields QueryAndFormFields(const httplib::Request& req, const std::string& body);

// The member's value, "" when it is missing.
std::string Field(const Fields& fields, const char* name);

}  // namespace orvella::server
