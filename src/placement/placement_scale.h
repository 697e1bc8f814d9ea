#pragma once
#include <optional>
#include <string>

namespace orvella {

class Log;
class Renderer;

// The largest of the three half-extents of the box that holds the
// renderer's mesh, along the object's own axes at its scale in the world:
// how the object is turned does not change it, so a model chosen again
// gets the same size whatever the last one was turned to.
float LargestHalfExtent(const Renderer& renderer);

// The settings' Android3DScaleFactor as the divisor of a placed model's
// scale: a decimal whole number in the 16-bit signed range other than 0,
// blanks around it allowed. None otherwise, with the reason logged: the
// model then keeps its own scale.
std::optional<int> ScaleDivisor(const std::string& factorText, Log& log);

}  // namespace orvella
