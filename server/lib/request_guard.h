#pragma once

namespace httplib {
class Server;
}

namespace orvella::server {

class ConnectionWatch;

// What every request passes before and after its route: methods other than
// GET, HEAD and POST get 405 and a POST declaring a body longer than the cap
// (a camera frame's for the recognition query, else request_body.h's) 413, both before any body byte is read; a POST that no route took gets
// 404 unread; once a request is handled its connection leaves the watch's
// deadline. Add it after the routes, so its catch-all comes last.
void AddRequestGuard(httplib::Server& server, ConnectionWatch& watch);

}  // namespace orvella::server
