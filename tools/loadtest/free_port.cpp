/*
 * Binds a loopback socket to port 0, which lets the kernel choose a free port, then asks which one
 * it was.
 */
#include "tools/loadtest/free_port.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace orvella::loadtest {

ReservedLoopbackPort::ReservedLoopbackPort() : socket_(socket(AF_INET, SOCK_STREAM, 0)) {
  if (socket_ < 0) throw std::runtime_error("cannot open a socket");
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  const bool ok = bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                  getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) == 0;
  if (!ok) {
    // The destructor doesn't run when a constructor throws, so the socket is closed here.
    Release();
    throw std::runtime_error("cannot find a free port on 127.0.0.1");
  }
  port_ = ntohs(address.sin_port);
}

void ReservedLoopbackPort::Release() {
  if (socket_ >= 0) close(socket_);
  // Makes a second call, such as the destructor's, do nothing.
  socket_ = -1;
}

}  // namespace orvella::loadtest
