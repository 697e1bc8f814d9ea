#include "server/lib/reco_routes.h"

#include <httplib.h>

#include "server/lib/authorization.h"
#include "server/lib/reco_index.h"
#include "server/lib/reco_limits.h"
#include "server/lib/reco_query.h"
#include "server/lib/request_body.h"

namespace orvella::server {
namespace {

constexpr const char* kJson = "application/json";

void Answer(httplib::Response& res, int status, const std::string& json) {
  res.status = status;
  res.set_content(json, kJson);
}

}  // namespace

void AddRecoRoutes(httplib::Server& server, const RecoIndex* index, const std::string& key, const std::string& baseUrl) {
  const std::string expected = "Bearer" + key;
  const bool off = index == nullptr || key.empty();
  server.Post(kRecoQueryPath, [index, expected, off, baseUrl](const httplib::Request& req, httplib::Response& res,
                                                               const httplib::ContentReader& reader) {
    // A camera frame is larger than the socket buffers: it is read before a
    // refusal, so the client hears why instead of a reset connection.
    if (off) {
      DiscardBody(reader, kRecoBodyCap);
      return Answer(res, 503, RecoError("recognition is not set up on this server"));
    }
    if (!HasAuthorization(req, expected)) {
      DiscardBody(reader, kRecoBodyCap);
      return Answer(res, 401, RecoError("unauthorized"));
    }
    const auto body = ReadCappedBody(res, reader, kRecoBodyCap);
    if (!body) return Answer(res, res.status, RecoError(res.status == 413 ? "frame over 2 MiB" : "unreadable body"));
    const RecoAnswer answer = AnswerRecoQuery(*index, *body, baseUrl);
    Answer(res, answer.status, answer.json);
  });
}

}  // namespace orvella::server
