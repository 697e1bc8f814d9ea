/*
 * Sends statistics events as JSON POSTs to one address. Each public overload turns its arguments
 * into an ordered list of members and passes it to Send, which puts the request type and device
 * identifier in front, writes the body and posts it. The reply is only logged, under a prefix that
 * tells the overloads apart: "00", "11" or "22".
 */
#include "services/web_services_manager.h"

#include <nlohmann/json.hpp>

namespace orvella {
namespace {

// A JSON text with everything outside printable ASCII as a \u escape; bytes
// that are not UTF-8 become U+FFFD rather than failing the report.
void AppendJsonText(std::string& out, std::string_view text) {
  out += nlohmann::json(text).dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
}

// The body must already hold the opening brace: a size over 1 means a member precedes this one and
// a separator is due. From "{", a name a with value b gives {"a":"b" and a further c without a
// value gives {"a":"b", "c":null. An empty string is written as "" and not as null.
void AppendMember(std::string& body, std::string_view name, const std::optional<std::string>& value) {
  if (body.size() > 1) body += ", ";
  AppendJsonText(body, name);
  body += ':';
  if (value) AppendJsonText(body, *value);
  else body += "null";
}

// The one flag member of a target event: the first argument that is not
// empty decides, and a preview answer other than YES or NO adds nothing.
std::vector<std::pair<std::string_view, std::optional<std::string>>> EventFlag(
    const std::string& previewYESNO, const std::string& interazioni, const std::string& video,
    const std::string& videofollow, const std::string& photo, const std::string& recVideo) {
  // The match is exact and a non-empty preview answer ends the choice: "yes" with a video also set
  // still yields no flag.
  if (!previewYESNO.empty()) {
    if (previewYESNO == "YES") return {{"PreviewSi", "1"}};
    if (previewYESNO == "NO") return {{"PreviewNo", "1"}};
    return {};
  }
  // From here only emptiness counts and the arguments' texts are not sent. With both video and
  // photo set, VideoView goes out and Foto does not.
  if (!interazioni.empty()) return {{"Interazioni", "1"}};
  if (!video.empty()) return {{"VideoView", "1"}};
  // This case adds two members; "true" is sent as a JSON string, like the "1" values.
  if (!videofollow.empty()) return {{"VideoFollow", "true"}, {"VideoFollowView", "1"}};
  if (!photo.empty()) return {{"Foto", "1"}};
  if (!recVideo.empty()) return {{"Video", "1"}};
  return {};
}

}  // namespace

WebServicesManager::Shared WebServicesManager::Shared::Configure(const std::string& baseUrl,
                                                                 const std::optional<Secret>& statisticsKey) {
  return Shared{baseUrl + "/stats/login.php", statisticsKey ? Secret("Bearer" + statisticsKey->Reveal()) : Secret()};
}

RequestId WebServicesManager::SendStatisticalData2WS(const std::string& requestType) {
  return Send(requestType, {{"OS", device_.identity().operatingSystem}}, "00");
}

RequestId WebServicesManager::SendStatisticalData2WS(const std::string& requestType,
                                                     const std::optional<std::string>& idMarker,
                                                     const std::optional<std::string>& nomeMarker,
                                                     const std::string& tipoMarker, const std::string& latCoord,
                                                     const std::string& longCoord, const std::string& trackingCount) {
  // Send makes the same check, but without this one the coordinates would be logged even when
  // nothing is sent.
  if (!On()) return kNoRequest;
  log_.Write("11Latitudine: " + latCoord);
  log_.Write("11Longitudine: " + longCoord);
  return Send(requestType,
              {{"IdMarker", idMarker},
               {"NomeMarker", nomeMarker},
               {"TipoMarker", tipoMarker},
               {"Latitudine", latCoord},
               {"Longitudine", longCoord},
               {"Trackings", trackingCount}},
              "11");
}

RequestId WebServicesManager::SendStatisticalData2WS(const std::string& requestType,
                                                     const std::optional<std::string>& idMarker,
                                                     const std::string& previewYESNO, const std::string& interazioni,
                                                     const std::string& video, const std::string& videofollow,
                                                     const std::string& photo, const std::string& recVideo) {
  Members members = {{"IdMarker", idMarker}};
  // When no flag applies, the event still goes out with IdMarker as its only member besides the
  // common ones.
  for (auto& flag : EventFlag(previewYESNO, interazioni, video, videofollow, photo, recVideo))
    members.push_back(std::move(flag));
  return Send(requestType, members, "22");
}

// Writing the text by hand keeps the members in the order given, where a default nlohmann::json
// object would sort them by name. Request type X from device D with the single member OS = Y
// becomes {"request":"X", "DeviceId":"D", "OS":"Y"}.
RequestId WebServicesManager::Send(const std::string& requestType, const Members& members,
                                   std::string_view logPrefix) {
  // The caller gets kNoRequest when nothing was sent.
  if (!On()) return kNoRequest;
  std::string body = "{";
  AppendMember(body, "request", requestType);
  AppendMember(body, "DeviceId", device_.identity().uniqueIdentifier);
  for (const auto& [name, value] : members) AppendMember(body, name, value);
  body += '}';

  HttpRequest request{.method = "POST",
                      .url = shared_.urlSuffix,
                      .headers = {{"Content-Type", "application/json"}, {"Authorization", shared_.authKey.Reveal()}},
                      .body = std::move(body)};
  // Only the log outlives this call: the reply may come after the instance ends.
  return http_.Send(std::move(request), [log = &log_, prefix = std::string(logPrefix)](const HttpResponse& reply) {
    // The prefix is an own copy, since logPrefix is only a view and this runs after Send has
    // returned. An error status with a body is logged as an answer too.
    if (reply.hasResponse) log->Write(prefix + "Il web service ha risposto: " + reply.body);
    else log->Write(prefix + "Il web service non ha risposto");
  });
}

}  // namespace orvella
