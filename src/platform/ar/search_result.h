#pragma once
#include <optional>
#include <string>

namespace orvella {

// One image recognised by the cloud database.
struct SearchResult {
  std::string targetName;
  std::string uniqueTargetId;
  std::optional<std::string> metadata;  // absent when the database keeps none for the image
};

}  // namespace orvella
