/*
 * Builds the app's configuration from an optional TOML file and the environment, where a non-empty
 * variable wins over the file. LoadConfig picks the file, reads each setting through Sources and
 * checks its form. A value that is wrong, or a missing base URL, ends in a ConfigError, while a
 * missing optional key only switches its feature off and adds a notice. Messages name the setting
 * and the form expected, and avoid repeating values that may be secret.
 */
#include "app/config.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <toml++/toml.h>

#include "app/config_value_forms.h"

namespace orvella {
namespace {

// One setting under its two names. The messages give both, so a user can find it wherever it was
// set.
struct Setting {
  const char* key;       // in the file
  const char* variable;  // in the environment
};

constexpr Setting kBaseUrl{"base_url", "ORVELLA_BASE_URL"};
constexpr Setting kStatsKey{"stats_key", "ORVELLA_STATS_KEY"};
constexpr Setting kPushAppId{"push_app_id", "ORVELLA_PUSH_APP_ID"};
constexpr Setting kPushKey{"push_key", "ORVELLA_PUSH_KEY"};
constexpr Setting kCaFile{"ca_file", "ORVELLA_CA_FILE"};
constexpr Setting kDataDir{"data_dir", "ORVELLA_DATA_DIR"};
constexpr Setting kSilentDownloadUrl{"silent_download_url", "ORVELLA_SILENT_DOWNLOAD_URL"};
constexpr Setting kRecoKey{"reco_key", "ORVELLA_RECO_KEY"};
constexpr Setting kTracking{"tracking", "ORVELLA_TRACKING"};
constexpr Setting kCamera{"camera", "ORVELLA_CAMERA"};
// Far above any sane value, and below where a long text costs anything.
constexpr std::size_t kMaxValueBytes = 4096;
constexpr std::size_t kMaxFileBytes = 64 * 1024;

// The keys a file may hold: ReadFile refuses others, so a new setting must be added here as well
// as read in LoadConfig.
constexpr Setting kAll[] = {kBaseUrl, kStatsKey, kPushAppId, kPushKey, kCaFile, kDataDir, kSilentDownloadUrl,
                            kRecoKey, kTracking, kCamera};

std::string Name(const Setting& s) { return std::string(s.key) + " (" + s.variable + ")"; }

[[noreturn]] void Refuse(const std::string& why) { throw ConfigError("configuration: " + why); }

// An unknown key is shown so that a typing slip can be found, but only so
// much of it and only printable characters: the file is not ours to echo.
std::string ShownKey(std::string_view key) {
  constexpr std::size_t kShown = 64;
  std::string shown;
  for (char c : key.substr(0, kShown)) shown += c >= ' ' && c <= '~' ? c : '?';
  return "\"" + shown + (key.size() > kShown ? "...\"" : "\"");
}

// The text of the file, refused when it cannot be read or is longer than any
// configuration can be.
std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) Refuse("cannot read the file " + path);
  // One byte more than allowed, so that a file over the limit shows: 65536 bytes pass, while a
  // read of 65537 is refused without taking in the rest.
  std::string text(kMaxFileBytes + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // A file shorter than the buffer sets the end and fail flags, which is the normal case here, so
  // only bad() means a read error.
  if (in.bad()) Refuse("cannot read the file " + path);
  text.resize(static_cast<std::size_t>(in.gcount()));
  if (text.size() > kMaxFileBytes)
    Refuse("the file " + path + " is longer than " + std::to_string(kMaxFileBytes) + " bytes");
  return text;
}

toml::table ReadFile(const std::string& path) {
  const std::string text = FileText(path);
  toml::table file;
  try {
    file = toml::parse(text, path);
  } catch (const toml::parse_error& e) {
    // The parser's own description can quote the text around the fault, which
    // may be a key: give the place only.
    const auto& where = e.source().begin;
    Refuse("the file " + path + " is not valid TOML (line " + std::to_string(where.line) + ", column " +
           std::to_string(where.column) + ")");
  }
  // Only top-level keys are compared, so a TOML table is refused by its name as an unknown
  // setting.
  for (const auto& [key, value] : file) {
    bool known = false;
    for (const Setting& s : kAll) known = known || key.str() == s.key;
    if (!known) Refuse("the file " + path + " has an unknown setting " + ShownKey(key.str()));
  }
  return file;
}

// Looks a setting up in the environment, then in the file. Holds the environment lookup by
// reference, so that must outlive it.
class Sources {
 public:
  Sources(toml::table file, const EnvironmentLookup& environment) : file_(std::move(file)), environment_(environment) {}

  std::optional<std::string> Read(const Setting& s) const { return Capped(s, Uncapped(s)); }

 private:
  std::optional<std::string> Uncapped(const Setting& s) const {
    // An empty variable counts as unset and falls through to the file. When the variable has a
    // value, the file's entry is not looked at, not even for its type.
    if (auto value = environment_(s.variable); value && !value->empty()) return value;
    toml::node_view<const toml::node> node = file_[s.key];
    if (!node) return std::nullopt;
    if (!node.is_string()) Refuse(Name(s) + " must be a text in quotes");
    std::string value = **node.as_string();
    // An empty text in the file also means unset, so callers see either nullopt or a non-empty
    // value.
    if (value.empty()) return std::nullopt;
    return value;
  }

