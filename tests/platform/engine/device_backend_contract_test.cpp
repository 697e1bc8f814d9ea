// What every device backend must do for Device: report what the phone is,
// keep the screen and location state it was told, and hand key releases only
// to the handler of the moment. Each backend runs the same suite.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/device.h"
#include "platform/engine/simulated_device.h"

namespace orvella {
namespace {

// A backend and the way its test makes the user let go of a key.
struct PhoneUnderTest {
  std::unique_ptr<DeviceBackend> backend;
  std::function<void(Key)> releaseKey;
};
using PhoneFactory = PhoneUnderTest (*)();

PhoneUnderTest MakeSimulatedDevice() {
  auto device = std::make_unique<SimulatedDevice>();
  SimulatedDevice* simulated = device.get();
  return {std::move(device), [simulated](Key key) { simulated->ReleaseKey(key); }};
}

class DeviceBackendContract : public ::testing::TestWithParam<PhoneFactory> {
 protected:
  DeviceBackend& backend() { return *phone.backend; }
  void Release(Key key) { phone.releaseKey(key); }

  PhoneUnderTest phone = GetParam()();
};

TEST_P(DeviceBackendContract, SaysWhatThePhoneIsAndHowBigItsScreenIs) {
  // The statistics reports carry both; a panel parks one screen width away.
  EXPECT_FALSE(backend().identity().uniqueIdentifier.empty());
  EXPECT_FALSE(backend().identity().operatingSystem.empty());
  EXPECT_GT(backend().screenSize().width, 0);
  EXPECT_GT(backend().screenSize().height, 0);
}

TEST_P(DeviceBackendContract, KeepsTheOrientationAndAutorotationItWasTold) {
  for (ScreenOrientation o : {ScreenOrientation::LandscapeLeft, ScreenOrientation::Portrait}) {
    SCOPED_TRACE(OrientationName(o));
    backend().SetOrientation(o);
    EXPECT_EQ(backend().orientation(), o);
  }
  const Autorotation cases[] = {{true, false, false, false}, {false, true, true, true}, {false, false, false, false}};
  for (const Autorotation& allowed : cases) {
    backend().SetAutorotation(allowed);
    const Autorotation now = backend().autorotation();
    EXPECT_EQ(now.portrait, allowed.portrait);
    EXPECT_EQ(now.portraitUpsideDown, allowed.portraitUpsideDown);
    EXPECT_EQ(now.landscapeLeft, allowed.landscapeLeft);
    EXPECT_EQ(now.landscapeRight, allowed.landscapeRight);
  }
}

TEST_P(DeviceBackendContract, LocationRunsOnlyBetweenStartAndStopAndFailsWhenTheUserTurnedItOff) {
  EXPECT_EQ(backend().locationStatus(), LocationStatus::Stopped);
  backend().StartLocation();
  const LocationStatus started = backend().locationStatus();
  if (backend().locationEnabledByUser())
    EXPECT_TRUE(started == LocationStatus::Initializing || started == LocationStatus::Running);
  else
    EXPECT_EQ(started, LocationStatus::Failed);
  backend().StopLocation();
  EXPECT_EQ(backend().locationStatus(), LocationStatus::Stopped);
}

TEST_P(DeviceBackendContract, KeyReleasesGoInOrderToTheCurrentHandlerOnly) {
  std::vector<std::string> heard;
  backend().SetKeyHandler([&](Key key) { heard.push_back(key == Key::Back ? "first back" : "first menu"); });
  Release(Key::Back);
  Release(Key::Menu);
  backend().SetKeyHandler([&](Key key) { heard.push_back(key == Key::Back ? "second back" : "second menu"); });
  Release(Key::Back);
  backend().SetKeyHandler({});
  Release(Key::Menu);
  EXPECT_EQ(heard, (std::vector<std::string>{"first back", "first menu", "second back"}));
}

TEST_P(DeviceBackendContract, ADeviceHearsKeysUntilItIsGone) {
  Journal journal;
  {
    Device device(journal, backend());
    Release(Key::Menu);
    EXPECT_TRUE(device.KeyReleased(Key::Menu));
    EXPECT_FALSE(device.KeyReleased(Key::Back));
    device.ClearKeys();
    EXPECT_FALSE(device.KeyReleased(Key::Menu));
  }
  Release(Key::Back);  // must not reach the device that ended (the sanitizers see it if it does)
}

INSTANTIATE_TEST_SUITE_P(Simulated, DeviceBackendContract, ::testing::Values(&MakeSimulatedDevice));

}  // namespace
}  // namespace orvella
