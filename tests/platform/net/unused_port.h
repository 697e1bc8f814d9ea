#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

namespace orvella::testing {

// A loopback port that nobody listens on: bound once to let the system pick
// it, then released.
inline int UnusedLoopbackPort() {
  int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  bind(s, reinterpret_cast<sockaddr*>(&address), length);
  getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
  close(s);
  return ntohs(address.sin_port);
}

inline std::string UnreachableUrl(const std::string& path = "/") {
  return "http://127.0.0.1:" + std::to_string(UnusedLoopbackPort()) + path;
}

}  // namespace orvella::testing
