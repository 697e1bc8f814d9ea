#pragma once
#include <stdexcept>

namespace orvella {

// A metadata text that cannot be read. Thrown out of the handling of a
// recognition result, which stops there; the platform logs the message.
class MetadataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace orvella
