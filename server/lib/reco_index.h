#pragma once
#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvella::vision {
struct IndexedTarget;
}

namespace orvella::server {

// A target recognised in a frame, with its picture's corners there
// (top-left, top-right, bottom-right, bottom-left; x, y in frame pixels).
struct RecoMatch {
  std::string name, uniqueId, metadata, imageFile;
  double width = 0;
  std::array<std::array<double, 2>, 4> corners{};
};

// The content folder's target index (targets/targets.index, written by
// orvella-pack targets build) with its descriptors in one nearest-neighbour
// index. Safe to use from the server's workers at once: recognitions take
// turns on the one index.
class RecoIndex {
 public:
  explicit RecoIndex(std::vector<vision::IndexedTarget> targets);
  ~RecoIndex();
  RecoIndex(const RecoIndex&) = delete;
  RecoIndex& operator=(const RecoIndex&) = delete;

  // The index of the content folder at root; nullptr when it has none.
  // Throws std::runtime_error naming the file when it cannot be read or is
  // damaged, or names a picture that is not in its folder.
  static std::unique_ptr<RecoIndex> Load(const std::filesystem::path& root);

  // The target seen in a grey frame of width x height pixels (row by row,
  // one byte each), or nullopt.
  std::optional<RecoMatch> Recognise(const unsigned char* grey, int width, int height) const;

  std::size_t size() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace orvella::server
