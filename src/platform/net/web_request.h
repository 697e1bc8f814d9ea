#pragma once
#include <memory>
#include <string>

#include "platform/net/http_client.h"
#include "platform/net/http_types.h"

namespace orvella {

// One request that a task can wait on: poll isDone(), then read the result.
// Dropping the last reference cancels a request still running. The client
// must outlive its web requests.
class WebRequest {
 public:
  static std::shared_ptr<WebRequest> Get(HttpClient& client, std::string url);
  // A content file: like Get, without the total time-out.
  static std::shared_ptr<WebRequest> Download(HttpClient& client, std::string url);
  // POST of a URL-encoded form, fields in the given order.
  static std::shared_ptr<WebRequest> PostForm(HttpClient& client, std::string url, const HeaderList& fields);

  ~WebRequest();
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  bool isDone() const { return done_; }
  // Empty when none; a transport error text, "aborted", or the status line of
  // an answer with status 400 or more (e.g. "HTTP/1.1 404 Not Found").
  const std::string& error() const { return error_; }
  long responseCode() const { return response_.status; }
  const std::string& bytes() const { return response_.body; }
  const std::string& text() const { return response_.body; }
  // Stops the request; it is done at once with the error "aborted".
  void Abort();

 private:
  explicit WebRequest(HttpClient& client) : client_(client) {}
  static std::shared_ptr<WebRequest> Start(HttpClient& client, HttpRequest request);
  void Complete(const HttpResponse& response);

  HttpClient& client_;
  RequestId id_ = kNoRequest;
  bool done_ = false;
  std::string error_;
  HttpResponse response_;
};

}  // namespace orvella
