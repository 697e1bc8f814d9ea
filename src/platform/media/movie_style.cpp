/*
 * Builds the one-line journal text for a movie style from a colour name and the names of the two
 * modes. The colour's alpha is left out.
 */
#include "platform/media/movie_style.h"

#include <cmath>
#include <cstdio>

namespace orvella {

namespace {

std::string ColorName(const Color& c) {
  if (c.r == 0 && c.g == 0 && c.b == 0) return "black";
  if (c.r == 1 && c.g == 1 && c.b == 1) return "white";
  // Channels go from 0..1 to 0..255, rounded to nearest: 0.5, 0.25 and 0 become 128, 64 and 0,
  // written "#804000". Seven characters and the terminator fill text exactly.
  auto byte = [](float v) { return static_cast<int>(std::lround(v * 255)); };
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b));
  return text;
}

}  // namespace

const char* MovieControlsName(MovieControls controls) {
  switch (controls) {
    case MovieControls::Full: return "full";
    case MovieControls::Minimal: return "minimal";
    case MovieControls::Hidden: return "hidden";
  }
  return "?";
}

const char* MovieScalingName(MovieScaling scaling) {
  switch (scaling) {
    case MovieScaling::Fill: return "fill";
    case MovieScaling::Fit: return "fit";
    case MovieScaling::Crop: return "crop";
  }
  return "?";
}

std::string MovieStyleText(const MovieStyle& style) {
  return "bg=" + ColorName(style.background) + " controls=" + MovieControlsName(style.controls) +
         " scaling=" + MovieScalingName(style.scaling);
}

}  // namespace orvella
