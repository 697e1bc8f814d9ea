#include "server/lib/statistics_routes.h"

#include <httplib.h>

#include "server/lib/authorization.h"
#include "server/lib/request_body.h"
#include "server/lib/statistics_report.h"
#include "server/lib/statistics_store.h"

namespace orvella::server {

void AddStatisticsRoutes(httplib::Server& server, StatisticsStore& store, const std::string& key) {
  // With no key configured nothing matches, so a bare "Bearer" is refused too.
  const std::string expected = key.empty() ? std::string() : "Bearer" + key;
  // The key is checked before the body is read: a stranger's body is never taken in.
  server.Post("/stats/login.php", [&store, expected](const httplib::Request& req, httplib::Response& res,
                                                      const httplib::ContentReader& reader) {
    if (!HasAuthorization(req, expected)) {
      res.status = 401;
      res.set_content("unauthorized\n", "text/plain; charset=utf-8");
      return;
    }
    const auto body = ReadCappedBody(res, reader);
    if (!body) return;
    const auto report = ParseStatisticsReport(*body);
    if (!report) {
      res.status = 400;
      res.set_content("bad report\n", "text/plain; charset=utf-8");
      return;
    }
    store.Add(*body, *report);
    res.set_content("OK", "text/plain; charset=utf-8");
  });
}

}  // namespace orvella::server
