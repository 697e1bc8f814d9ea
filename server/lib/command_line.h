#pragma once
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "server/lib/content_server.h"

namespace orvella::server {

// What the program was asked to do.
struct ServerCommand {
  bool help = false;
  ContentServerOptions options;
  std::vector<std::pair<std::string, std::string>> notifications;  // device, text
};

// Reads the environment variable of that name, nullopt when unset.
using EnvironmentLookup = std::function<std::optional<std::string>(const char* name)>;

// Parses the program's arguments (without the program name). Keys come
// from the options, else from ORVELLA_STATS_KEY, ORVELLA_RECO_KEY, ORVELLA_PUSH_APP_ID,
// ORVELLA_PUSH_KEY and ORVELLA_ADMIN_KEY. Throws std::invalid_argument with a message for a bad
// or incomplete option. The store comes from --db, else ORVELLA_DB.
ServerCommand ParseCommandLine(const std::vector<std::string>& args, const EnvironmentLookup& environment);

std::string UsageText();

}  // namespace orvella::server
