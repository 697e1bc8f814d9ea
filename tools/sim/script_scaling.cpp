#include "tools/sim/script_scaling.h"

#include <sstream>

#include "tools/sim/screen_number.h"

namespace orvella {
namespace {

void Scale(std::string& word, double factor) {
  const auto value = ScreenNumber(word);
  if (!value) return;
  std::ostringstream out;
  out << static_cast<double>(*value) * factor;
  word = out.str();
}

// Scales args[first], args[first + 1], ... as x, y, x, y.
void ScalePoints(ScriptCommand& c, std::size_t first, double sx, double sy) {
  for (std::size_t i = first; i < c.args.size(); ++i) Scale(c.args[i], (i - first) % 2 == 0 ? sx : sy);
}

}  // namespace

std::vector<ScriptCommand> ScaledToScreen(std::vector<ScriptCommand> script, ScreenSize written, ScreenSize shown) {
  if (written.width <= 0 || written.height <= 0) return script;
  const double sx = static_cast<double>(shown.width) / written.width;
  const double sy = static_cast<double>(shown.height) / written.height;
  for (ScriptCommand& c : script) {
    if (c.name == "tap") {
      // "tap X Y [double]": the third word is no number and stays.
      ScalePoints(c, 0, sx, sy);
    } else if (c.name == "drag" || c.name == "swipe") {
      ScalePoints(c, 1, sx, sy);  // after the object's name
    } else if (c.name == "gesture" && !c.args.empty() && c.args[0] == "move") {
      ScalePoints(c, 1, sx, sy);
    }
  }
  return script;
}

}  // namespace orvella
