#include "server/lib/admin_routes.h"

#include <arpa/inet.h>
#include <httplib.h>

#include "server/lib/notification_store.h"

namespace orvella::server {

bool IsLoopbackAddress(const std::string& address) {
  in_addr v4{};
  if (inet_pton(AF_INET, address.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
  in6_addr v6{};
  if (inet_pton(AF_INET6, address.c_str(), &v6) != 1) return false;
  if (IN6_IS_ADDR_LOOPBACK(&v6)) return true;
  // An IPv4 peer on a dual-stack socket: ::ffff:127.x.y.z
  return IN6_IS_ADDR_V4MAPPED(&v6) && v6.s6_addr[12] == 127;
}

void AddAdminRoutes(httplib::Server& server, NotificationStore& store) {
  server.Post("/admin/notify", [&store](const httplib::Request& req, httplib::Response& res) {
    if (!IsLoopbackAddress(req.remote_addr)) {
      res.status = 403;
      res.set_content("refused\n", "text/plain; charset=utf-8");
      return;
    }
    const std::string device = req.get_param_value("device");
    const std::string text = req.get_param_value("text");
    if (device.empty() || text.empty()) {
      res.status = 400;
      res.set_content("needs device and text\n", "text/plain; charset=utf-8");
      return;
    }
    res.set_content(store.Add(device, text), "text/plain; charset=utf-8");
  });
}

}  // namespace orvella::server
