/*
 * Paints pictures out of random draws: both public functions begin with the same vertical
 * two-colour gradient, and one then covers it with shapes and words. A single cv::RNG runs through
 * all the steps, so adding, dropping or reordering a draw changes what a given seed yields.
 */
#include "tools/dataset/made_picture.h"

#include <algorithm>
#include <opencv2/imgproc.hpp>
#include <string>

namespace orvella::dataset {
namespace {

cv::Scalar Colour(cv::RNG& rng) { return cv::Scalar(rng.uniform(0, 256), rng.uniform(0, 256), rng.uniform(0, 256)); }

cv::Mat Gradient(cv::Size size, cv::RNG& rng) {
  const cv::Scalar a = Colour(rng), b = Colour(rng);
  cv::Mat out(size, CV_8UC3);
  for (int y = 0; y < size.height; ++y) {
    // t runs from 0 in the top row to 1 in the bottom one; the max keeps a one-row picture from
    // dividing by zero.
    const double t = double(y) / std::max(1, size.height - 1);
    out.row(y).setTo(a * (1 - t) + b * t);
  }
  return out;
}

}  // namespace

cv::Mat MadePicture(cv::Size size, std::uint64_t seed) {
  cv::RNG rng(seed);
  cv::Mat out = Gradient(size, rng);
  const int side = std::max(size.width, size.height);
  const auto point = [&] { return cv::Point(rng.uniform(0, size.width), rng.uniform(0, size.height)); };
  for (int i = 0; i < 40; ++i) {
    const cv::Point p = point();
    // Sizes follow the longer side: 600 pixels give 16 to 101, as uniform leaves out its upper
    // end. The + 1 and + 2 keep the range from being empty in tiny pictures.
    const int extent = rng.uniform(side / 40 + 1, side / 6 + 2);
    cv::rectangle(out, cv::Rect(p, cv::Size(extent, rng.uniform(side / 40 + 1, side / 6 + 2))), Colour(rng),
                  rng.uniform(0, 2) ? cv::FILLED : std::max(1, side / 200), cv::LINE_AA);
    cv::circle(out, point(), rng.uniform(side / 60 + 1, side / 10 + 2), Colour(rng), cv::FILLED, cv::LINE_AA);
    cv::line(out, point(), point(), Colour(rng), std::max(1, side / 150), cv::LINE_AA);
  }
  static const char* const kWords[] = {"ORVELLA", "poster", "42", "Sunday", "tour", "XR", "city", "map"};
  for (int i = 0; i < 12; ++i)
    cv::putText(out, kWords[rng.uniform(0, 8)], point(), rng.uniform(0, 8), side / 300.0 + rng.uniform(0.0, 1.5),
                Colour(rng), std::max(1, side / 250), cv::LINE_AA);
  return out;
}

cv::Mat PlainPicture(cv::Size size, std::uint64_t seed) {
  cv::RNG rng(seed);
  return Gradient(size, rng);
}

}  // namespace orvella::dataset
