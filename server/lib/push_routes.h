#pragma once
#include <string>

namespace httplib {
class Server;
}

namespace orvella::server {

class NotificationStore;

// The push web service's credentials: the push application id and key.
struct PushCredentials {
  std::string appId;
  std::string key;
};

// /push/push.php: the status request and the read receipt (POST forms)
// and the push page (GET). Every one checks "app_id" and "authorization"
// against credentials and is refused with 403 otherwise; a form over the
// body cap gets 413.
void AddPushRoutes(httplib::Server& server, NotificationStore& store, const PushCredentials& credentials);

}  // namespace orvella::server
