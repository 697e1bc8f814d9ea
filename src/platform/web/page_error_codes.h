#pragma once

namespace orvella {

// Codes a web view reports with a page error.
inline constexpr int kPageErrorTimedOut = -1001;
inline constexpr int kPageErrorUnsupportedAddress = -1002;
inline constexpr int kPageErrorHostNotFound = -1003;
inline constexpr int kPageErrorCannotConnect = -1004;
inline constexpr int kPageErrorOffline = -1009;

}  // namespace orvella
