#include "tools/desktop/script_play.h"

#include "server/lib/content_server.h"
#include "tools/sim/admin_notify_request.h"
#include "tools/sim/script_scaling.h"
#include "tools/sim/screen_number.h"

namespace orvella {

namespace {
constexpr double kScriptFps = 30;

// The screen a script's touches are written for: its own "screen W H", else
// the runner's phone.
ScreenSize WrittenFor(const std::vector<ScriptCommand>& script) {
  for (const ScriptCommand& c : script)
    if (c.name == "screen" && c.args.size() == 2) {
      const auto w = ScreenNumber(c.args[0]), h = ScreenNumber(c.args[1]);
      if (w && h) return {static_cast<int>(*w), static_cast<int>(*h)};
    }
  return {1080, 1920};
}

}  // namespace

std::optional<ExpectationFailure> PlayScript(DesktopWindow& window, DesktopSession& session,
                                             const std::filesystem::path& scriptFile,
                                             const std::filesystem::path& snapshots) {
  ScenarioEnvironment environment;
  environment.scriptFolder = scriptFile.parent_path();
  environment.snapshotFolder = snapshots;
  environment.stepFrame = [&window](double seconds) { window.Step(seconds); };
  if (server::ContentServer* server = session.server()) {
    environment.baseUrl = server->baseUrl();
    environment.setServerRefusing = [server](bool refusing) { server->SetRefusing(refusing); };
    environment.addNotification = [server](const std::string& device, const std::string& text) {
      return AddNotificationByAdminRequest(*server, device, text);
    };
  }
  ScenarioRunner runner(session.app(), session.simulated(), environment, kScriptFps);
  // The window is the screen: a script written for another phone's screen
  // touches the same places of this one.
  const ScreenSize shown = session.simulated().device.screenSize();
  return runner.Run(ScaledToScreen(session.script(), WrittenFor(session.script()), shown));
}

}  // namespace orvella
