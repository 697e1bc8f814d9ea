#include "tools/desktop/desktop_session.h"

#include <stdexcept>

#include "platform/render/still_camera_feed.h"
#include "tools/sim/scenario_runner.h"
#include "tools/sim/simulated_backends.h"

namespace orvella {

DesktopSession::DesktopSession(const DesktopOptions& options) : options_(options) {
  if (options.config) {
    loaded_ = LoadConfig(options.config);
  } else {
    setup_ = MakeSimSetup(options.content, std::nullopt);
    setup_->server->Start();
    loaded_ = setup_->LoadAppConfig(ScriptConfiguration{});
  }
  if (options.journal) {
    journalFile_.open(*options.journal);
    if (!journalFile_) throw std::runtime_error("cannot write " + options.journal->string());
  }
}

DesktopSession::~DesktopSession() { End(); }  // before the server it talks to

App& DesktopSession::Launch(const std::function<void(Backends&)>& real) {
  Backends backends;
  SimulatedBackends simulated = FillSimulated(backends);
  simulated.device.SetScreenSize({options_.screenWidth, options_.screenHeight});
  device_ = &simulated.device;
  simulated.camera.SetTargetFolder(options_.content / "media" / "targets");
  if (options_.camera) simulated.camera.Show(ReadPictureFile(*options_.camera));
  real(backends);  // the simulated parts it replaces go here, before the app holds any
  app_ = std::make_unique<App>(loaded_.config, std::move(backends));
  Journal& journal = app_->world().journal();
  journal.KeepLast(kJournalEntriesKept);
  if (journalFile_.is_open())
    journal.SetListener([this](const Journal::Entry& entry) { journalFile_ << TranscriptLine(entry) << "\n"; });
  for (const auto& notice : loaded_.notices) app_->world().log().Write(notice);
  app_->Start("Home");
  return *app_;
}

}  // namespace orvella
