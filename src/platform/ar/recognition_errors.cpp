/*
 * Translates error codes to names and back by a linear search through two constant tables, one per
 * error type. Both directions read the same pairs, so they cannot disagree.
 */
#include "platform/ar/recognition_errors.h"

#include <array>
#include <utility>

namespace orvella {
namespace {

// A new enumerator needs its own row and a larger count here; until then CodeName gives it an
// empty name.
constexpr std::array<std::pair<InitError, std::string_view>, 3> kInitNames{{
    {InitError::NoNetworkConnection, "INIT_ERROR_NO_NETWORK_CONNECTION"},
    {InitError::ServiceNotAvailable, "INIT_ERROR_SERVICE_NOT_AVAILABLE"},
    {InitError::DeviceDatabase, "INIT_ERROR_DEVICE_DATABASE"},
}};

constexpr std::array<std::pair<UpdateError, std::string_view>, 8> kUpdateNames{{
    {UpdateError::RequestTimeout, "UPDATE_ERROR_REQUEST_TIMEOUT"},
    {UpdateError::TimestampOutOfRange, "UPDATE_ERROR_TIMESTAMP_OUT_OF_RANGE"},
    {UpdateError::UpdateSdk, "UPDATE_ERROR_UPDATE_SDK"},
    {UpdateError::BadFrameQuality, "UPDATE_ERROR_BAD_FRAME_QUALITY"},
    {UpdateError::ServiceNotAvailable, "UPDATE_ERROR_SERVICE_NOT_AVAILABLE"},
    {UpdateError::NoNetworkConnection, "UPDATE_ERROR_NO_NETWORK_CONNECTION"},
    {UpdateError::ProjectSuspended, "UPDATE_ERROR_PROJECT_SUSPENDED"},
    {UpdateError::AuthorizationFailed, "UPDATE_ERROR_AUTHORIZATION_FAILED"},
}};

// The view returned points at a string literal, so it stays good for the whole run.
template <class Code, std::size_t N>
std::string_view NameOf(const std::array<std::pair<Code, std::string_view>, N>& table, Code code) {
  for (const auto& [c, name] : table)
    if (c == code) return name;
  return {};
}

// The whole name must match, case and prefix included: "UPDATE_ERROR_SERVICE_NOT_AVAILABLE" is
// found in the update table, but gives nothing when looked up among the init errors.
template <class Code, std::size_t N>
std::optional<Code> CodeOf(const std::array<std::pair<Code, std::string_view>, N>& table, std::string_view name) {
  for (const auto& [c, n] : table)
    if (n == name) return c;
  return std::nullopt;
}

}  // namespace

std::string_view CodeName(InitError error) { return NameOf(kInitNames, error); }
std::string_view CodeName(UpdateError error) { return NameOf(kUpdateNames, error); }
std::optional<InitError> InitErrorFromCodeName(std::string_view name) { return CodeOf(kInitNames, name); }
std::optional<UpdateError> UpdateErrorFromCodeName(std::string_view name) { return CodeOf(kUpdateNames, name); }

}  // namespace orvella
