#include "tools/desktop/desktop_session.h"

#include <cctype>
#include <stdexcept>

#include "platform/render/still_camera_feed.h"
#include "tools/sim/ffmpeg_media.h"
#include "tools/sim/opencv_camera.h"
#include "tools/sim/scenario_runner.h"

namespace orvella {
namespace {

bool IsPictureFile(const std::filesystem::path& file) {
  std::string extension = file.extension().string();
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension == ".png" || extension == ".jpg" || extension == ".jpeg" || extension == ".bmp";
}

}  // namespace

DesktopSession::DesktopSession(const DesktopOptions& options) : options_(options) {
  if (options.script) script_ = ReadScript(*options.script);
  if (options.config) {
    loaded_ = LoadConfig(options.config);
  } else {
    setup_ = MakeSimSetup(options.content, std::nullopt);
    setup_->server->Start();
    loaded_ = setup_->LoadAppConfig(ConfigurationOf(script_));
  }
  if (options.camera) {
    loaded_.config.tracking = AppConfig::Tracking::OpenCv;
    // A still picture is the simulated camera's; the tracker reads it from there.
    loaded_.config.camera = IsPictureFile(*options.camera) ? "" : options.camera->string();
  }
  if (options.journal) {
    journalFile_.open(*options.journal);
    if (!journalFile_) throw std::runtime_error("cannot write " + options.journal->string());
  }
}

DesktopSession::~DesktopSession() { End(); }  // before the server it talks to and the backends it left idle

App& DesktopSession::Launch(const std::function<void(Backends&)>& real) {
  Backends backends;
  SimulatedBackends simulated = FillSimulated(backends);
  simulated.device.SetScreenSize({options_.screenWidth, options_.screenHeight});
  simulated_.emplace(simulated);
  if (options_.camera && loaded_.config.camera.empty()) simulated.camera.Show(ReadPictureFile(*options_.camera));
  // A real camera's frames already show the printed targets; a camera video
  // loops, as a person watching the window expects.
  if (loaded_.config.tracking == AppConfig::Tracking::OpenCv)
    camera_ = std::make_unique<OpenCvCamera>(loaded_.config, backends, true);
  else
    simulated.camera.SetTargetFolder(options_.content / "media" / "targets");
  media_ = std::make_unique<FfmpegMedia>(backends);
  real(backends);  // the simulated parts it replaces go here, before the app holds any
  media_->PlaySoundThrough(*backends.audio);  // a video's sound plays where the program's sounds do
  app_ = std::make_unique<App>(loaded_.config, std::move(backends));
  if (camera_) camera_->Attach(*app_);
  Journal& journal = app_->world().journal();
  // A script's expectations look back over its whole journal, and a script ends.
  if (!options_.script) journal.KeepLast(kJournalEntriesKept);
  if (journalFile_.is_open())
    journal.SetListener([this](const Journal::Entry& entry) { journalFile_ << TranscriptLine(entry) << "\n"; });
  for (const auto& notice : loaded_.notices) app_->world().log().Write(notice);
  if (!options_.script) app_->Start(options_.startScene);
  return *app_;
}

}  // namespace orvella
