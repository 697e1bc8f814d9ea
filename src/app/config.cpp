#include "app/config.h"

#include <cstdlib>
#include <regex>
#include <toml++/toml.h>

namespace orvella {
namespace {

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
constexpr Setting kAll[] = {kBaseUrl, kStatsKey, kPushAppId, kPushKey, kCaFile, kDataDir, kSilentDownloadUrl};

std::string Name(const Setting& s) { return std::string(s.key) + " (" + s.variable + ")"; }

[[noreturn]] void Refuse(const std::string& why) { throw ConfigError("configuration: " + why); }

bool IsBaseUrl(const std::string& text) {
  static const std::regex form(R"(^https?://([A-Za-z0-9-]+(\.[A-Za-z0-9-]+)*|\[[0-9A-Fa-f:.]+\])(:([0-9]{1,5}))?$)");
  std::smatch match;
  if (!std::regex_match(text, match, form)) return false;
  return !match[4].matched || (std::stoi(match[4].str()) >= 1 && std::stoi(match[4].str()) <= 65535);
}

bool IsLowerCaseUuid(const std::string& text) {
  static const std::regex form("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$");
  return std::regex_match(text, form);
}

bool IsBase64Of48(const std::string& text) {
  static const std::regex form("^[A-Za-z0-9+/]{46}([A-Za-z0-9+/]{2}|[A-Za-z0-9+/]=|==)$");
  return std::regex_match(text, form);
}

toml::table ReadFile(const std::string& path) {
  toml::table file;
  try {
    file = toml::parse_file(path);
  } catch (const toml::parse_error& e) {
    // The parser's own description can quote the text around the fault, which
    // may be a key: give the place only.
    const auto& where = e.source().begin;
    if (where.line == 0) Refuse("cannot read the file " + path);
    Refuse("the file " + path + " is not valid TOML (line " + std::to_string(where.line) + ", column " +
           std::to_string(where.column) + ")");
  }
  for (const auto& [key, value] : file) {
    bool known = false;
    for (const Setting& s : kAll) known = known || key.str() == s.key;
    if (!known) Refuse("the file " + path + " has an unknown setting \"" + std::string(key.str()) + "\"");
  }
  return file;
}

class Sources {
 public:
  Sources(toml::table file, const EnvironmentLookup& environment) : file_(std::move(file)), environment_(environment) {}

  std::optional<std::string> Read(const Setting& s) const {
    if (auto value = environment_(s.variable); value && !value->empty()) return value;
    toml::node_view<const toml::node> node = file_[s.key];
    if (!node) return std::nullopt;
    if (!node.is_string()) Refuse(Name(s) + " must be a text in quotes");
    std::string value = **node.as_string();
    if (value.empty()) return std::nullopt;
    return value;
  }

 private:
  toml::table file_;
  const EnvironmentLookup& environment_;
};

std::optional<std::string> ReadChecked(const Sources& sources, const Setting& s, bool (*valid)(const std::string&),
                                       const char* expected) {
  auto value = sources.Read(s);
  if (value && !valid(*value)) Refuse(Name(s) + " is malformed: expected " + expected);
  return value;
}

}  // namespace

std::optional<std::string> ProcessEnvironment(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

LoadedConfig LoadConfig(const std::optional<std::string>& commandLinePath, const EnvironmentLookup& environment) {
  std::optional<std::string> path = commandLinePath;
  if (!path || path->empty()) path = environment("ORVELLA_CONFIG");
  const Sources sources(path && !path->empty() ? ReadFile(*path) : toml::table{}, environment);

  LoadedConfig loaded;
  AppConfig& config = loaded.config;

  auto baseUrl = sources.Read(kBaseUrl);
  if (!baseUrl) Refuse(Name(kBaseUrl) + " is required: the content server's address, such as https://content.example.org");
  if (!IsBaseUrl(*baseUrl))
    Refuse(Name(kBaseUrl) +
           " is malformed: expected http:// or https://, a host and an optional port, with no path and no trailing slash");
  config.baseUrl = *baseUrl;

  constexpr const char* kUuid = "a lower-case UUID (8-4-4-4-12 hexadecimal digits)";
  if (auto key = ReadChecked(sources, kStatsKey, IsLowerCaseUuid, kUuid)) config.statisticsKey = Secret(*key);
  else loaded.notices.push_back("statistics are off: " + Name(kStatsKey) + " is not set");

  auto pushAppId = ReadChecked(sources, kPushAppId, IsLowerCaseUuid, kUuid);
  auto pushKey = ReadChecked(sources, kPushKey, IsBase64Of48, "48 Base64 characters");
  if (pushAppId && pushKey) {
    config.pushAppId = *pushAppId;
    config.pushKey = Secret(*pushKey);
  } else {
    std::string missing = !pushAppId && !pushKey ? Name(kPushAppId) + " and " + Name(kPushKey) + " are"
                          : !pushAppId           ? Name(kPushAppId) + " is"
                                                 : Name(kPushKey) + " is";
    loaded.notices.push_back("push notifications are off: " + missing + " not set");
  }

  config.caFile = sources.Read(kCaFile).value_or("");
  config.dataDir = sources.Read(kDataDir).value_or("");
  config.silentDownloadUrl = sources.Read(kSilentDownloadUrl);
  return loaded;
}

}  // namespace orvella
