/*
 * Turns the program's arguments and some environment variables into a ServerCommand. Environment
 * values are stored first and options applied over them, so an option beats its variable. A
 * repeated option keeps its last value, except --notify, which collects. Bad input leaves as
 * std::invalid_argument.
 */
#include "server/lib/command_line.h"

#include <charconv>
#include <stdexcept>

namespace orvella::server {
namespace {

[[noreturn]] void Bad(const std::string& message) { throw std::invalid_argument(message); }

int ParsePort(const std::string& text) {
  int port = -1;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), port);
  // The number must use up the whole text: "80x" stops at the x and is refused, as is an empty
  // text. "70000" parses but fails the range check, and a number too big for int sets ec.
  if (ec != std::errc() || end != text.data() + text.size() || port < 0 || port > 65535)
    Bad("--port needs a number from 0 to 65535, not \"" + text + "\"");
  return port;
}

std::pair<std::string, std::string> ParseNotification(const std::string& text) {
  // Splits at the first colon, so the text may hold more of them: "tv:at 10:30" gives "tv" and "at
  // 10:30". Both ":hi" and "tv:" are refused, so neither half is ever empty.
  const auto colon = text.find(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 == text.size())
    Bad("--notify needs DEVICE:TEXT");
  return {text.substr(0, colon), text.substr(colon + 1)};
}

}  // namespace

ServerCommand ParseCommandLine(const std::vector<std::string>& args, const EnvironmentLookup& environment) {
  ServerCommand command;
  ContentServerOptions& o = command.options;
  if (auto v = environment("ORVELLA_STATS_KEY")) o.statisticsKey = *v;
  if (auto v = environment("ORVELLA_RECO_KEY")) o.recoKey = *v;
  if (auto v = environment("ORVELLA_PUSH_APP_ID")) o.pushAppId = *v;
  if (auto v = environment("ORVELLA_PUSH_KEY")) o.pushKey = *v;
  if (auto v = environment("ORVELLA_ADMIN_KEY")) o.adminKey = *v;
  if (auto v = environment("ORVELLA_DB")) o.database = *v;

  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::optional<std::string> inlineValue;
    // Splits "--name=value" at the first '=', so a value may contain others: "--db=a=b" gives
    // "--db" and "a=b". The name is cut short so that the comparisons below see the bare option.
    if (const auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
      inlineValue = name.substr(eq + 1);
      name.resize(eq);
    }
    // Help does not end the loop: later arguments are still parsed and can still be refused. It
    // only lifts the need for --content.
    if (name == "--help" || name == "-h") {
      command.help = true;
      continue;
    }
    // Called only in the branch of an option that takes a value, because it may advance i past the
    // next argument. An inline value wins even when empty, so "--db=" sets an empty string and
    // consumes nothing more.
    const auto value = [&]() -> std::string {
      if (inlineValue) return *inlineValue;
      if (i + 1 >= args.size()) Bad(name + " needs a value");
      return args[++i];
    };
    if (name == "--port") o.port = ParsePort(value());
    else if (name == "--bind") o.bindAddress = value();
    else if (name == "--content") o.contentDir = value();
    else if (name == "--db") o.database = value();
    else if (name == "--public-url") o.publicUrl = value();
    else if (name == "--stats-key") o.statisticsKey = value();
    else if (name == "--reco-key") o.recoKey = value();
    else if (name == "--push-app-id") o.pushAppId = value();
    else if (name == "--push-key") o.pushKey = value();
    else if (name == "--admin-key") o.adminKey = value();
    else if (name == "--cert") o.certFile = value();
    else if (name == "--key") o.keyFile = value();
    else if (name == "--cert-dir") o.certDir = value();
    else if (name == "--notify") command.notifications.push_back(ParseNotification(value()));
    else Bad("unknown option " + name);
  }
  // Tests the stored value, so "--content=" is refused just like a missing option.
  if (!command.help && o.contentDir.empty()) Bad("--content DIR is required");
  return command;
}

// Keep this in step with the option chain above. The defaults it quotes are not set by
// ParseCommandLine, which leaves an option that is not given as ServerCommand initialises it.
std::string UsageText() {
  return "usage: orvella-content-server --content DIR [options]\n"
         "  --port N            port to listen on (default 0: a free one)\n"
         "  --bind ADDRESS      address to listen on (default 127.0.0.1)\n"
         "  --content DIR       folder to serve\n"
         "  --db FILE|URL       SQLite file or postgresql:// URL for statistics, notifications and\n"
         "                      recognition queries (or ORVELLA_DB, which keeps a password out of\n"
         "                      the process list; default: in memory)\n"
         "  --public-url URL    address clients use when a proxy is in front, for ${BASE_URL}\n"
         "                      (default: the server's own https address)\n"
         "  --stats-key KEY     statistics key (or ORVELLA_STATS_KEY)\n"
         "  --reco-key KEY      recognition key for POST /reco/query (or ORVELLA_RECO_KEY; none: recognition\n"
         "                      off); the targets come from CONTENT/targets/targets.index\n"
         "  --push-app-id ID    push application id (or ORVELLA_PUSH_APP_ID)\n"
         "  --push-key KEY      push web-service key (or ORVELLA_PUSH_KEY)\n"
         "  --admin-key KEY     key for POST /admin/notify, sent as \"Authorization: Bearer KEY\"\n"
         "                      (or ORVELLA_ADMIN_KEY; default: one made up and printed at start)\n"
         "  --cert FILE --key FILE   certificate and key to use instead of making one\n"
         "  --cert-dir DIR      where to write the made certificate (default: a temp folder)\n"
         "  --notify DEVICE:TEXT     add a notification for a device (repeatable)\n";
}

}  // namespace orvella::server
