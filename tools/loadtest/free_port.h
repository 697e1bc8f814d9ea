#pragma once

namespace orvella::loadtest {

// A TCP port on 127.0.0.1 held bound (not listening) while this lives, so
// no other socket of the machine is handed it meanwhile, for a server that
// must be told its port up front and is started later: release it just
// before that server binds. Throws std::runtime_error.
class ReservedLoopbackPort {
 public:
  ReservedLoopbackPort();
  ~ReservedLoopbackPort() { Release(); }
  ReservedLoopbackPort(const ReservedLoopbackPort&) = delete;
  ReservedLoopbackPort& operator=(const ReservedLoopbackPort&) = delete;

  int port() const { return port_; }
  void Release();

 private:
  int socket_ = -1;
  int port_ = 0;
};

// A TCP port on 127.0.0.1 that nothing listens on right now.
inline int FreeLoopbackPort() { return ReservedLoopbackPort().port(); }

}  // namespace orvella::loadtest
