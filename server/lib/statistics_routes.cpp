#include "server/lib/statistics_routes.h"

#include <httplib.h>

#include "server/lib/secret.h"
#include "server/lib/statistics_report.h"
#include "server/lib/statistics_store.h"

namespace orvella::server {

void AddStatisticsRoutes(httplib::Server& server, StatisticsStore& store, const std::string& key) {
  // With no key configured nothing matches, so a bare "Bearer" is refused too.
  const std::string expected = key.empty() ? std::string() : "Bearer" + key;
  server.Post("/stats/login.php", [&store, expected](const httplib::Request& req, httplib::Response& res) {
    if (req.get_header_value_count("Authorization") != 1 ||
        !MatchesSecret(req.get_header_value("Authorization"), expected)) {
      res.status = 401;
      res.set_content("unauthorized\n", "text/plain; charset=utf-8");
      return;
    }
    const auto report = ParseStatisticsReport(req.body);
    if (!report) {
      res.status = 400;
      res.set_content("bad report\n", "text/plain; charset=utf-8");
      return;
    }
    store.Add(req.body, *report);
    res.set_content("OK", "text/plain; charset=utf-8");
  });
}

}  // namespace orvella::server
