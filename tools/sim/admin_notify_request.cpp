/*
 * Posts a device and a text as one form to the content server on this machine over verified TLS.
 * The reply body comes back as it is, and a transport failure or a status other than 200 becomes
 * an exception.
 */
#include "tools/sim/admin_notify_request.h"

#include <httplib.h>

#include <stdexcept>

#include "server/lib/content_server.h"

namespace orvella {

std::string AddNotificationByAdminRequest(const server::ContentServer& server, const std::string& device,
                                          const std::string& text) {
  httplib::SSLClient client("127.0.0.1", server.port());
  client.set_ca_cert_path(server.caFile().c_str());
  client.enable_server_certificate_verification(true);
  const auto reply = client.Post("/admin/notify", {{"Authorization", "Bearer " + server.adminKey()}},
                                 httplib::Params{{"device", device}, {"text", text}});
  // Without a reply there is no status to read, so this test must come before the first use of
  // reply->.
  if (!reply) throw std::runtime_error(httplib::to_string(reply.error()));
  if (reply->status != 200) throw std::runtime_error("status " + std::to_string(reply->status));
  return reply->body;
}

}  // namespace orvella
