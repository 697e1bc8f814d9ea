/*
 * Plays an outage on a test host's virtual clock and measures when the error panel closes, with
 * cases that place the network's return around a repeating check.
 */
#include "tests/support/network_recheck_rhythm.h"

#include <gtest/gtest.h>

namespace orvella::testing {

std::vector<RecheckCase> RecheckCases(double firstCheck) {
  // With firstCheck 5, the network returns at 2.5, 5.2, 15.2 and 34.8 s, and the panel should
  // close at 5, 15, 25 and 35 s.
  return {{firstCheck / 2, firstCheck},
          {firstCheck + 0.2, firstCheck + 10},
          {firstCheck + 10.2, firstCheck + 20},
          {firstCheck + 29.8, firstCheck + 30}};
}

double SecondsUntilPanelClosed(TestHost& host, const std::function<void()>& raiseOfflineError,
                               const std::function<bool()>& panelShown, double networkBack) {
  SimulatedDevice& device = host.device();
  device.SetReachability(Reachability::None);
  const double start = host.world().time().unscaledTime;
  raiseOfflineError();
  host.Advance(networkBack);
  EXPECT_TRUE(panelShown()) << "closed while still offline";
  device.SetReachability(Reachability::LocalNetwork);
  const double closed = host.TimeWhen([&] { return !panelShown(); }, 40);
  return closed < 0 ? closed : closed - start;
}

}  // namespace orvella::testing
