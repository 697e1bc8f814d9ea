/*
 * Turns a client's callback into an object that can be polled. The static makers fill in a
 * request, Start sends it, and the answer lands in Complete; done_ is set there or in Abort, and
 * from then on neither Abort nor the destructor cancels anything.
 */
#include "platform/net/web_request.h"

#include "platform/net/form_encoding.h"

namespace orvella {

std::shared_ptr<WebRequest> WebRequest::Get(HttpClient& client, std::string url) {
  return Start(client, HttpRequest{.url = std::move(url)});
}

std::shared_ptr<WebRequest> WebRequest::Download(HttpClient& client, std::string url) {
  return Start(client, HttpRequest{.url = std::move(url), .download = true});
}

std::shared_ptr<WebRequest> WebRequest::PostForm(HttpClient& client, std::string url, const HeaderList& fields) {
  return Start(client, HttpRequest{.method = "POST",
                                   .url = std::move(url),
                                   .headers = {{"Content-Type", "application/x-www-form-urlencoded"}},
                                   .body = EncodeForm(fields)});
}

std::shared_ptr<WebRequest> WebRequest::Start(HttpClient& client, HttpRequest request) {
  std::shared_ptr<WebRequest> web(new WebRequest(client));
  // The callback holds a weak reference, so a pending request does not keep its object alive and
  // dropping the last owner can still reach the destructor.
  std::weak_ptr<WebRequest> weak = web;
  web->id_ = client.Send(std::move(request), [weak](const HttpResponse& response) {
    if (auto alive = weak.lock()) alive->Complete(response);
  });
  return web;
}

WebRequest::~WebRequest() {
  if (!done_) client_.Cancel(id_);
}

void WebRequest::Abort() {
  if (done_) return;
  client_.Cancel(id_);
  done_ = true;
  error_ = "aborted";
}

void WebRequest::Complete(const HttpResponse& response) {
  done_ = true;
  response_ = response;
  // Without a response there is no status to judge. With one, 404 stores the status line while 302
  // leaves error_ empty.
  if (!response.hasResponse) error_ = response.error;
  else if (response.status >= 400) error_ = response.statusLine;
}

}  // namespace orvella
