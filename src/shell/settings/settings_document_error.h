#pragma once
#include <stdexcept>

namespace orvella {

// A settings document that cannot be read: a missing file, an encoding the
// reader does not know, malformed XML, a wrong root element or a bad flag.
class SettingsDocumentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace orvella
