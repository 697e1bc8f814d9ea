#pragma once
#include <string>

namespace httplib {
class Server;
}

namespace orvella::server {

class RecoIndex;

// POST /reco/query: a JPEG camera frame from a sender whose Authorization
// header is exactly "Bearer" followed by key, answered as reco_query.h
// says. 503 when there is no index (nullptr) or no key, 401 for any other
// header (or more than one), both before the body is read; 413 for a body
void AddRecoRoutes(httplib::Server& server, const RecoIndex* index, const std::string& key, const std::string& baseUrl);

}  // namespace orvella::server
