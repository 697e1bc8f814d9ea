// Camera frames as the recognition query takes them, against a small index
// of two posters. Beyond not crashing: the answer is a refusal or a result,
// and always JSON.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <opencv2/core/utility.hpp>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "platform/ar/vision/picture_alignment.h"
#include "platform/ar/vision/target_index.h"
#include "server/lib/reco_index.h"
#include "server/lib/reco_query.h"
#include "tools/dataset/made_picture.h"

namespace {

using orvella::fuzz::InvariantBroken;

const orvella::server::RecoIndex& Index() {
  // Built on the first call and shared by later inputs, so feature detection on the posters is
  // paid for once. The object is never deleted, so its destructor does not run at exit.
  static const orvella::server::RecoIndex* index = [] {
    cv::setNumThreads(1);
    std::vector<orvella::vision::IndexedTarget> targets(2);
    for (int i = 0; i < 2; ++i) {
      targets[i].name = "poster" + std::to_string(i);
      targets[i].uniqueId = "id" + std::to_string(i);
      targets[i].imageFile = "image.png";
      targets[i].width = 0.2;
      // The last argument is 70 for poster0 and 71 for poster1, while the size stays the same.
      const cv::Mat poster = orvella::dataset::MadePicture({240, 180}, 70 + i);
      targets[i].features = orvella::vision::DetectReferenceFeatures(poster);
      targets[i].picture = orvella::vision::AlignmentPicture(poster);
    }
    return new orvella::server::RecoIndex(std::move(targets));
  }();
  return *index;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view body = orvella::fuzz::AsText(data, size);
  const auto answer = orvella::server::AnswerRecoQuery(Index(), body, "https://127.0.0.1:1");
  if (answer.status != 200 && answer.status != 400 && answer.status != 413)
    InvariantBroken("a frame was answered " + std::to_string(answer.status));
  // The false turns parse exceptions off: malformed text comes back as a discarded value, which
  // the next check reports together with the answer itself.
  const auto json = nlohmann::json::parse(answer.json, nullptr, false);
  if (json.is_discarded()) InvariantBroken("an answer is not JSON: " + answer.json);
  // A 200 must carry "result", a 400 or 413 must carry "error". contains is false for anything but
  // an object, so a bare array or number fails here too.
  if (answer.status == 200 ? !json.contains("result") : !json.contains("error"))
    InvariantBroken("an answer lacks its member: " + answer.json);
  return 0;
}
