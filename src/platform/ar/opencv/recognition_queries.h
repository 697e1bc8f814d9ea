#pragma once
#include <functional>
#include <optional>
#include <string>

#include "platform/ar/opencv/query_reply.h"
#include "platform/ar/recognition_errors.h"
#include "platform/net/http_client.h"
#include "platform/net/secret.h"

namespace orvella {

// What became of one query.
struct QueryOutcome {
  std::optional<UpdateError> error;  // set: the query failed, `reply` says nothing
  QueryReply reply;
};

// Camera frames sent to the content server's recognition, "POST URL" with
// the JPEG as body and "Bearer" + key as Authorization: one at a time, and
// never two within 0.5 s, so a slow server or a fast camera cannot flood it.
// Main thread only, through the HTTP client (which journals each request);
// the answer comes in a later frame. Ending it cancels the query under way.
class RecognitionQueries {
 public:
  static constexpr double kSpacingSeconds = 0.5;
  using Answer = std::function<void(const QueryOutcome&)>;

  RecognitionQueries(HttpClient& http, std::string url, Secret key)
      : http_(http), url_(std::move(url)), key_(std::move(key)) {}
  ~RecognitionQueries() { Cancel(); }
  RecognitionQueries(const RecognitionQueries&) = delete;
  RecognitionQueries& operator=(const RecognitionQueries&) = delete;

  // Whether a frame may go at `seconds`: none is under way, and the last
  // went at least the spacing before.
  bool Due(double seconds) const;
  // Sends `jpeg` (when Due); `answer` runs once, unless cancelled.
  void Send(std::string jpeg, double seconds, Answer answer);
  void Cancel();
  bool underWay() const { return underWay_ != kNoRequest; }

 private:
  HttpClient& http_;
  std::string url_;
  Secret key_;
  RequestId underWay_ = kNoRequest;
  std::optional<double> lastSent_;
};

// The update error an answer that is no recognition reply stands for.
UpdateError QueryFailure(const HttpResponse& response);

}  // namespace orvella
