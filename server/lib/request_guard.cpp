#include "server/lib/request_guard.h"

#include <httplib.h>

#include "server/lib/connection_watch.h"
#include "server/lib/reco_limits.h"
#include "server/lib/request_body.h"

namespace orvella::server {
namespace {

using Outcome = httplib::Server::HandlerResponse;

Outcome Answer(httplib::Response& res, int status, const char* text) {
  res.status = status;
  res.set_content(text, "text/plain; charset=utf-8");
  return Outcome::Handled;
}

}  // namespace

void AddRequestGuard(httplib::Server& server, ConnectionWatch& watch) {
  // The library would read any other method's body whole before routing.
  server.set_pre_routing_handler([&watch](const httplib::Request& req, httplib::Response& res) {
    if (!watch.RequestRouted(req.ssl)) return Answer(res, 503, "server stopping\n");
    if (req.method != "GET" && req.method != "HEAD" && req.method != "POST") {
      res.set_header("Allow", "GET, HEAD, POST");
      return Answer(res, 405, "method not allowed\n");
    }
    if (req.method != "POST") return Outcome::Unhandled;
    switch (CheckDeclaredLength(req, req.path == kRecoQueryPath ? kRecoBodyCap : kBodyCap)) {
      case DeclaredLength::TooLong:
        return Answer(res, 413, "body too large\n");
      case DeclaredLength::Unreadable:
        return Answer(res, 400, "bad body length\n");
      case DeclaredLength::None:
      case DeclaredLength::Fits:
        return Outcome::Unhandled;
    }
    return Outcome::Unhandled;
  });
  server.Post(".*", [](const httplib::Request&, httplib::Response& res, const httplib::ContentReader&) {
    Answer(res, 404, "not found\n");
  });
  // Runs once the handler is done, before the answer is written: a slow
  // download is not a slow request.
  server.set_post_routing_handler(
      [&watch](const httplib::Request& req, httplib::Response&) { watch.RequestRead(req.ssl); });
  // Every route reads its body through a capped reader (request_body.h);
  // the library's own limit only lets the largest, a camera frame, through.
  server.set_payload_max_length(kRecoBodyCap);
}

}  // namespace orvella::server
