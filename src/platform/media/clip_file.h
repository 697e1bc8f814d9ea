#pragma once
#include <optional>
#include <string>

namespace orvella {

// What the simulated backend knows of a clip: its length and frame rate. A
// clip "NAME" may carry a text sidecar "NAME.len" holding "SECONDS [FPS]";
// without one (or with one that does not read) the defaults apply.
struct ClipInfo {
  static constexpr double kDefaultLength = 10;
  static constexpr double kDefaultFrameRate = 30;

  double length = kDefaultLength;        // seconds
  double frameRate = kDefaultFrameRate;  // frames per second
};

// The file path of an address: "file://" is dropped, anything else is a path.
std::string ClipPath(const std::string& address);

// The clip's info, or none when no file is at the path.
std::optional<ClipInfo> ReadClipInfo(const std::string& path);

}  // namespace orvella
