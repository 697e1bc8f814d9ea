#pragma once
#include <memory>
#include <string>

#include "app/backends.h"
#include "app/config.h"
#include "platform/engine/world.h"
#include "platform/ar/tracking_engine.h"
#include "platform/media/frame_source.h"
#include "platform/net/http_client.h"
#include "platform/render/screen.h"

namespace orvella {

// The whole app: one world with every platform service the components look
// up, the scenes registered, and the class-wide state set from configuration.
class App {
 public:
  App(AppConfig config, Backends backends);
  App(const App&) = delete;
  App& operator=(const App&) = delete;
  ~App();

  World& world() { return *world_; }
  HttpClient& http() { return *http_; }
  TrackingEngine& tracking() { return *tracking_; }
  Screen& screen() { return *screen_; }
  const AppConfig& config() const { return config_; }

  // Loads the first scene ("Home" on a phone). Logs, once, that the silent
  // download is off when the configuration names no archive.
  void Start(const std::string& scene);

 private:
  AppConfig config_;
  std::unique_ptr<World> world_;
  std::unique_ptr<HttpClient> http_;
  // The backends the world does not own itself (its clock and device it does).
  Backends backends_;
  std::unique_ptr<TrackingEngine> tracking_;
  std::unique_ptr<Screen> screen_;
  std::unique_ptr<FrameSource> frames_;  // photos and recordings take the screen's frames
};

// The private storage folder the app uses when the configuration names none.
std::filesystem::path DefaultDataFolder();

}  // namespace orvella
