/*
 * Prepares what a simulation run needs: a temporary work folder, the keys that app and content
 * server must share, and the server object. MakeSimSetup takes the keys from a given configuration
 * file or draws random ones, and builds the server with them. LoadAppConfig then loads that same
 * file, or writes one holding the server's address and the shared keys, so it needs the finished
 * setup. The destructor stops the server before it deletes the folder.
 */
#include "tools/sim/sim_setup.h"

#include <cstdlib>
#include <fstream>
#include <random>
#include <system_error>
#include <toml++/toml.h>

namespace orvella {

namespace {

std::filesystem::path MakeWorkFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "orvella-sim-XXXXXX").string();
  // mkdtemp replaces the six X characters in place, so pattern then holds the real folder name.
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
  return pattern;
}

std::string RandomText(std::size_t length, const std::string& alphabet) {
  std::random_device random;
  // Both bounds are included, hence the - 1; an empty alphabet would make it wrap around.
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  std::string out;
  for (std::size_t i = 0; i < length; ++i) out += alphabet[pick(random)];
  return out;
}

// The process environment must not steer a scenario that wrote its own configuration.
std::optional<std::string> NoEnvironment(const std::string&) { return std::nullopt; }

}  // namespace

std::string RandomUuid() {
  std::string hex = RandomText(32, "0123456789abcdef");
  return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) + "-" +
         hex.substr(20);
}

std::string RandomBase64Key() {
  // 48 characters are a multiple of four, so the text decodes to 36 bytes without padding.
  return RandomText(48, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/");
}

SimSetup::~SimSetup() {
  // The server is still null if making the setup failed before it was built; the folder is removed
  // even then.
  if (server) server->Stop();
  server.reset();
  if (!workFolder.empty()) {
    // With an error code remove_all reports a failure there instead of throwing out of the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(workFolder, ignored);
  }
}

SimSetup MakeSimSetup(const std::filesystem::path& content, const std::optional<std::string>& configFile) {
  SimSetup setup;
  setup.workFolder = MakeWorkFolder();
  setup.givenConfig = configFile;
  if (configFile) {
    // The server answers with the keys the given configuration holds.
    LoadedConfig given = LoadConfig(configFile);
    // A key the file does not hold leaves the setup's field as it was.
    if (given.config.statisticsKey) setup.statisticsKey = given.config.statisticsKey->Reveal();
    if (given.config.pushAppId) setup.pushAppId = *given.config.pushAppId;
    if (given.config.pushKey) setup.pushKey = given.config.pushKey->Reveal();
    if (given.config.recognitionKey) setup.recoKey = given.config.recognitionKey->Reveal();
  } else {
    setup.statisticsKey = RandomUuid();
    setup.pushAppId = RandomUuid();
    setup.pushKey = RandomBase64Key();
    setup.recoKey = RandomUuid();
  }
  server::ContentServerOptions options;
  options.contentDir = content;
  options.statisticsKey = setup.statisticsKey;
  options.pushAppId = setup.pushAppId;
  options.pushKey = setup.pushKey;
  options.recoKey = setup.recoKey;
  options.certDir = setup.workFolder / "certificate";
  setup.server = std::make_unique<server::ContentServer>(options);
  return setup;
}

LoadedConfig SimSetup::LoadAppConfig(const ScriptConfiguration& fromScript) {
  // A given file is used as it stands, so wishes that would have to be written into it are
  // refused, not silently dropped.
  if (givenConfig && fromScript.silentDownloadPath)
    throw std::runtime_error("silent-download needs the configuration the runner writes, not --config");
  if (givenConfig && cameraSource)
    throw std::runtime_error("--camera needs the configuration the runner writes, not --config");
  if (givenConfig) return LoadConfig(givenConfig);
  auto file = workFolder / "orvella.toml";
  toml::table table{{"base_url", server->baseUrl()},
                    {"stats_key", statisticsKey},
                    {"push_app_id", pushAppId},
                    {"push_key", pushKey},
                    {"ca_file", server->caFile().string()},
                    {"data_dir", (workFolder / "storage").string()},
                    {"reco_key", recoKey}};
  if (cameraSource) {
    table.insert("tracking", "opencv");
    table.insert("camera", *cameraSource);
  }
  if (fromScript.silentDownloadPath) table.insert("silent_download_url", server->baseUrl() + *fromScript.silentDownloadPath);
  std::ofstream out(file);
  out << table << "\n";
  // Closing flushes the buffer, so the check after it also catches a write that fails late, as on
  // a full disk.
  out.close();
  if (!out) throw std::runtime_error("cannot write " + file.string());
  return LoadConfig(file.string(), NoEnvironment);
}

}  // namespace orvella
