#pragma once
#include <optional>
#include <string>

namespace orvella {

// A record of the tutorial document ("appName" attribute, "Benvenuto"
// element). No flow of the app reads that document yet.
struct TutorWorkflow {
  std::optional<std::string> AppName;
  std::optional<std::string> Benvenuto;

  bool operator==(const TutorWorkflow&) const = default;
};

}  // namespace orvella
