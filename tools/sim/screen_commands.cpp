/*
 * Handles the commands about the picture: a screen size goes to the simulated device, a camera
 * file to the camera object, and a snapshot reads the app's current frame and writes it as a PNG.
 * The size must be set before start and a snapshot can only follow it. Problems, rendering errors
 * among them, are returned as text.
 */
#include "tools/sim/screen_commands.h"

#include <charconv>

#include "platform/render/png_file.h"
#include "platform/render/render_error.h"
#include "tools/sim/camera_file.h"

namespace orvella {

namespace {

constexpr int kLargestScreenSide = 8192;

std::optional<int> ScreenSide(const std::string& text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars skips no blanks and stops at the first foreign character, so "640px" ends early and
  // is refused, as are 0 and 8193.
  if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > kLargestScreenSide)
    return std::nullopt;
  return value;
}

std::string SetScreen(SimulatedDevice& device, const ScriptCommand& c, bool started) {
  if (started) return "screen comes before start";
  const auto width = ScreenSide(c.args[0]), height = ScreenSide(c.args[1]);
  if (!width || !height) return "screen takes a width and a height in whole pixels from 1 to 8192";
  device.SetScreenSize({*width, *height});
  return "";
}

// A snapshot's name from a script stays inside the snapshot folder.
bool StaysInside(const std::filesystem::path& relative) {
  // Judges the path by its form, without asking the disk: a/b.png passes, while /b.png and even
  // a/../b.png are refused.
  if (relative.empty() || relative.is_absolute() || relative.has_root_name()) return false;
  for (const auto& part : relative)
    if (part == "..") return false;
  return true;
}

std::string Snapshot(App& app, const ScenarioEnvironment& env, const ScriptCommand& c, bool started) {
  if (!started) return "the app has not started yet";
  if (!app.screen().draws()) return "snapshot needs a renderer that draws";
  const std::filesystem::path name = c.args[0];
  if (!StaysInside(name)) return "a snapshot is a relative path below the snapshot folder, not '" + c.args[0] + "'";
  const auto file = env.snapshotFolder / name;
  try {
    // With an error code create_directories does not throw a filesystem_error, which the handler
    // below would not catch.
    std::error_code ignored;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ignored);
    Picture frame;
    app.screen().ReadFrame(frame);
    WritePng(frame, file);
  } catch (const RenderError& e) {
    return e.what();
  }
  // A RenderError returns above, so the callback hears only of files whose writing raised none.
  if (env.onSnapshot) env.onSnapshot(file);
  return "";
}

}  // namespace

bool IsScreenCommand(const std::string& name) { return name == "screen" || name == "camera" || name == "snapshot"; }

std::string RunScreenCommand(App& app, const SimulatedBackends& simulated, CameraFile& camera,
                             const ScenarioEnvironment& environment, const ScriptCommand& command, bool started) {
  if (command.name == "screen") return SetScreen(simulated.device, command, started);
  if (command.name == "camera") return camera.Show(environment.scriptFolder / command.args[0]);
  // A name other than screen and camera lands here, so callers must ask IsScreenCommand first.
  return Snapshot(app, environment, command, started);
}

}  // namespace orvella
