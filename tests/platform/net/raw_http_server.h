/*
 * Listens on a loopback socket and handles connections one after another on its own thread. For
 * each it reads up to the blank line, splits the headers, reads the body by its Content-Length,
 * stores the request and then replies. The mutex guards the stored requests, which the test thread
 * reads as a copy. The socket is already listening when the constructor returns, so Url() can be
 * used at once.
 */
#pragma once
// A test peer on 127.0.0.1 that keeps every request exactly as it arrived:
// header order and body bytes, which a parsing server would lose. It serves
// one connection at a time and gives every request the same answer.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/http_types.h"

namespace orvella::testing {

struct RawRequest {
  std::string requestLine;  // "POST /path HTTP/1.1"
  HeaderList headers;       // in arrival order
  std::string body;
};

class RawHttpServer {
 public:
  explicit RawHttpServer(std::string replyBody = "OK", std::string status = "200 OK")
      : reply_(std::move(replyBody)), status_(std::move(status)) {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port; getsockname below reads back which one it was.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(listener_, 64) != 0 ||
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
      std::abort();
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }

  ~RawHttpServer() {
    shutdown(listener_, SHUT_RDWR);  // wakes accept()
    // The thread is joined before the descriptor is closed, so Serve never calls accept on a
    // closed or reused number.
    thread_.join();
    close(listener_);
  }

  int port() const { return port_; }
  std::string Url(const std::string& path = "/") const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

  std::vector<RawRequest> Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
  }

 private:
  void Serve() {
    while (true) {
      int connection = accept(listener_, nullptr, nullptr);
      // A failed accept ends the loop, which is how the destructor's shutdown stops the thread.
      if (connection < 0) return;
      Handle(connection);
      close(connection);
    }
  }

  // If the peer closes before the request is complete, this returns early: nothing is stored and
  // no answer is sent.
  void Handle(int connection) {
    std::string data;
    size_t headerEnd;
    // The headers may arrive in several pieces, and the last piece may already hold part of the
    // body.
    while ((headerEnd = data.find("\r\n\r\n")) == std::string::npos)
      if (!ReadMore(connection, data)) return;

    RawRequest request;
    size_t lineEnd = data.find("\r\n");
    request.requestLine = data.substr(0, lineEnd);
    size_t contentLength = 0;
    // For "POST / HTTP/1.1" followed by "X-A: 1", lineEnd is 15, so the header starts at 17 and
    // ends at 23. That is also headerEnd, and the next start, 25, stops the loop.
    for (size_t at = lineEnd + 2; at < headerEnd;) {
      size_t end = data.find("\r\n", at);
      std::string line = data.substr(at, end - at);
      size_t colon = line.find(':');
      std::string name = line.substr(0, colon);
      size_t valueStart = line.find_first_not_of(' ', colon + 1);
      std::string value = valueStart == std::string::npos ? "" : line.substr(valueStart);
      if (name == "Content-Length") contentLength = std::stoul(value);
      request.headers.emplace_back(std::move(name), std::move(value));
      at = end + 2;
    }
    // The 4 is the length of the blank-line separator. With headerEnd 23 and a contentLength of 5,
    // reading goes on until 32 bytes are there.
    while (data.size() < headerEnd + 4 + contentLength)
      if (!ReadMore(connection, data)) return;
    request.body = data.substr(headerEnd + 4, contentLength);
    {
      // Stored before the answer goes out, so a client that has its response can rely on finding
      // the request in Requests().
      std::lock_guard lock(mutex_);
      requests_.push_back(std::move(request));
    }
    std::string answer = "HTTP/1.1 " + status_ + "\r\nContent-Type: text/plain\r\nConnection: close\r\nContent-Length: " +
                         std::to_string(reply_.size()) + "\r\n\r\n" + reply_;
    // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a signal that
    // would end the test process.
    send(connection, answer.data(), answer.size(), MSG_NOSIGNAL);
  }

  static bool ReadMore(int connection, std::string& data) {
    char buffer[4096];
    ssize_t got = recv(connection, buffer, sizeof buffer, 0);
    // Zero means the peer closed the connection, a negative value that the read failed.
    if (got <= 0) return false;
    data.append(buffer, static_cast<size_t>(got));
    return true;
  }

  std::string reply_;
  std::string status_;
  int listener_ = -1;
  int port_ = 0;
  mutable std::mutex mutex_;
  std::vector<RawRequest> requests_;
  std::thread thread_;
};

}  // namespace orvella::testing
