#pragma once
#include <array>
#include <optional>
#include <string>

#include "platform/ar/search_result.h"

namespace orvella {

// One image the content server recognised in a query frame.
struct RecognisedImage {
  SearchResult result;
  // Frame pixels, top-left, top-right, bottom-right, bottom-left: x, y each.
  std::array<float, 8> corners{};
  std::string imageUrl;  // the reference picture
  double width = 0;      // printed width in metres
};

// What a query's answer said.
struct QueryReply {
  bool understood = false;  // false: not the reply a recognition query gets
  std::optional<RecognisedImage> image;  // none: no image in the frame
};

// Reads the JSON body of a 200 answer to "POST /reco/query":
// {"result": null} or {"result": {"name", "uniqueId", "metadata", "corners",
// "imageUrl", "width"}}. Anything else, or a result missing a name or four
// finite corners, is not understood. Never throws.
QueryReply ReadQueryReply(const std::string& body);

}  // namespace orvella
