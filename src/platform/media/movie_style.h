#pragma once
#include <string>

#include "platform/engine/color.h"

namespace orvella {

enum class MovieControls { Full, Minimal, Hidden };
enum class MovieScaling { Fill, Fit, Crop };
const char* MovieControlsName(MovieControls controls);
const char* MovieScalingName(MovieScaling scaling);

// How the phone's full-screen player shows a movie.
struct MovieStyle {
  Color background{0, 0, 0, 1};
  MovieControls controls = MovieControls::Full;
  MovieScaling scaling = MovieScaling::Fill;
};

// As the journal writes it: "bg=COLOUR controls=MODE scaling=MODE", the
// colour "black", "white" or "#rrggbb".
std::string MovieStyleText(const MovieStyle& style);

}  // namespace orvella
