#pragma once
#include <stdexcept>

namespace orvella {

// The camera source named could not be opened; the message names it.
class CameraOpenError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace orvella
