#pragma once
// Header-only: the support library does not link the HTTP client.
#include "platform/net/http_client.h"
#include "tests/support/test_host.h"

namespace orvella::testing {

// Waits until the client's background thread has finished every request
// under way (their completions still wait for the next frame); fails the test
// when that runs into the wall-clock limit.
inline bool Settled(HttpClient& client) {
  return WaitWithinLimit([&](double maxSeconds) { return client.WaitUntilSettled(maxSeconds); },
                         "the HTTP requests under way");
}

}  // namespace orvella::testing
