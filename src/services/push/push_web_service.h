#pragma once
#include <optional>
#include <string>

#include "platform/engine/device.h"
#include "platform/engine/log.h"
#include "platform/net/http_client.h"
#include "services/push/push_configuration.h"

namespace orvella {

// The push web service on the content server, base URL + "/push/push.php":
// the status request and the read receipt are POSTs with URL-encoded forms
// (fields in the service's order), the push page is the same path with the
// values in its query. The key goes out as the "authorization" value, which
// the HTTP journal masks; nothing here logs it.
class PushWebService {
 public:
  PushWebService(const PushConfiguration& config, HttpClient& http, const Device& device)
      : config_(config), http_(http), device_(device) {}

  // "menu", "app_id", "authorization", "DeviceUniqueId".
  RequestId SendStatus(HttpClient::Completion onDone);
  // To "?sel=registra_not_letta": "id", "app", "app_id", "authorization",
  // "DeviceUniqueId".
  RequestId SendReadReceipt(const std::string& notificationId, HttpClient::Completion onDone);
  // The push page: the application id, key and device identifier put in
  // the query as they are, without escaping.
  std::string PageAddress() const;

 private:
  std::string Endpoint() const { return config_.urlSuffix + "/push/push.php"; }
  RequestId Post(const std::string& url, const HeaderList& form, HttpClient::Completion onDone);

  const PushConfiguration& config_;
  HttpClient& http_;
  const Device& device_;
};

// Logs a push web service reply the one way both requests do: "Il web
// service push ha risposto: TEXT", or "Il web service push non ha risposto"
// when no server answered. Returns the reply text when there was one.
std::optional<std::string> LogPushReply(Log& log, const HttpResponse& reply);

}  // namespace orvella
