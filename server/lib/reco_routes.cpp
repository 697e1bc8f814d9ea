/*
 * Registers the recognition route and takes each request through setup, authorization, body and
 * answer, in that order. A query that reaches AnswerRecoQuery is recorded whatever its status, so
 * 400 and 500 are stored too, while earlier refusals are not. The handler copies the key and base
 * URL but keeps index and store by address, so both must outlive it.
 */
#include "server/lib/reco_routes.h"

#include <httplib.h>
#include <stb_image.h>

#include <chrono>
#include <optional>

#include "server/lib/authorization.h"
#include "server/lib/reco_index.h"
#include "server/lib/reco_limits.h"
#include "server/lib/reco_query.h"
#include "server/lib/recognition_query_store.h"
#include "server/lib/request_body.h"

namespace orvella::server {
namespace {

constexpr const char* kJson = "application/json";

void Answer(httplib::Response& res, int status, const std::string& json) {
  res.status = status;
  res.set_content(json, kJson);
}

// The frame as its header describes it: "frame 640x480", or its length when
// it is no picture.
std::string Asked(const std::string& body) {
  // The cast to int holds because the handler passes a body already read under kRecoBodyCap.
  int width = 0, height = 0, channels = 0;
  if (stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(body.data()), static_cast<int>(body.size()), &width,
                            &height, &channels))
    return "frame " + std::to_string(width) + "x" + std::to_string(height);
  return std::to_string(body.size()) + " bytes, no picture";
}

}  // namespace

void AddRecoRoutes(httplib::Server& server, const RecoIndex* index, const std::string& key, const std::string& baseUrl,
                   RecognitionQueryStore& store) {
  // No blank is put between the two: key "abc" expects "Bearerabc".
  const std::string expected = "Bearer" + key;
  // Settled once at registration. An empty key would leave plain "Bearer" as the expected header,
  // so it turns the route off just as a null index does, and the handler never dereferences that
  // null.
  const bool off = index == nullptr || key.empty();
  server.Post(kRecoQueryPath, [index, expected, off, baseUrl, &store](const httplib::Request& req,
                                                                       httplib::Response& res,
                                                                       const httplib::ContentReader& reader) {
    // Taken before the body is read, so the stored time includes receiving the frame. A steady
    // clock is not moved by changes to the system time.
    const auto began = std::chrono::steady_clock::now();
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
    // ReadCappedBody has set 413 or 400 with a plain text; the status is kept and the text
    // replaced by JSON, as in the route's other answers.
    if (!body) return Answer(res, res.status, RecoError(res.status == 413 ? "frame over 2 MiB" : "unreadable body"));
    const RecoAnswer answer = AnswerRecoQuery(*index, *body, baseUrl);
    // The duration is worked out before Add runs, so it leaves out the insert. targetId is empty
    // both for a frame without a target and for a refused one.
    store.Add({Asked(*body), answer.targetId,
               std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - began)});
    Answer(res, answer.status, answer.json);
  });
}

}  // namespace orvella::server
