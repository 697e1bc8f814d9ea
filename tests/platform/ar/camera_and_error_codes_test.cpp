/*
 * Checks the torch switch of the camera device and the text names of the recognition errors. The
 * torch part compares the answers with the journal, and the names are converted in both directions
 * so that the two lookups can't drift apart.
 */
#include <gtest/gtest.h>

#include "platform/ar/recognition_errors.h"
#include "tests/platform/ar/ar_test_scene.h"

namespace orvella {
namespace {

TEST(CameraTorch, SwitchesAreJournaledWhenThePhoneHasATorch) {
  testing::TestHost host;
  TrackingEngine engine{host.world()};
  CameraDevice& camera = engine.camera();
  EXPECT_TRUE(camera.SetTorch(true));
  EXPECT_TRUE(camera.torchOn());
  EXPECT_TRUE(camera.SetTorch(false));
  // Taking the torch away makes the next switch fail, and the journal below still ends at "off": a
  // refused switch leaves no entry.
  camera.hasTorch = false;
  EXPECT_FALSE(camera.SetTorch(true));
  EXPECT_FALSE(camera.torchOn());
  EXPECT_EQ(host.world().journal().Texts("torch"), (std::vector<std::string>{"on", "off"}));
}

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
  // Each lookup knows only its own family, even though both have a network error. Names must match
  // in case as well, and unknown or empty text gives nullopt, not a default code.
  EXPECT_EQ(InitErrorFromCodeName("UPDATE_ERROR_NO_NETWORK_CONNECTION"), std::nullopt);
  EXPECT_EQ(UpdateErrorFromCodeName("update_error_request_timeout"), std::nullopt);
  EXPECT_EQ(UpdateErrorFromCodeName(""), std::nullopt);
}

}  // namespace
}  // namespace orvella
