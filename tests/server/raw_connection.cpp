/*
 * Implements a blocking client socket that can be turned into a TLS connection and then lets a
 * test send exact bytes, end its sending side and watch for the server's close. Handshake has to
 * come before any Send or read that is meant to be encrypted, because the other methods choose TLS
 * or plain by whether ssl_ is set. The reading methods all go through ReadSome in short slices and
 * check their own deadline between them.
 */
#include "tests/server/raw_connection.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace orvella::server::testing {
namespace {

// The header keeps the OpenSSL handles as void*, so its users need not include OpenSSL.
SSL* Tls(void* ssl) { return static_cast<SSL*>(ssl); }

}  // namespace

RawConnection::RawConnection(int port) {
  socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (socket_ < 0 || connect(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
    throw std::runtime_error("cannot connect to 127.0.0.1:" + std::to_string(port));
}

RawConnection::~RawConnection() {
  // SSL_set_fd leaves the socket with its caller, so freeing the TLS object does not close it and
  // it is closed separately below.
  if (ssl_) SSL_free(Tls(ssl_));
  if (context_) SSL_CTX_free(static_cast<SSL_CTX*>(context_));
  close(socket_);
}

bool RawConnection::Handshake(const std::filesystem::path& caFile) {
  auto* context = SSL_CTX_new(TLS_client_method());
  context_ = context;
  // Makes SSL_connect fail when the server's certificate does not chain to caFile.
  SSL_CTX_set_verify(context, SSL_VERIFY_PEER, nullptr);
  if (SSL_CTX_load_verify_locations(context, caFile.c_str(), nullptr) != 1) return false;
  ssl_ = SSL_new(context);
  SSL_set_fd(Tls(ssl_), socket_);
  // Bounds each blocking receive, in the handshake and later, so a silent server cannot hang the
  // test.
  timeval limit{10, 0};
  setsockopt(socket_, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  return SSL_connect(Tls(ssl_)) == 1;
}

bool RawConnection::Send(const std::string& bytes) {
  if (bytes.empty()) return true;
  if (ssl_) return SSL_write(Tls(ssl_), bytes.data(), static_cast<int>(bytes.size())) == static_cast<int>(bytes.size());
  // Without MSG_NOSIGNAL, writing to a connection the server has closed would raise SIGPIPE and
  // end the test process; this way it is a false result.
  return ::send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
}

void RawConnection::EndSending() {
  // The close_notify has to go out first, since nothing can be sent after SHUT_WR.
  if (ssl_) SSL_shutdown(Tls(ssl_));
  shutdown(socket_, SHUT_WR);
}

long RawConnection::ReadSome(char* buffer, std::size_t size, std::chrono::milliseconds wait) {
  // TLS may hold decrypted bytes that poll cannot see.
  if (!(ssl_ && SSL_pending(Tls(ssl_)) > 0)) {
    pollfd p{socket_, POLLIN, 0};
    // A timeout and a failed poll both count as nothing yet, so the callers go on until their own
    // deadline.
    if (poll(&p, 1, static_cast<int>(wait.count())) <= 0) return -1;
  }
  const long n = ssl_ ? SSL_read(Tls(ssl_), buffer, static_cast<int>(size))
                      : static_cast<long>(::recv(socket_, buffer, size, 0));
  if (n > 0) return n;
  // Bytes may arrive that do not complete a record with application data. The receive then runs
  // into the socket's timeout, which is not a close. Other failures, such as a reset, do count as
  // closed.
  if (ssl_ && SSL_get_error(Tls(ssl_), static_cast<int>(n)) == SSL_ERROR_WANT_READ) return -1;
  return 0;
}

std::string RawConnection::ReadUntilClosed(std::chrono::seconds limit) {
  std::string received;
  const auto deadline = std::chrono::steady_clock::now() + limit;
  char buffer[4096];
  while (std::chrono::steady_clock::now() < deadline) {
    // The short wait lets the loop look at the deadline again; when it passes, whatever has
    // arrived is returned.
    const long n = ReadSome(buffer, sizeof buffer, std::chrono::milliseconds(100));
    if (n == 0) break;
    if (n > 0) received.append(buffer, static_cast<std::size_t>(n));
  }
  return received;
}

bool RawConnection::ClosedByServer(std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  char buffer[4096];
  while (std::chrono::steady_clock::now() < deadline)
    if (ReadSome(buffer, sizeof buffer, std::chrono::milliseconds(50)) == 0) return true;
  return false;
}

bool RawConnection::TrickleUntilClosed(const std::string& bytes, std::chrono::seconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  // Each byte is followed by a wait of up to 50 ms, so the default limit of 10 s is enough for
  // about 200 bytes.
  for (const char byte : bytes) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    if (!Send(std::string(1, byte))) return true;  // the server has gone
    if (ClosedByServer(std::chrono::milliseconds(50))) return true;
  }
  return false;
}

int StatusOf(const std::string& response) {
  // In "HTTP/1.1 413" the code starts at index 9 and ends at 12, the shortest length accepted.
  if (response.rfind("HTTP/1.", 0) != 0 || response.size() < 12) return 0;
  return std::stoi(response.substr(9, 3));
}

}  // namespace orvella::server::testing
