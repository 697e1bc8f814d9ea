/*
 * Turns the bytes of a camera frame into a status and a JSON text. The checks run from cheap to
 * costly: signature, length, the size in the header, and then decoding and recognition. Each
 * failure ends in its own RecoAnswer, and targetId is filled in only when a target was found. No
 * state is kept between calls.
 */
#include "server/lib/reco_query.h"

#include <stb_image.h>

#include <nlohmann/json.hpp>
#include <opencv2/imgcodecs.hpp>

#include "server/lib/content_files.h"
#include "server/lib/reco_index.h"
#include "server/lib/reco_limits.h"

namespace orvella::server {
namespace {

RecoAnswer Refuse(const std::string& message) { return {400, RecoError(message)}; }

// The length test comes first so that the three reads stay inside the body. The casts are needed
// because a signed char holding 0xff is -1 and would never equal 0xff.
bool IsJpeg(std::string_view bytes) {
  return bytes.size() > 3 && static_cast<unsigned char>(bytes[0]) == 0xff &&
         static_cast<unsigned char>(bytes[1]) == 0xd8 && static_cast<unsigned char>(bytes[2]) == 0xff;
}

std::string ResultJson(const std::optional<RecoMatch>& match, const std::string& baseUrl) {
  nlohmann::json out;
  if (!match) {
    out["result"] = nullptr;
    return out.dump();
  }
  nlohmann::json corners = nlohmann::json::array();
  for (const auto& c : match->corners) corners.push_back({c[0], c[1]});
  // nlohmann makes an object of a braced list when each item is a pair starting with a string; the
  // corners above start with numbers and so become arrays. Target "cup" with picture "cup.jpg"
  // gets an imageUrl ending in "/targets/cup/cup.jpg".
  out["result"] = {{"name", match->name},
                   {"uniqueId", match->uniqueId},
                   {"metadata", SubstituteBaseUrl(match->metadata, baseUrl)},
                   {"corners", corners},
                   {"imageUrl", baseUrl + "/targets/" + match->name + "/" + match->imageFile},
                   {"width", match->width}};
  // A bad UTF-8 byte in an author's metadata must not end the answer.
  return out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

// This dump is strict and throws on invalid UTF-8, so message must be valid UTF-8.
std::string RecoError(const std::string& message) { return nlohmann::json{{"error", message}}.dump(); }

RecoAnswer AnswerRecoQuery(const RecoIndex& index, std::string_view jpeg, const std::string& baseUrl) {
  if (!IsJpeg(jpeg)) return Refuse("not a JPEG picture");
  // Exactly 2097152 bytes still pass. The bound also keeps the cast to int below from overflowing.
  if (jpeg.size() > kRecoBodyCap) return {413, RecoError("frame over 2 MiB")};
  const auto* bytes = reinterpret_cast<const stbi_uc*>(jpeg.data());
  const int length = static_cast<int>(jpeg.size());
  int width = 0, height = 0, channels = 0;
  if (!stbi_info_from_memory(bytes, length, &width, &height, &channels)) return Refuse("not a readable JPEG picture");
  // 1920x1080 passes, 1921x1 does not.
  if (width <= 0 || height <= 0 || width > kRecoLongestSide || height > kRecoLongestSide)
    return Refuse("frame over 1920 pixels a side");
  // The header's size is checked first, so no hostile size is ever allocated.
  cv::Mat grey;
  // A decoder exception leaves grey empty, so it meets the same refusal as a decode that returns
  // nothing.
  try {
    grey = cv::imdecode(cv::Mat(1, length, CV_8UC1, const_cast<stbi_uc*>(bytes)), cv::IMREAD_GRAYSCALE);
  } catch (const cv::Exception&) {
  }
  // The decoded size is checked anew because OpenCV applies the EXIF orientation: 640x480 in the
  // header can come out as 480x640. Recognise gets a bare pointer with no row stride, so the rows
  // must lie back to back.
  if (grey.empty() || grey.cols > kRecoLongestSide || grey.rows > kRecoLongestSide || !grey.isContinuous())
    return Refuse("not a readable JPEG picture");
  try {
    const std::optional<RecoMatch> match = index.Recognise(grey.data, grey.cols, grey.rows);
    return {200, ResultJson(match, baseUrl), match ? std::optional(match->uniqueId) : std::nullopt};
  } catch (const std::exception&) {
    // OpenCV refusing a frame it was given is our fault, not the sender's.
    return {500, RecoError("recognition failed")};
  }
}

}  // namespace orvella::server
