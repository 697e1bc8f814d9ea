/*
 * Checks that recognition error codes turn into their names and back. Every row of the two tables
 * is tried in both directions, so the name CodeName gives must be one the matching reader accepts.
 * Start errors and update errors have separate readers, and a text that is not an exact name of
 * the reader's own kind gives nullopt.
 */
#include "platform/ar/recognition_errors.h"

#include <gtest/gtest.h>

#include <utility>

namespace orvella {
namespace {

TEST(RecognitionErrorCodes, NamesGoBothWays) {
  const std::pair<InitError, const char*> inits[] = {
      {InitError::NoNetworkConnection, "INIT_ERROR_NO_NETWORK_CONNECTION"},
      {InitError::ServiceNotAvailable, "INIT_ERROR_SERVICE_NOT_AVAILABLE"},
      {InitError::DeviceDatabase, "INIT_ERROR_DEVICE_DATABASE"},
  };
  for (const auto& [code, name] : inits) {
    EXPECT_EQ(CodeName(code), name);
    EXPECT_EQ(InitErrorFromCodeName(name), code) << name;
  }
  const std::pair<UpdateError, const char*> updates[] = {
      {UpdateError::RequestTimeout, "UPDATE_ERROR_REQUEST_TIMEOUT"},
      {UpdateError::TimestampOutOfRange, "UPDATE_ERROR_TIMESTAMP_OUT_OF_RANGE"},
      {UpdateError::UpdateSdk, "UPDATE_ERROR_UPDATE_SDK"},
      {UpdateError::BadFrameQuality, "UPDATE_ERROR_BAD_FRAME_QUALITY"},
      {UpdateError::ServiceNotAvailable, "UPDATE_ERROR_SERVICE_NOT_AVAILABLE"},
      {UpdateError::NoNetworkConnection, "UPDATE_ERROR_NO_NETWORK_CONNECTION"},
      {UpdateError::ProjectSuspended, "UPDATE_ERROR_PROJECT_SUSPENDED"},
      {UpdateError::AuthorizationFailed, "UPDATE_ERROR_AUTHORIZATION_FAILED"},
  };
  for (const auto& [code, name] : updates) {
    EXPECT_EQ(CodeName(code), name);
    EXPECT_EQ(UpdateErrorFromCodeName(name), code) << name;
  }
  // Both kinds have a NO_NETWORK_CONNECTION, so the prefix has to be compared too. The next line
  // shows that case matters as well.
  EXPECT_EQ(InitErrorFromCodeName("UPDATE_ERROR_NO_NETWORK_CONNECTION"), std::nullopt);
  EXPECT_EQ(UpdateErrorFromCodeName("update_error_request_timeout"), std::nullopt);
  EXPECT_EQ(UpdateErrorFromCodeName(""), std::nullopt);
}

}  // namespace
}  // namespace orvella
