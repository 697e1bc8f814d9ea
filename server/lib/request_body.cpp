/*
 * Reads request bodies under a size cap and gathers the fields that handlers look up by name. When
 * a body is refused, the response is filled in here and the caller gets nullopt, so it need only
 * return or reword the answer.
 */
#include "server/lib/request_body.h"

#include <httplib.h>

#include <charconv>
#include <cstdint>

namespace orvella::server {
namespace {

// Returning nullopt_t lets a function with an optional result refuse and leave in one statement.
std::nullopt_t Refuse(httplib::Response& res, int status, const char* text) {
  res.status = status;
  res.set_content(text, "text/plain; charset=utf-8");
  return std::nullopt;
}

}  // namespace

DeclaredLength CheckDeclaredLength(const httplib::Request& req, std::size_t cap) {
  if (!req.has_header("Content-Length")) return DeclaredLength::None;
  const std::string text = req.get_header_value("Content-Length");
  std::uint64_t length = 0;
  // from_chars takes digits alone, without blanks or signs, and the test of end catches leftovers.
  // With a cap of 10, "10" fits, "11" is too long and "12x" or an empty value is unreadable.
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), length);
  // A number beyond 64 bits is still a number, so it is reported as too long and not as
  // unreadable.
  if (ec == std::errc::result_out_of_range) return DeclaredLength::TooLong;
  if (ec != std::errc() || end != text.data() + text.size()) return DeclaredLength::Unreadable;
  return length > cap ? DeclaredLength::TooLong : DeclaredLength::Fits;
}

std::optional<std::string> ReadCappedBody(httplib::Response& res,
                                          const httplib::ContentReader& reader, std::size_t cap) {
  std::string body;
  bool tooLong = false;
  const bool complete = reader([&](const char* data, std::size_t size) {
    // body never grows past cap, so the subtraction cannot wrap, while adding the sizes could.
    // With a cap of 10 and 8 bytes held, 2 more fit and 3 are refused.
    if (size > cap - body.size()) {
      tooLong = true;
      return false;
    }
    body.append(data, size);
    return true;
  });
  // Tested before complete, because stopping the reader makes it report failure as well and the
  // 413 would turn into a 400.
  if (tooLong) return Refuse(res, 413, "body too large\n");
  if (!complete) return Refuse(res, 400, "bad body\n");
  return body;
}

void DiscardBody(const httplib::ContentReader& reader, std::size_t cap) {
  std::size_t read = 0;
  reader([&](const char*, std::size_t size) {
    read += size;
    // Returning false past the cap ends the reading, so an endless body cannot hold the handler.
    return read <= cap;
  });
}

Fields QueryAndFormFields(const httplib::Request& req, const std::string& body) {
  Fields fields;
  for (const auto& [name, value] : req.params) fields.emplace(name, value);
  // A prefix test, so a "; charset=utf-8" after the type still matches. With any other type only
  // the query's fields are returned.
  if (req.get_header_value("Content-Type").rfind("application/x-www-form-urlencoded", 0) == 0) {
    httplib::Params form;
    httplib::detail::parse_query_text(body, form);
    for (const auto& [name, value] : form) fields.emplace(name, value);
  }
  return fields;
}

std::string Field(const Fields& fields, const char* name) {
  const auto found = fields.find(name);
  // A missing field and an empty one look the same to the caller.
  return found != fields.end() ? found->second : std::string();
}

}  // namespace orvella::server
