#pragma once
#include <string>

namespace httplib {
class Server;
}

namespace orvella::server {

class NotificationStore;

// Whether a peer address (as the socket reports it) is this machine's loopback.
bool IsLoopbackAddress(const std::string& address);

// POST /admin/notify with form members "device" and "text": adds a
// notification and answers its id. Accepted only from a loopback peer.
void AddAdminRoutes(httplib::Server& server, NotificationStore& store);

}  // namespace orvella::server
