/*
 * Builds the push web service's requests from the configuration and the device identifier. The two
 * senders differ in address and form fields and meet in Post, which hands back the client's
 * request id, so cancelling stays with the caller. PageAddress only composes text and sends
 * nothing.
 */
#include "services/push/push_web_service.h"

#include "platform/net/form_encoding.h"

namespace orvella {

RequestId PushWebService::SendStatus(HttpClient::Completion onDone) {
  return Post(Endpoint(),
              {{"menu", "1"},
               {"app_id", config_.appID},
               {"authorization", config_.RESTAPIkeyAuth.Reveal()},
               {"DeviceUniqueId", device_.identity().uniqueIdentifier}},
              std::move(onDone));
}

RequestId PushWebService::SendReadReceipt(const std::string& notificationId, HttpClient::Completion onDone) {
  return Post(Endpoint() + "?sel=registra_not_letta",
              {{"id", notificationId},
               {"app", "1"},
               {"app_id", config_.appID},
               {"authorization", config_.RESTAPIkeyAuth.Reveal()},
               {"DeviceUniqueId", device_.identity().uniqueIdentifier}},
              std::move(onDone));
}

std::string PushWebService::PageAddress() const {
  return Endpoint() + "?app_id=" + config_.appID + "&authorization=" + config_.RESTAPIkeyAuth.Reveal() +
         "&DeviceUniqueId=" + device_.identity().uniqueIdentifier;
}

// The content type must match the body, which EncodeForm produces from the name and value pairs.
RequestId PushWebService::Post(const std::string& url, const HeaderList& form, HttpClient::Completion onDone) {
  HttpRequest request{.method = "POST",
                      .url = url,
                      .headers = {{"Content-Type", "application/x-www-form-urlencoded"}},
                      .body = EncodeForm(form)};
  return http_.Send(std::move(request), std::move(onDone));
}

// What decides is whether a server answered, not the status code: an empty body still returns an
// engaged optional holding "", so callers must test the optional and not the text.
std::optional<std::string> LogPushReply(Log& log, const HttpResponse& reply) {
  if (!reply.hasResponse) {
    log.Write("Il web service push non ha risposto");
    return std::nullopt;
  }
  log.Write("Il web service push ha risposto: " + reply.body);
  return reply.body;
}

}  // namespace orvella
