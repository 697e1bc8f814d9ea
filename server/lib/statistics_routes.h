#pragma once
#include <string>

namespace httplib {
class Server;
}

namespace orvella::server {

class StatisticsStore;

// POST /stats/login.php: records a report whose Authorization header is
// exactly "Bearer" followed by key. 401 and nothing stored for any other
// header (or more than one), 413 for a body over the cap, 400 for a body
// that is not a report.
void AddStatisticsRoutes(httplib::Server& server, StatisticsStore& store, const std::string& key);

}  // namespace orvella::server
