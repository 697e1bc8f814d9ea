#pragma once
#include <string>

namespace httplib {
class Server;
struct Request;
struct Response;
class ContentReader;
}  // namespace httplib

namespace orvella::server {

class NotificationStore;

// Whether a peer address (as the socket reports it) is this machine's loopback.
bool IsLoopbackAddress(const std::string& address);

// The value an admin request's Authorization header must have.
std::string AdminAuthorization(const std::string& adminKey);

// POST /admin/notify with members "device" and "text" (form or query): adds
// a notification and answers its id. Only from a loopback peer (403
// otherwise) with "Authorization: Bearer ADMINKEY" (401 otherwise, nothing
// read); 413 for a form over the body cap, 400 without both members.
void AddAdminRoutes(httplib::Server& server, NotificationStore& store, const std::string& adminKey);

// The route's answer to one request; tests call it with a peer address
// that no loopback connection can have.
void AnswerAdminNotify(const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& reader,
                       NotificationStore& store, const std::string& expectedAuthorization);

}  // namespace orvella::server
