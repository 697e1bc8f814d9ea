#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace orvella::server {

class RecoIndex;

struct RecoAnswer {
  int status = 200;
  std::string json;
  std::optional<std::string> targetId;  // the unique id of the target found, if one was
};

// The answer to a camera frame whose sender is already known: 200 with
// {"result": null} or {"result": {name, uniqueId, metadata (with
// ${BASE_URL} filled in), corners [[x,y] x4], imageUrl, width}}; 400
// {"error": ...} for a body that is not a JPEG or whose picture is empty
// or over kRecoLongestSide a side, told before anything is decoded.
// Never throws.
RecoAnswer AnswerRecoQuery(const RecoIndex& index, std::string_view jpeg, const std::string& baseUrl);

// {"error": message}
std::string RecoError(const std::string& message);

}  // namespace orvella::server
