#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace orvella {

// The command line of `orvella`.
struct DesktopOptions {
  std::filesystem::path content;       // served by the embedded server when no configuration is given
  std::optional<std::string> config;   // the app's configuration: its content server instead
  std::optional<std::filesystem::path> camera;  // a picture, a video (looping), a picture folder or a device; none: a grey view
  std::optional<std::filesystem::path> sounds;  // WAV files of the app's clips, by name
  std::optional<std::filesystem::path> journal; // every journal line goes to this file
  int screenWidth = 540;
  int screenHeight = 960;
  bool headless = false;
  long frames = 0;            // headless: how many frames of 1/30 s
  long snapshotEvery = 0;     // headless: a PNG every so many frames (0: none)
  std::filesystem::path outDir;  // headless, or a script's "snapshot" files: where the PNGs go
  bool memory = false;        // resident memory on standard error at start and end
  double seconds = 0;         // window: closes by itself after so many seconds (0: never)
  std::optional<std::filesystem::path> script;  // window: plays this scenario script's device part, then closes
  std::string startScene = "Home";  // the scene the app starts in (a script starts its own)
};

// Thrown for a command line that cannot run: the text says why.
struct UsageError {
  std::string problem;
};

// Reads the arguments after the program's name; `defaultContent` is the
// demo pack. Throws UsageError.
DesktopOptions ParseDesktopOptions(const std::vector<std::string>& args, std::filesystem::path defaultContent);

inline constexpr const char* kDesktopUsage =
    "usage: orvella [--content DIR | --config FILE] [--camera SOURCE] [--sounds DIR] [--journal FILE]\n"
    "               [--screen W H] [--start Home|Main|GroundPlane|Onboarding] [--memory] [--seconds S]\n"
    "       orvella --script FILE [options above but --seconds] [SNAPSHOT_DIR]\n"
    "       orvella --headless --frames N --snapshot-every K [options above] OUT_DIR\n";

}  // namespace orvella
