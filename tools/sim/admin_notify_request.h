#pragma once
#include <string>

namespace orvella::server {
class ContentServer;
}

namespace orvella {

// Adds a notification for `device` on the content server as its admin
// would: POST /admin/notify from this machine with the admin key, over the
// server's own certificate. Returns the new notification's id; throws
// std::runtime_error with the status or transport error otherwise.
std::string AddNotificationByAdminRequest(const server::ContentServer& server, const std::string& device,
                                          const std::string& text);

}  // namespace orvella
