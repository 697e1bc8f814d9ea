/*
 * Sorts an answer's body into three cases: not understood, understood with no image, and
 * understood with one. Each JSON value's kind is checked before it is read, since a wrong kind
 * would make the library throw. A name and corners are required; other fields keep their defaults
 * when absent or of the wrong kind.
 */
#include "platform/ar/opencv/query_reply.h"

#include <cmath>

#include <nlohmann/json.hpp>

namespace orvella {

namespace {

std::optional<RecognisedImage> ReadImage(const nlohmann::json& r) {
  if (!r.is_object() || !r.contains("name") || !r["name"].is_string() || r["name"].get<std::string>().empty())
    return std::nullopt;
  // A missing "corners" becomes null here, which the array check then turns away.
  const nlohmann::json& corners = r.value("corners", nlohmann::json());
  if (!corners.is_array() || corners.size() != 4) return std::nullopt;
  RecognisedImage image;
  for (size_t i = 0; i < 4; ++i) {
    const nlohmann::json& c = corners[i];
    if (!c.is_array() || c.size() != 2 || !c[0].is_number() || !c[1].is_number()) return std::nullopt;
    for (size_t k = 0; k < 2; ++k) {
      const double v = c[k].get<double>();
      if (!std::isfinite(v)) return std::nullopt;
      // Flattened as x, y per corner: the y of corner 2 lands at index 5.
      image.corners[2 * i + k] = static_cast<float>(v);
    }
  }
  image.result.targetName = r["name"].get<std::string>();
  if (r.contains("uniqueId") && r["uniqueId"].is_string()) image.result.uniqueTargetId = r["uniqueId"].get<std::string>();
  if (r.contains("metadata") && r["metadata"].is_string()) image.result.metadata = r["metadata"].get<std::string>();
  if (r.contains("imageUrl") && r["imageUrl"].is_string()) image.imageUrl = r["imageUrl"].get<std::string>();
  if (r.contains("width") && r["width"].is_number()) image.width = r["width"].get<double>();
  return image;
}

}  // namespace

QueryReply ReadQueryReply(const std::string& body) {
  // With exceptions off, broken JSON gives a discarded value, which is not an object and so fails
  // the next check.
  const nlohmann::json reply = nlohmann::json::parse(body, nullptr, false);
  if (!reply.is_object() || !reply.contains("result")) return {};
  const nlohmann::json& r = reply["result"];
  if (r.is_null()) return {true, std::nullopt};
  std::optional<RecognisedImage> image = ReadImage(r);
  if (!image) return {};
  return {true, std::move(image)};
}

}  // namespace orvella
