#pragma once
#include <functional>
#include <string>

namespace httplib {
class Server;
}

namespace orvella::server {

// Answers a failing handler with a bare 500 and, when log is set, writes
// one line per request: method, path and status. Queries, forms and
// headers carry the keys, so they are never written.
void AddRequestLog(httplib::Server& server, const std::function<void(const std::string&)>& log);

}  // namespace orvella::server