  static std::optional<std::string> Capped(const Setting& s, std::optional<std::string> value) {
    if (value && value->size() > kMaxValueBytes)
      Refuse(Name(s) + " is longer than " + std::to_string(kMaxValueBytes) + " characters");
    return value;
  }

  toml::table file_;
  const EnvironmentLookup& environment_;
};

// What a refused base URL begins with, when that is a scheme: enough to see
// the fault without echoing the rest of the value.
std::string SchemeNote(std::string_view url) {
  const std::size_t end = url.find("://");
  if (end == std::string_view::npos || end == 0 || end > 16) return "";
  const std::string_view scheme = url.substr(0, end);
  for (char c : scheme)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' || c == '-' ||
          c == '.'))
      return "";
  return ", not \"" + std::string(scheme) + "://\"";
}

// Checks the form only of a value that is set; an unset one passes as nullopt, and the caller
// decides what that means.
std::optional<std::string> ReadChecked(const Sources& sources, const Setting& s, bool (*valid)(std::string_view),
                                       const char* expected) {
  auto value = sources.Read(s);
  if (value && !valid(*value)) Refuse(Name(s) + " is malformed: expected " + expected);
  return value;
}

}  // namespace

// Keeps a variable set to nothing apart from one that is not set; LoadConfig and Sources treat the
// two alike.
std::optional<std::string> ProcessEnvironment(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

LoadedConfig LoadConfig(const std::optional<std::string>& commandLinePath, const EnvironmentLookup& environment) {
  std::optional<std::string> path = commandLinePath;
  // The command line wins over the variable, and an empty path counts as none. With neither, the
  // table stays empty and settings come from the environment alone.
  if (!path || path->empty()) path = environment("ORVELLA_CONFIG");
  const Sources sources(path && !path->empty() ? ReadFile(*path) : toml::table{}, environment);

  LoadedConfig loaded;
  AppConfig& config = loaded.config;

  auto baseUrl = sources.Read(kBaseUrl);
  if (!baseUrl) Refuse(Name(kBaseUrl) + " is required: the content server's address, such as https://content.example.org");
  if (!baseUrl->starts_with("https://"))
    Refuse(Name(kBaseUrl) + " must begin with https://, so that no key travels in clear text" +
           SchemeNote(*baseUrl));
  if (!IsHttpsBaseUrl(*baseUrl))
    Refuse(Name(kBaseUrl) + " is malformed: expected https://, a host and an optional port, with no path and no "
                            "trailing slash");
  config.baseUrl = *baseUrl;

  constexpr const char* kUuid = "a lower-case UUID (8-4-4-4-12 hexadecimal digits)";
  if (auto key = ReadChecked(sources, kStatsKey, IsLowerCaseUuid, kUuid)) config.statisticsKey = Secret(*key);
  else loaded.notices.push_back("statistics are off: " + Name(kStatsKey) + " is not set");

  auto pushAppId = ReadChecked(sources, kPushAppId, IsLowerCaseUuid, kUuid);
  auto pushKey = ReadChecked(sources, kPushKey, IsBase64Of48, "48 Base64 characters");
  // Push needs both halves. With only one set, neither is stored and the notice names the other.
  if (pushAppId && pushKey) {
    config.pushAppId = *pushAppId;
    config.pushKey = Secret(*pushKey);
  } else {
    std::string missing = !pushAppId && !pushKey ? Name(kPushAppId) + " and " + Name(kPushKey) + " are"
                          : !pushAppId           ? Name(kPushAppId) + " is"
                                                 : Name(kPushKey) + " is";
    loaded.notices.push_back("push notifications are off: " + missing + " not set");
  }

  // An empty text stands for unset in both paths; for the data folder, App then uses
  // DefaultDataFolder.
  config.caFile = sources.Read(kCaFile).value_or("");
  config.dataDir = sources.Read(kDataDir).value_or("");
  // Stays optional, as App::Start tests whether it is set at all.
  config.silentDownloadUrl = sources.Read(kSilentDownloadUrl);

  if (auto key = ReadChecked(sources, kRecoKey, IsLowerCaseUuid, kUuid)) config.recognitionKey = Secret(*key);
  if (auto tracking = sources.Read(kTracking)) {
    // "simulated" is accepted but assigns nothing, leaving the default of AppConfig in place.
    if (*tracking == "opencv") config.tracking = AppConfig::Tracking::OpenCv;
    else if (*tracking != "simulated") Refuse(Name(kTracking) + " must be \"simulated\" or \"opencv\"");
  }
  config.camera = sources.Read(kCamera).value_or("");
  // Only a real camera asks the server: without a key it would see nothing.
  if (config.tracking == AppConfig::Tracking::OpenCv && !config.recognitionOn())
    loaded.notices.push_back("image recognition is off: " + Name(kRecoKey) + " is not set");
  return loaded;
}

}  // namespace orvella
