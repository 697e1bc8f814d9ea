#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/device.h"
#include "platform/engine/log.h"
#include "platform/net/http_client.h"
#include "platform/net/secret.h"

namespace orvella {

// Reports usage events to the statistics web service: each call is one POST
// with a small JSON body, started in the background and forgotten. The reply
// is only logged; nothing is queued, retried or cancelled, so an instance can
// end before its replies arrive.
//
// When statistics are off (no statistics key configured, so Shared::authKey is
// empty) every call sends nothing, logs nothing and returns kNoRequest.
class WebServicesManager {
 public:
  // The values every instance shares, owned by the running app and set once
  // before the first report.
  struct Shared {
    std::string urlSuffix;  // endpoint: base URL + "/stats/login.php"
    Secret authKey;         // whole Authorization value: "Bearer" + key, no blank

    static Shared Configure(const std::string& baseUrl, const std::optional<Secret>& statisticsKey);
  };

  WebServicesManager(const Shared& shared, HttpClient& http, const Device& device, Log& log)
      : shared_(shared), http_(http), device_(device), log_(log) {}

  // Device registration.
  RequestId SendStatisticalData2WS(const std::string& requestType);

  // Target recognised. An absent id or name is sent as null.
  RequestId SendStatisticalData2WS(const std::string& requestType, const std::optional<std::string>& idMarker,
                                   const std::optional<std::string>& nomeMarker, const std::string& tipoMarker,
                                   const std::string& latCoord, const std::string& longCoord,
                                   const std::string& trackingCount);

  // Target event. The first of the six flag arguments that is not empty picks
  // the one flag member sent; its value is a constant, not the argument.
  RequestId SendStatisticalData2WS(const std::string& requestType, const std::optional<std::string>& idMarker,
                                   const std::string& previewYESNO, const std::string& interazioni,
                                   const std::string& video, const std::string& videofollow,
                                   const std::string& photo, const std::string& recVideo);

 private:
  using Members = std::vector<std::pair<std::string_view, std::optional<std::string>>>;

  bool On() const { return !shared_.authKey.empty() && !shared_.urlSuffix.empty(); }
  // Body: "request", "DeviceId", then members; completion logged under logPrefix.
  RequestId Send(const std::string& requestType, const Members& members, std::string_view logPrefix);

  const Shared& shared_;
  HttpClient& http_;
  const Device& device_;
  Log& log_;
};

}  // namespace orvella
