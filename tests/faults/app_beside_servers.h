#pragma once
// The app's own scenes beside the real content server and a misbehaving one,
// both on 127.0.0.1, with a low-speed limit short enough for a stalled
// transfer to end within about a second.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "app/config.h"
#include "app/scenes.h"
#include "platform/ar/tracking_engine.h"
#include "tests/faults/faulty_server.h"
#include "tests/support/content_server_host.h"

namespace orvella::testing {

// How a fault meets a transfer: by itself, or by what the test does once the
// misbehaving server stalls half-way.
enum class Trigger { ByItself, ServerStops, NetworkGoes };

struct TransferFault {
  const char* label;
  Fault fault;
  Trigger trigger;
  bool missingOnContentServer;  // a 404 from the real content server instead
};

inline const TransferFault kTransferFaults[] = {
    {"server stops during the transfer", Fault::StallsHalf, Trigger::ServerStops, false},
    {"body cut short", Fault::CutShort, Trigger::ByItself, false},
    {"HTTP 500", Fault::Status500, Trigger::ByItself, false},
    {"HTTP 404", Fault::None, Trigger::ByItself, true},
    {"slower than the low-speed limit", Fault::StallsHalf, Trigger::ByItself, false},
    {"network goes offline mid-transfer", Fault::StallsHalf, Trigger::NetworkGoes, false},
};

class AppBesideServers {
 public:
  AppBesideServers() : env_(ShortLowSpeedLimit()), faulty_(env_.certificate().certFile, env_.certificate().keyFile) {
    config_.baseUrl = env_.server().baseUrl();
    world().SetService<AppConfig>(&config_);
    world().SetService<TrackingEngine>(&engine_);
    RegisterScenes(world());
  }
  ~AppBesideServers() { world().UnloadScene(); }  // before the engine the scene's components use

  World& world() { return env_.world(); }
  TestHost& host() { return env_.host(); }
  ContentServerHost& env() { return env_; }
  FaultyServer& faulty() { return faulty_; }
  TrackingEngine& engine() { return engine_; }
  SimulatedTracking& camera() { return env_.host().tracking(); }
  AppConfig& config() { return config_; }

  void GoOffline() { host().device().SetReachability(Reachability::None); }
  void GoOnline() { host().device().SetReachability(Reachability::LocalNetwork); }

  // Puts `bytes` at `path` on the server whose fault this is and returns its
  // address; a 404 comes from the content server, which has no such file yet.
  std::string Arrange(const TransferFault& f, const std::string& path, const std::string& bytes) {
    if (f.missingOnContentServer) return env_.Url(path);
    faulty_.Serve(path, bytes);
    faulty_.SetFault(f.fault);
    return faulty_.Url(path);
  }
  // Once the transfer stalls half-way, stops the server or the network.
  void Strike(const TransferFault& f) {
    if (f.trigger == Trigger::ByItself) return;
    ASSERT_TRUE(host().RunUntil([this] { return faulty_.Stalling(); }));
    if (f.trigger == Trigger::ServerStops) faulty_.Stop();
    if (f.trigger == Trigger::NetworkGoes) GoOffline();
  }
  // Everything well again: network, server, and the file in its place.
  void Mend(const TransferFault& f, const std::string& path, const std::string& bytes) {
    GoOnline();
    faulty_.Start();
    faulty_.SetFault(Fault::None);
    if (f.missingOnContentServer) env_.Serve(path, bytes);
  }

  // Every file under `folder`, relative to it, but the preferences.
  std::vector<std::string> FilesUnder(const std::filesystem::path& folder) const {
    std::vector<std::string> files;
    if (!std::filesystem::exists(folder)) return files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
      if (!entry.is_directory() && entry.path().filename() != "preferences.json")
        files.push_back(std::filesystem::relative(entry.path(), folder).string());
    return files;
  }

 private:
  static HttpSettings ShortLowSpeedLimit() {
    HttpSettings settings;
    settings.lowSpeedTimeSeconds = 1;
    return settings;
  }

  ContentServerHost env_;
  FaultyServer faulty_;
  AppConfig config_;
  TrackingEngine engine_{env_.world(), env_.host().tracking()};
};

inline std::string FaultName(const ::testing::TestParamInfo<TransferFault>& info) {
  std::string name;
  for (const char* c = info.param.label; *c; ++c)
    if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
  return name;
}

}  // namespace orvella::testing
