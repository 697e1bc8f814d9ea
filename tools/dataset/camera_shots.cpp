/*
 * Reads a list of camera shots from a text file and turns a shot into the views of its single
 * frames. ReadShots splits the file into words line by line, and ParseLine sends them to the
 * background or to a new shot. HeldViews then works on one shot, sliding the picture in, holding
 * it with a slight drift and sliding it out.
 */
#include "tools/dataset/camera_shots.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace orvella::dataset {

// Takes a number over low and up to high. The whole text must be used, so "2s" fails with 1 of 2
// characters read. The range test is written as a negation so that NaN is refused too.
double ShotNumber(const std::string& text, double low, double high, const std::string& what) {
  size_t used = 0;
  double value = 0;
  try {
    value = std::stod(text, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  if (used != text.size() || !(value > low && value <= high)) {
    std::ostringstream why;
    why << what << " must be a number over " << low << ", at most " << high;
    throw std::runtime_error(why.str());
  }
  return value;
}

namespace {

Shot ParseShot(const std::vector<std::string>& words, const std::filesystem::path& folder) {
  // An away shot has an empty picture path.
  if (words[0] == "away" && words.size() == 2) return {{}, ShotNumber(words[1], 0, kLongestShot, "SECONDS")};
  if (words[0] == "show" && (words.size() == 3 || words.size() == 4)) {
    // A relative picture path starts at the shot file's folder; an absolute one replaces that
    // folder.
    Shot shot{folder / words[1], ShotNumber(words[2], 0, kLongestShot, "SECONDS")};
    if (words.size() == 4) shot.scale = ShotNumber(words[3], 0.3, 1.5, "SCALE");
    return shot;
  }
  throw std::runtime_error("a line is `away SECONDS`, `show PICTURE SECONDS [SCALE]` or `background PICTURE`");
}

// Expects at least one word; ReadShots skips empty lines before calling it.
void ParseLine(const std::vector<std::string>& words, const std::filesystem::path& folder, ShotList& list) {
  if (words[0] != "background") {
    list.shots.push_back(ParseShot(words, folder));
    return;
  }
  if (words.size() != 2) throw std::runtime_error("`background PICTURE` names one picture");
  if (!list.background.empty()) throw std::runtime_error("a second background");
  list.background = folder / words[1];
}

}  // namespace

ShotList ReadShots(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  ShotList list;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    // Without a '#', find gives npos and substr keeps the whole line. Words end at spaces, so a
    // picture's name can hold neither a space nor a '#'.
    std::istringstream words(line.substr(0, line.find('#')));
    std::vector<std::string> parts;
    for (std::string word; words >> word;) parts.push_back(word);
    if (parts.empty()) continue;
    try {
      ParseLine(parts, file.parent_path(), list);
    } catch (const std::runtime_error& e) {
      throw std::runtime_error(file.string() + ":" + std::to_string(number) + ": " + e.what());
    }
  }
  if (list.shots.empty()) throw std::runtime_error(file.string() + " holds no shot");
  return list;
}

std::vector<std::optional<View>> HeldViews(const Shot& shot, double rate, double slide, int frameWidth) {
  const View first{shot.scale, -3, 12, 0, {-12, -6}};
  const View last{shot.scale + 0.03, 2, 16, 20, {10, 6}};
  std::vector<std::optional<View>> views;
  // Fractions of a frame are dropped: 0.5 s at 25 frames a second gives 12. With 0 frames both
  // slides are left out.
  const int slideFrames = static_cast<int>(slide * rate);
  if (slideFrames > 0) {
    // From a frame's width beside the held view, ending one step short of it.
    View beside = first;
    beside.offset.x += frameWidth;
    views = Path(beside, first, slideFrames);
    // Path includes both ends, and the held part starts with this same view, so it is removed
    // here. The slide out skips its first view for the same reason. With 12 slide frames and 50
    // held steps the result is 12 + 51 + 12 = 75 views.
    views.pop_back();
  }
  const auto held = Path(first, last, static_cast<int>(shot.seconds * rate));
  views.insert(views.end(), held.begin(), held.end());
  if (slideFrames > 0) {
    View gone = last;
    gone.offset.x -= frameWidth;
    const auto out = Path(last, gone, slideFrames);
    views.insert(views.end(), out.begin() + 1, out.end());
  }
  return views;
}

}  // namespace orvella::dataset
