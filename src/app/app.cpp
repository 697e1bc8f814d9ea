/*
 * Builds the app around one World and takes it down again in a fixed order. The constructor makes
 * the HTTP client, tracking engine and screen, registers them or their backends as services that
 * components look up, and sets the class-wide configuration. No scene is loaded until Start. The
 * services are registered as plain pointers, so this object must keep what they point to alive
 * while the world uses it.
 */
#include "app/app.h"

#include <cstdlib>
#include <stdexcept>

#include "app/scenes.h"
#include "app/screen_frames.h"
#include "services/push/push_configuration.h"
#include "services/web_services_manager.h"

namespace orvella {

App::App(AppConfig config, Backends backends) : config_(std::move(config)), backends_(std::move(backends)) {
  std::filesystem::path data = config_.dataDir.empty() ? DefaultDataFolder() : std::filesystem::path(config_.dataDir);
  // The clock and device move into the world here, so backends_ holds neither afterwards.
  world_ = std::make_unique<World>(std::move(backends_.clock), data, std::move(backends_.device));
  HttpSettings http;
  http.caFile = config_.caFile;
  http_ = std::make_unique<HttpClient>(http, world_->journal(), world_->device());
  world_->SetService<HttpClient>(http_.get());
  // The world keeps the address of the member, not of the constructor's argument.
  world_->SetService<AppConfig>(&config_);
  world_->SetService<PageHost>(backends_.pages.get());
  world_->SetService<VideoBackend>(backends_.video.get());
  world_->SetService<AudioBackend>(backends_.audio.get());
  world_->SetService<TrackingBackend>(backends_.tracking.get());
  tracking_ = std::make_unique<TrackingEngine>(*world_, *backends_.tracking);
  world_->SetService<TrackingEngine>(tracking_.get());
  if (!backends_.renderer || !backends_.camera) throw std::invalid_argument("the app needs a renderer and a camera feed");
  screen_ = std::make_unique<Screen>(*world_, *backends_.renderer, *backends_.camera);
  screen_->Attach();
  if (!backends_.recorder || !backends_.capture) throw std::invalid_argument("the app needs a recorder and a capture backend");
  frames_ = std::make_unique<ScreenFrames>(*screen_);
  world_->SetService<FrameSource>(frames_.get());
  world_->SetService<RecorderBackend>(backends_.recorder.get());
  world_->SetService<CaptureBackend>(backends_.capture.get());
  if (!backends_.push) throw std::invalid_argument("the app needs a push backend");
  world_->SetService<PushBackend>(backends_.push.get());
  world_->ClassState<WebServicesManager::Shared>() =
      WebServicesManager::Shared::Configure(config_.baseUrl, config_.statisticsKey);
  world_->ClassState<PushConfiguration>() =
      PushConfiguration::Configure(config_.baseUrl, config_.pushAppId, config_.pushKey);
  // Finished web requests are delivered in the frame's event phase, so callbacks run at a known
  // point of the frame.
  world_->AddFrameHook(FramePhase::Events, [this] { http_->DeliverCompleted(); });
  RegisterScenes(*world_);
}

App::~App() {
  // Components and the tracker hold web requests that cancel through the
  // client: end them first.
  world_->UnloadScene();
  // The order follows the references: the tracker goes before the client, the frames before the
  // screen they were built on, and the world last. backends_ is destroyed after this body, so the
  // registered backends outlast the world.
  tracking_.reset();
  http_.reset();
  frames_.reset();
  screen_.reset();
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
