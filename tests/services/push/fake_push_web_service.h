#pragma once
// The push web service as a plain HTTP test server on 127.0.0.1: it keeps
// what the app sent (the request target and the form, decoded, in order)
// and answers the status and read-receipt requests with the texts a test
// sets; a GET of the endpoint or of /news.html is a page.
#include <httplib.h>

#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "tests/platform/net/server_thread.h"

namespace orvella::testing {

class FakePushWebService {
 public:
  struct Post {
    std::string target;
    std::vector<std::pair<std::string, std::string>> form;
  };

  FakePushWebService() {
    server_.Post("/push/push.php", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex_);
      posts_.push_back({req.target, DecodedForm(req.body)});
      res.set_content(req.target.find("?sel=") == std::string::npos ? status_ : receipt_, "text/plain");
    });
    server_.Get("/push/push.php", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("<html>push page</html>", "text/html");
    });
    server_.Get("/news.html", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("<html>news</html>", "text/html");
    });
    server_.set_keep_alive_max_count(1);  // no idle connection holds up the stop
    thread_ = std::make_unique<ServerThread>(server_);
  }

  std::string BaseUrl() const { return thread_->Url(""); }

  void SetStatusReply(std::string text) {
    std::lock_guard lock(mutex_);
    status_ = std::move(text);
  }
  void SetReceiptReply(std::string text) {
    std::lock_guard lock(mutex_);
    receipt_ = std::move(text);
  }
  std::vector<Post> Posts() {
    std::lock_guard lock(mutex_);
    return posts_;
  }
  // Posts whose target holds `fragment`.
  std::vector<Post> PostsTo(const std::string& fragment) {
    std::vector<Post> out;
    for (auto& post : Posts())
      if (post.target.find(fragment) != std::string::npos) out.push_back(std::move(post));
    return out;
  }

 private:
  static std::vector<std::pair<std::string, std::string>> DecodedForm(const std::string& body) {
    std::vector<std::pair<std::string, std::string>> fields;
    std::size_t start = 0;
    while (start < body.size()) {
      std::size_t end = body.find('&', start);
      if (end == std::string::npos) end = body.size();
      const std::string field = body.substr(start, end - start);
      const std::size_t eq = field.find('=');
      fields.emplace_back(httplib::detail::decode_url(field.substr(0, eq), true),
                          eq == std::string::npos ? "" : httplib::detail::decode_url(field.substr(eq + 1), true));
      start = end + 1;
    }
    return fields;
  }

  httplib::Server server_;
  std::mutex mutex_;
  std::vector<Post> posts_;
  std::string status_ = "0";
  std::string receipt_ = "OK";
  std::unique_ptr<ServerThread> thread_;  // last: stopped before what its handlers use
};

}  // namespace orvella::testing
