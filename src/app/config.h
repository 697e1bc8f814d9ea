#pragma once
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/net/secret.h"

namespace orvella {

// What the app needs to know at start that no scene and no downloaded
// document tells it. None of it has a built-in value.
//
// Read from a TOML file of text values, each overridden by an environment
// variable when that is set and not empty:
//
//   base_url    = "https://content.example.org"  ORVELLA_BASE_URL  required; https://, host, optional port
//   stats_key   = "<lower-case UUID>"            ORVELLA_STATS_KEY    absent: statistics are off
//   push_app_id = "<lower-case UUID>"            ORVELLA_PUSH_APP_ID  push is off unless both
//   push_key    = "<48 Base64 characters>"       ORVELLA_PUSH_KEY     push values are set
//   ca_file     = "/path/to/authorities.pem"     ORVELLA_CA_FILE   absent: the system's certificates
//   data_dir    = "/path/to/private/storage"     ORVELLA_DATA_DIR  absent: the app's default
//   silent_download_url = "https://.../pack.zip" ORVELLA_SILENT_DOWNLOAD_URL  absent: no silent download
//   reco_key    = "<lower-case UUID>"            ORVELLA_RECO_KEY  absent: the server recognises nothing
//   tracking    = "simulated" or "opencv"        ORVELLA_TRACKING  absent: simulated
//   camera      = "/dev/video0", a video or a picture folder  ORVELLA_CAMERA  absent: the first device
//
// The file's path comes from the command line, else from ORVELLA_CONFIG;
// without either, only the environment is read. An empty value counts as
// absent; any other key in the file is refused. The base URL must be https:
// the statistics and push keys go to it. A value longer than 4096 characters
// and a file longer than 64 KiB are refused before anything else is read.
struct AppConfig {
  std::string baseUrl;
  std::optional<Secret> statisticsKey;
  std::optional<std::string> pushAppId;  // set only together with pushKey
  std::optional<Secret> pushKey;
  std::string caFile;
  std::string dataDir;
  std::optional<std::string> silentDownloadUrl;  // the archive "Main" fetches silently
  // Image recognition and tracking: the content server's recognition key,
  // which camera and tracker the programs run on, and the real camera's source.
  std::optional<Secret> recognitionKey;
  enum class Tracking { Simulated, OpenCv } tracking = Tracking::Simulated;
  std::string camera;

  bool statisticsOn() const { return statisticsKey.has_value(); }
  bool pushOn() const { return pushAppId.has_value() && pushKey.has_value(); }
  bool recognitionOn() const { return recognitionKey.has_value(); }
};

struct LoadedConfig {
  AppConfig config;
  // One line per service turned off for want of a value, for the app to log
  // at start. They name settings, never their values.
  std::vector<std::string> notices;
};

// A missing or malformed value, or an unreadable file. The message names the
// setting and never holds a value (of a refused base URL, only its scheme).
class ConfigError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Looks up an environment variable; nullopt when it is not set.
using EnvironmentLookup = std::function<std::optional<std::string>(const std::string& name)>;
std::optional<std::string> ProcessEnvironment(const std::string& name);

LoadedConfig LoadConfig(const std::optional<std::string>& commandLinePath,
                        const EnvironmentLookup& environment = ProcessEnvironment);

}  // namespace orvella
