/*
 * Builds, checks and queries the index of picture targets. Building reads the target folders,
 * computes features, an alignment picture and a score for each, and writes the result as one file.
 * Checking compares that file with the folders, and querying rebuilds a matcher from it without
 * going back to the folders. Faults travel as exceptions up to RunTargetsCommand, which prints
 * them and returns 1.
 */
#include "tools/pack/target_commands.h"

#include <fstream>
#include <iomanip>
#include <iterator>
#include <opencv2/imgcodecs.hpp>

#include "platform/ar/vision/picture_alignment.h"
#include "platform/ar/vision/quality_score.h"
#include "platform/ar/vision/target_matcher.h"
#include "tools/pack/target_folder.h"

namespace orvella {
namespace {

constexpr const char* kUsage =
    "usage: orvella-pack targets build CONTENT_DIR\n"
    "       orvella-pack targets check CONTENT_DIR\n"
    "       orvella-pack targets query CONTENT_DIR IMAGE\n";

// imread reports an unreadable file by an empty picture instead of throwing, so that is turned
// into an error here. The colour flag gives three channels even for a grey file.
cv::Mat ReadPicture(const std::filesystem::path& file) {
  cv::Mat picture = cv::imread(file.string(), cv::IMREAD_COLOR);
  if (picture.empty()) throw std::runtime_error(file.string() + ": cannot read as a picture");
  return picture;
}

// A damaged index is rethrown with the file's path in front, as the reader is given only the bytes
// and cannot name it.
std::vector<vision::IndexedTarget> ReadIndex(const std::filesystem::path& contentDir) {
  const auto file = contentDir / vision::kTargetIndexFile;
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error(file.string() + ": no index (orvella-pack targets build makes it)");
  try {
    return vision::ReadTargetIndex(std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
  } catch (const vision::TargetIndexError& e) {
    throw std::runtime_error(file.string() + ": " + e.what());
  }
}

void PrintScore(const vision::IndexedTarget& t, std::ostream& out) {
  out << t.name << ": quality " << t.quality;
  // The bound itself is not marked: a target scoring exactly kHardToRecognise prints without the
  // remark.
  if (t.quality < vision::kHardToRecognise) out << " (hard to recognise)";
  out << "\n";
}

int Build(const std::filesystem::path& contentDir, std::ostream& out) {
  // Everything is computed before a file is opened, so a bad folder or picture leaves the old
  // index in place.
  const auto targets = BuildTargetIndex(contentDir);
  const auto file = contentDir / vision::kTargetIndexFile;
  // The suffix is added to the full name, which keeps the partial file in the index's own folder,
  // and so the rename below within one folder.
  const auto partial = std::filesystem::path(file).concat(".partial");
  {
    // The inner block closes the stream before the file is renamed.
    std::ofstream f(partial, std::ios::binary | std::ios::trunc);
    if (!(f << vision::WriteTargetIndex(targets)) || !f.flush())
      throw std::runtime_error(partial.string() + ": cannot write");
  }
  // A server starting meanwhile sees the old index or the new one whole.
  std::filesystem::rename(partial, file);
  for (const auto& t : targets) PrintScore(t, out);
  out << file.string() << ": " << targets.size() << " targets\n";
  return 0;
}

// The index is stale when a target was added, removed or had its texts
// changed since it was built.
int Check(const std::filesystem::path& contentDir, std::ostream& out, std::ostream& err) {
  const auto sources = ReadTargetFolders(contentDir);
  const auto indexed = ReadIndex(contentDir);
  // Entries are compared by position, which works because the index was written in the order
  // ReadTargetFolders returns. Sizes are compared first, so `i` stays within both lists. Adding
  // one folder to three gives 4 against 3, and the loop never runs.
  bool same = sources.size() == indexed.size();
  for (std::size_t i = 0; same && i < sources.size(); ++i) {
    const auto& s = sources[i];
    const auto& t = indexed[i];
    same = s.name == t.name && s.uniqueId == t.uniqueId && s.metadata == t.metadata && s.imageFile == t.imageFile &&
           s.width == t.width;
  }
  // The scores are printed for a stale index too; they come from the index, not from the folders.
  for (const auto& t : indexed) PrintScore(t, out);
  if (!same) {
    err << (contentDir / vision::kTargetIndexFile).string()
        << ": does not match the target folders any more (orvella-pack targets build)\n";
    return 1;
  }
  return 0;
}

int Query(const std::filesystem::path& contentDir, const std::filesystem::path& image, std::ostream& out) {
  auto indexed = ReadIndex(contentDir);
  const cv::Mat frame = ReadPicture(image);
  std::vector<vision::FeatureSet> features;
  std::vector<cv::Mat> pictures;
  // Features and pictures are moved out in index order, so position i in the matcher is entry i of
  // `indexed`. The names are left behind, and the lookup by `reference` below needs them.
  for (auto& t : indexed) {
    features.push_back(std::move(t.features));
    pictures.push_back(std::move(t.picture));
  }
  const vision::TargetMatcher matcher(std::move(features), std::move(pictures));
  auto seen = matcher.Find(vision::DetectFeatures(frame, vision::kQueryFeatures));
  // Sharpen runs only on a match that Find returned, and its refusal counts as no target as well.
  if (!seen || !matcher.Sharpen(*seen, frame)) {
    out << "no target\n";
    return 1;
  }
  out << indexed[seen->reference].name << "\n" << std::fixed << std::setprecision(1);
  for (const auto& c : seen->corners) out << c.x << " " << c.y << "\n";
  return 0;
}

}  // namespace

std::vector<vision::IndexedTarget> BuildTargetIndex(const std::filesystem::path& contentDir) {
  std::vector<vision::IndexedTarget> targets;
  for (auto& s : ReadTargetFolders(contentDir)) {
    vision::IndexedTarget t;
    // Read before `s.imageFile` is moved from below; features and alignment picture both come from
    // this one reading.
    const cv::Mat picture = ReadPicture(s.folder / s.imageFile);
    t.features = vision::DetectReferenceFeatures(picture);
    t.picture = vision::AlignmentPicture(picture);
    // The score is worked out from the features, so they must be set by now.
    t.quality = vision::QualityScore(t.features);
    t.name = std::move(s.name);
    t.uniqueId = std::move(s.uniqueId);
    t.metadata = std::move(s.metadata);
    t.imageFile = std::move(s.imageFile);
    t.width = s.width;
    targets.push_back(std::move(t));
  }
  return targets;
}

int RunTargetsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // The count is part of the match, so "build" with an extra argument gets the usage text instead
  // of ignoring it.
  const bool build = args.size() == 2 && args[0] == "build", check = args.size() == 2 && args[0] == "check",
             query = args.size() == 3 && args[0] == "query";
  if (!build && !check && !query) {
    err << kUsage;
    return 2;
  }
  try {
    if (build) return Build(args[1], out);
    if (check) return Check(args[1], out, err);
    return Query(args[1], args[2], out);
  } catch (const std::exception& e) {  // our faults, the file system's and OpenCV's alike
    err << e.what() << "\n";
    return 1;
  }
}

}  // namespace orvella
