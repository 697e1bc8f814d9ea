// The controller's repeating network check after an offline error keeps a
// ten-second rhythm on the virtual clock.
#include <gtest/gtest.h>

#include "tests/recognition/cloud_reco_test_scene.h"
#include "tests/support/network_recheck_rhythm.h"

namespace orvella {
namespace {

// Starts the scene before each test. The tests differ in how the offline error is raised and when
// the first check is due.
class NetworkRecheck : public CloudRecoScene {
 protected:
  void SetUp() override { Start(); }

  // Replays the error for each case of the shared table, which is worked out from firstCheck, the
  // seconds until the first check.
  void ExpectRhythm(double firstCheck, const std::function<void()>& raiseOfflineError) {
    for (const testing::RecheckCase& c : testing::RecheckCases(firstCheck)) {
      SCOPED_TRACE(::testing::Message() << "network back after " << c.networkBack << " s");
      const double closed = testing::SecondsUntilPanelClosed(
          host, raiseOfflineError, [this] { return errorPanel->activeFlag(); }, c.networkBack);
      EXPECT_NEAR(closed, c.panelClosed, testing::kRecheckTolerance);
      // All cases share one controller, so a check left pending here would run into the next case
      // and shift its rhythm.
      EXPECT_FALSE(controller->HasPendingCall("CheckNetwork"));
    }
  }
};

TEST_F(NetworkRecheck, AfterARecognitionErrorChecksAtATenthOfASecondThenEveryTenSeconds) {
  ExpectRhythm(0.1, [this] { camera.HappenUpdateError(UpdateError::NoNetworkConnection); });
}

TEST_F(NetworkRecheck, StartedByAnotherPartChecksAfterOneSecondThenEveryTenSeconds) {
  // Here the panel and the check are started separately; the 1 given to StartNetworkCheck has to
  // match firstCheck.
  ExpectRhythm(1, [this] {
    controller->ShowError("The Internet connection appears to be offline.");
    controller->StartNetworkCheck(1);
  });
}

}  // namespace
}  // namespace orvella
