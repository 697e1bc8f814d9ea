/*
 * Hooks two callbacks into the HTTP server: one turns an exception thrown by a handler into a
 * plain 500 and logs its text, the other logs a line per request.
 */
#include "server/lib/request_log.h"

#include <httplib.h>

#include <exception>

namespace orvella::server {
namespace {

// A decoded path may hold line breaks; keep each request on one line.
std::string Printable(std::string text) {
  // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative, so below
  // 0x20, and turn into '?'.
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  return text;
}

// An exception_ptr can only be inspected by rethrowing it.
std::string Describe(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown error";
  }
}

}  // namespace

void AddRequestLog(httplib::Server& server, const std::function<void(const std::string&)>& log) {
  server.set_exception_handler(
      [log](const httplib::Request& req, httplib::Response& res, std::exception_ptr error) {
        res.status = 500;
        res.set_content("server error\n", "text/plain; charset=utf-8");
        if (log) log("error in " + req.method + " " + Printable(req.path) + ": " + Describe(error));
      });
  if (log)
    server.set_logger([log](const httplib::Request& req, const httplib::Response& res) {
      log(req.method + " " + Printable(req.path) + " " + std::to_string(res.status));
    });
}

}  // namespace orvella::server
