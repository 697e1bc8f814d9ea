/*
 * Finds which known target a grey frame shows and where its corners lie. Load reads and checks the
 * index, then the constructor splits it: features and pictures go to the matcher, names and
 * metadata stay in State. Recognise detects the frame's features, lets the matcher find and
 * sharpen a sighting, and uses the sighting's reference to look up the target.
 */
#include "server/lib/reco_index.h"

#include <fstream>
#include <iterator>
#include <mutex>
#include <stdexcept>

#include "platform/ar/vision/target_index.h"
#include "platform/ar/vision/target_matcher.h"

namespace orvella::server {

struct RecoIndex::State {
  std::vector<vision::IndexedTarget> targets;  // their features and pictures moved into matcher
  std::unique_ptr<vision::TargetMatcher> matcher;
  // Guards the matcher's Find, the one step of a recognition that is done in turns.
  mutable std::mutex turn;
};

RecoIndex::RecoIndex(std::vector<vision::IndexedTarget> targets) : state_(std::make_unique<State>()) {
  std::vector<vision::FeatureSet> features;
  std::vector<cv::Mat> pictures;
  // Position i stands for the same target in features, pictures and targets. Recognise depends on
  // this, so nothing may be skipped or reordered in one list alone.
  for (auto& t : targets) {
    features.push_back(std::move(t.features));
    pictures.push_back(std::move(t.picture));
  }
  state_->targets = std::move(targets);
  state_->matcher = std::make_unique<vision::TargetMatcher>(std::move(features), std::move(pictures));
}

// Defined here because unique_ptr needs the complete State to delete it, and the header only
// declares it.
RecoIndex::~RecoIndex() = default;

std::unique_ptr<RecoIndex> RecoIndex::Load(const std::filesystem::path& root) {
  const auto file = root / vision::kTargetIndexFile;
  std::error_code ec;
  // Given ec, exists returns false on a failed lookup instead of throwing.
  if (!std::filesystem::exists(file, ec)) return nullptr;
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read the target index " + file.string());
  std::vector<vision::IndexedTarget> targets;
  try {
    targets = vision::ReadTargetIndex(std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
  } catch (const vision::TargetIndexError& e) {
    // Rethrown as the std::runtime_error that callers expect, with the file's name added.
    throw std::runtime_error("target index " + file.string() + ": " + e.what());
  }
  // Each result sends the picture's address: it must be there to fetch.
  for (const auto& t : targets)
    if (!std::filesystem::is_regular_file(root / "targets" / t.name / t.imageFile, ec))
      throw std::runtime_error("target index " + file.string() + ": targets/" + t.name + "/" + t.imageFile +
                               " is missing (orvella-pack targets build)");
  return std::make_unique<RecoIndex>(std::move(targets));
}

std::optional<RecoMatch> RecoIndex::Recognise(const unsigned char* grey, int width, int height) const {
  // Wraps the caller's bytes without copying them, so they must stay valid until the return. The
  // const_cast is there because cv::Mat takes no const pointer.
  const cv::Mat frame(height, width, CV_8UC1, const_cast<unsigned char*>(grey));
  const vision::FeatureSet features = vision::DetectFeatures(frame, vision::kQueryFeatures);
  std::optional<vision::Sighting> seen;
  {
    // Detection is done before the lock and Sharpen after it, so a frame holds up other workers
    // only for the search itself.
    std::lock_guard lock(state_->turn);
    seen = state_->matcher->Find(features);
  }
  // The order matters: *seen may be used only once a sighting exists. One that Sharpen rejects
  // counts as no target.
  if (!seen || !state_->matcher->Sharpen(*seen, frame)) return std::nullopt;
  const auto& t = state_->targets[seen->reference];
  RecoMatch match{t.name, t.uniqueId, t.metadata, t.imageFile, t.width, {}};
  for (int i = 0; i < 4; ++i) match.corners[i] = {seen->corners[i].x, seen->corners[i].y};
  return match;
}

std::size_t RecoIndex::size() const { return state_->targets.size(); }

}  // namespace orvella::server
