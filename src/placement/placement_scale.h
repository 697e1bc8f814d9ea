#pragma once
#include <optional>
#include <string>

namespace orvella {

class Log;
class Renderer;

// The largest of the three half-extents of the box, along the world's
// axes, that holds the renderer's mesh where it is now.
float LargestHalfExtent(const Renderer& renderer);

// The settings' Android3DScaleFactor as the divisor of a placed model's
// scale: a decimal whole number in the 16-bit signed range other than 0,
// blanks around it allowed. None otherwise, with the reason logged: the
// model then keeps its own scale.
std::optional<int> ScaleDivisor(const std::string& factorText, Log& log);

}  // namespace orvella
