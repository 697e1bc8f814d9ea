#pragma once
#include <chrono>
#include <filesystem>
#include <string>

namespace orvella::server::testing {

// A plain TCP connection to 127.0.0.1 that sends only what a test says.
// Reads and waits are bounded by a wall-clock limit.
class RawConnection {
 public:
  explicit RawConnection(int port);
  ~RawConnection();
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;

  // Makes it a TLS connection, trusting caFile. False when the handshake fails.
  bool Handshake(const std::filesystem::path& caFile);
  bool Send(const std::string& bytes);
  // Ends the sending side (with TLS: close_notify first); reading goes on.
  void EndSending();
  // Everything the server sends until it closes the connection.
  std::string ReadUntilClosed(std::chrono::seconds limit = std::chrono::seconds(10));
  // Whether the server closes the connection within limit, reading and
  // dropping what it sends meanwhile.
  bool ClosedByServer(std::chrono::milliseconds limit);
  // Sends bytes one at a time until the server closes the connection;
  // false when it is still open after limit or the bytes ran out.
  bool TrickleUntilClosed(const std::string& bytes, std::chrono::seconds limit = std::chrono::seconds(10));

 private:
  // One read of at most size bytes within wait: >0 bytes, 0 closed, -1 nothing yet.
  long ReadSome(char* buffer, std::size_t size, std::chrono::milliseconds wait);

  int socket_ = -1;
  void* context_ = nullptr;  // SSL_CTX*
  void* ssl_ = nullptr;      // SSL*
};

// The status code of a raw HTTP response, 0 when it has none.
int StatusOf(const std::string& response);

}  // namespace orvella::server::testing
