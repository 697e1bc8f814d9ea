#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/dataset/warped_frame.h"

namespace orvella::dataset {

// One shot of a camera video: a picture held in view for seconds, or the
// background alone when picture is empty; scale is the held picture's
// longer side over the frame's height.
struct Shot {
  std::filesystem::path picture;
  double seconds = 0;
  double scale = 0.75;
};

// The longest shot, in seconds.
inline constexpr double kLongestShot = 60;

// text as a number over low and at most high; else throws
// std::runtime_error saying what must be.
double ShotNumber(const std::string& text, double low, double high, const std::string& what);

// A camera video's description: what lies behind the pictures, and its shots.
struct ShotList {
  std::filesystem::path background;  // empty: the writer's own
  std::vector<Shot> shots;
};

// Shots read from a description, one a line: `away SECONDS` (the background
// alone) or `show PICTURE SECONDS [SCALE]` (SCALE over 0.3, at most 1.5,
// default 0.75), and at most one `background PICTURE`; pictures are relative
// to the description's folder, without spaces, and `#` starts a comment.
// Throws std::runtime_error naming the line at fault, or when the file cannot
// be read or holds no shot.
ShotList ReadShots(const std::filesystem::path& file);

// The views of shot's picture in a frame frameWidth pixels wide, rate a
// second: slide seconds coming in from beside the frame, the shot's seconds
// held in view while drifting a little, slide seconds going out on the other
// side (a phone panned over a desk). With no slide the picture is there from
// the first view to the last.
std::vector<std::optional<View>> HeldViews(const Shot& shot, double rate, double slide, int frameWidth);

}  // namespace orvella::dataset
