#pragma once
#include <optional>
#include <string>

#include "platform/net/secret.h"

namespace orvella {

// The values every push component shares, class-wide, set once by the app
// from its configuration before the first scene. Without both the
// application id and the key push is off: the components then do nothing.
struct PushConfiguration {
  std::string urlSuffix;  // the content server's base URL
  std::string appID;      // the application's id at the push-notification service
  Secret RESTAPIkeyAuth;  // the push web service's key, sent as "authorization"

  bool on() const { return !appID.empty() && !RESTAPIkeyAuth.empty(); }

  static PushConfiguration Configure(const std::string& baseUrl, const std::optional<std::string>& appId,
                                     const std::optional<Secret>& key) {
    if (!appId || !key || appId->empty() || key->empty()) return PushConfiguration{baseUrl, {}, {}};
    return PushConfiguration{baseUrl, *appId, *key};
  }
};

}  // namespace orvella
