#pragma once
#include <stdexcept>

namespace orvella {

// A frame could not be drawn or read: the graphics backend failed, or a font
// or picture the render layer needs is missing.
class RenderError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace orvella
