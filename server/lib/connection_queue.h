#pragma once
#include <cstddef>

namespace httplib {
class TaskQueue;
}

namespace orvella::server {

class ConnectionWatch;

// The task queue a server hands its accepted connections to: each gets a
// worker of its own, up to maxConnections at once; one beyond that is
// refused at once through watch instead of waiting for a worker. On
// shutdown the connections still waiting for their request are cut, so a
// stop does not wait for idle peers. The server owns and deletes it.
httplib::TaskQueue* NewConnectionQueue(std::size_t maxConnections, ConnectionWatch& watch);

}  // namespace orvella::server
