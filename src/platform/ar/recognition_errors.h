#pragma once
#include <optional>
#include <string_view>

namespace orvella {

// Why cloud recognition could not start.
enum class InitError { NoNetworkConnection, ServiceNotAvailable, DeviceDatabase };

// Why one cloud query failed while recognition runs.
enum class UpdateError {
  RequestTimeout,
  TimestampOutOfRange,
  UpdateSdk,
  BadFrameQuality,
  ServiceNotAvailable,
  NoNetworkConnection,
  ProjectSuspended,
  AuthorizationFailed,
};

// Code names such as "INIT_ERROR_NO_NETWORK_CONNECTION": shown to the user
// and used by scripts that deliver errors.
std::string_view CodeName(InitError error);
std::string_view CodeName(UpdateError error);
std::optional<InitError> InitErrorFromCodeName(std::string_view name);
std::optional<UpdateError> UpdateErrorFromCodeName(std::string_view name);

}  // namespace orvella
