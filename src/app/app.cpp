#include "app/app.h"

#include <cstdlib>

#include "app/scenes.h"
#include "services/web_services_manager.h"

namespace orvella {

App::App(AppConfig config, Backends backends) : config_(std::move(config)) {
  std::filesystem::path data = config_.dataDir.empty() ? DefaultDataFolder() : std::filesystem::path(config_.dataDir);
  world_ = std::make_unique<World>(std::move(backends.clock), data, std::move(backends.device));
  HttpSettings http;
  http.caFile = config_.caFile;
  http_ = std::make_unique<HttpClient>(http, world_->journal(), world_->device());
  world_->SetService<HttpClient>(http_.get());
  world_->SetService<AppConfig>(&config_);
  pages_ = std::move(backends.pages);
  world_->SetService<PageHost>(pages_.get());
  video_ = std::move(backends.video);
  world_->SetService<VideoBackend>(video_.get());
  audio_ = std::move(backends.audio);
  world_->SetService<AudioBackend>(audio_.get());
  trackingBackend_ = std::move(backends.tracking);
  world_->SetService<TrackingBackend>(trackingBackend_.get());
  tracking_ = std::make_unique<TrackingEngine>(*world_, *trackingBackend_);
  world_->SetService<TrackingEngine>(tracking_.get());
  world_->ClassState<WebServicesManager::Shared>() =
      WebServicesManager::Shared::Configure(config_.baseUrl, config_.statisticsKey);
  world_->AddFrameHook(FramePhase::Events, [this] { http_->DeliverCompleted(); });
  RegisterScenes(*world_);
}

App::~App() {
  // Components hold web requests that cancel through the client: end them first.
  world_->UnloadScene();
  http_.reset();
  tracking_.reset();
  world_.reset();
}

void App::Start(const std::string& scene) {
  if (!config_.silentDownloadUrl)
    world_->log().Write("silent download is off: silent_download_url (ORVELLA_SILENT_DOWNLOAD_URL) is not set");
  world_->LoadSceneNow(scene);
}

std::filesystem::path DefaultDataFolder() {
  if (const char* home = std::getenv("HOME")) return std::filesystem::path(home) / ".local/share/orvella";
  return std::filesystem::temp_directory_path() / "orvella";
}

}  // namespace orvella
