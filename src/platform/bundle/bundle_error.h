#pragma once
#include <stdexcept>

namespace orvella {

// Why a bundle was refused. The message names the entry, and inside a
// template the asset, the object and the field. Whoever loads a bundle
// catches it and logs the message; nothing of a refused bundle is kept.
class BundleError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace orvella
