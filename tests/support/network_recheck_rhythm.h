#pragma once
#include <functional>
#include <vector>

#include "tests/support/test_host.h"

namespace orvella::testing {

// When the network comes back after an offline error, and when the repeating
// check that finds it closes the error panel; both in seconds after the error.
struct RecheckCase {
  double networkBack;
  double panelClosed;
};

// Checks at `firstCheck` and then every 10 s: the network coming back just
// after one check is seen by the next one, not earlier and not later.
std::vector<RecheckCase> RecheckCases(double firstCheck);

// Goes offline, lets `raiseOfflineError` show the panel, brings the network
// back `networkBack` seconds later and returns how many seconds after the
// error the panel closed (negative when it stayed open for 40 s).
double SecondsUntilPanelClosed(TestHost& host, const std::function<void()>& raiseOfflineError,
                               const std::function<bool()>& panelShown, double networkBack);

// The check's own timing may round to the frame, never to a period: 5 s or
// 11 s are far outside this.
inline constexpr double kRecheckTolerance = 0.1;

}  // namespace orvella::testing
