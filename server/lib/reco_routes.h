#pragma once
#include <string>

namespace httplib {
class Server;
}

namespace orvella::server {

class RecoIndex;
class RecognitionQueryStore;

// POST /reco/query: a JPEG camera frame from a sender whose Authorization
// header is exactly "Bearer" followed by key, answered as reco_query.h
// says. 503 when there is no index (nullptr) or no key, 401 for any other
// header (or more than one), both before an answer (the body is read and
// dropped); 413 for a body over the cap. Every query from the key's holder
// that is answered goes to store; refused strangers leave nothing there.
void AddRecoRoutes(httplib::Server& server, const RecoIndex* index, const std::string& key, const std::string& baseUrl,
                   RecognitionQueryStore& store);

}  // namespace orvella::server
