/*
 * Serves one POST route that stores a notification for a device, checking the peer address first
 * and the bearer key second. The expected header value is computed once at registration and kept
 * in the route's lambda, which hands each request to AnswerAdminNotify. That function reads the
 * body only after both checks pass.
 */
#include "server/lib/admin_routes.h"

#include <arpa/inet.h>
#include <httplib.h>

#include "server/lib/authorization.h"
#include "server/lib/notification_store.h"
#include "server/lib/request_body.h"

namespace orvella::server {
namespace {

void Answer(httplib::Response& res, int status, const char* text) {
  res.status = status;
  res.set_content(text, "text/plain; charset=utf-8");
}

}  // namespace

bool IsLoopbackAddress(const std::string& address) {
  in_addr v4{};
  if (inet_pton(AF_INET, address.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
  in6_addr v6{};
  if (inet_pton(AF_INET6, address.c_str(), &v6) != 1) return false;
  if (IN6_IS_ADDR_LOOPBACK(&v6)) return true;
  // An IPv4 peer on a dual-stack socket: ::ffff:127.x.y.z
  return IN6_IS_ADDR_V4MAPPED(&v6) && v6.s6_addr[12] == 127;
}

std::string AdminAuthorization(const std::string& adminKey) {
  // No key, no match: MatchesSecret refuses an empty expected value.
  return adminKey.empty() ? std::string() : "Bearer " + adminKey;
}

void AnswerAdminNotify(const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& reader,
                       NotificationStore& store, const std::string& expectedAuthorization) {
  if (!IsLoopbackAddress(req.remote_addr)) return Answer(res, 403, "refused\n");
  if (!HasAuthorization(req, expectedAuthorization)) return Answer(res, 401, "unauthorized\n");
  const auto body = ReadCappedBody(res, reader);
  if (!body) return;
  const auto fields = QueryAndFormFields(req, *body);
  const std::string device = Field(fields, "device");
  const std::string text = Field(fields, "text");
  if (device.empty() || text.empty()) return Answer(res, 400, "needs device and text\n");
  res.set_content(store.Add(device, text), "text/plain; charset=utf-8");
}

void AddAdminRoutes(httplib::Server& server, NotificationStore& store, const std::string& adminKey) {
  // The store is captured by reference and must outlive the server's handlers; the expected value
  // is the lambda's own copy, so adminKey need not.
  server.Post("/admin/notify", [&store, expected = AdminAuthorization(adminKey)](
                                   const httplib::Request& req, httplib::Response& res,
                                   const httplib::ContentReader& reader) {
    AnswerAdminNotify(req, res, reader, store, expected);
  });
}

}  // namespace orvella::server
