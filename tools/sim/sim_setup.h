#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/config.h"
#include "tools/sim/script_configuration.h"
#include "server/lib/content_server.h"

namespace orvella {

// The world around a scenario run: an in-process content server on
// 127.0.0.1 and the configuration that points the app at it.
struct SimSetup {
  std::unique_ptr<server::ContentServer> server;
  std::filesystem::path workFolder;  // removed with the setup
  std::optional<std::string> givenConfig;

  SimSetup() = default;
  SimSetup(SimSetup&&) = default;
  SimSetup& operator=(SimSetup&&) = default;
  ~SimSetup();

  // The given configuration, or one written for the started server with fresh
  // test keys, a fresh private storage folder and what the script asks for.
  // Throws std::runtime_error when the script asks for a setting and a
  // configuration was given: the runner does not rewrite the user's file.
  LoadedConfig LoadAppConfig(const ScriptConfiguration& fromScript);
  std::string statisticsKey;
  std::string pushAppId;
  std::string pushKey;
  std::string recoKey;
  // A real camera for the written configuration (tracking "opencv"): a
  // device, a video file or a picture folder. Refused with a given one.
  std::optional<std::string> cameraSource;
};

SimSetup MakeSimSetup(const std::filesystem::path& content, const std::optional<std::string>& configFile);

// Fresh random keys in the shapes the configuration checks.
std::string RandomUuid();
std::string RandomBase64Key();

}  // namespace orvella
