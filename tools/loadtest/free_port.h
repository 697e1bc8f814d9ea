#pragma once

namespace orvella::loadtest {

// A TCP port on 127.0.0.1 that nothing listens on right now, for a server
// that must be told its port up front. Throws std::runtime_error.
int FreeLoopbackPort();

}  // namespace orvella::loadtest
