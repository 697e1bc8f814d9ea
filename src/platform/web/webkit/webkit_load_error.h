#pragma once
#include <optional>
#include <string>

namespace orvella {

// A failed load as a web view reports it: one of the kPageError* codes and a
// text for the user.
struct WebKitPageError {
  int code;
  std::string message;
};

// The page error of a load that WebKit reports failed with an error of
// `domain` (a GQuark's name) and `code`; none for a load the app itself
// stopped (cancelled, or turned into a message), which is no failure.
std::optional<WebKitPageError> PageErrorOfLoadFailure(const std::string& domain, int code);

}  // namespace orvella
