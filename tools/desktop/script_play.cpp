#include "tools/desktop/script_play.h"

#include "server/lib/content_server.h"
#include "tools/sim/admin_notify_request.h"

namespace orvella {

namespace {
constexpr double kScriptFps = 30;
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
  return runner.Run(session.script());
}

}  // namespace orvella
