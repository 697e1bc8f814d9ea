/*
 * Feeds argument lists to the command line parser and compares the options that come out. The
 * environment is passed in as a lookup function, so a test supplies its own variables and the
 * process environment plays no part. The tests cover both ways of writing an option, the
 * precedence of options over variables, and port numbers that must be refused.
 */
#include "server/lib/command_line.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

namespace orvella::server {
namespace {

// The lambda keeps its own copy of the map, so the lookup stays usable after this function
// returns. A name that is not in the map gives nullopt, which differs from a variable set to an
// empty string.
EnvironmentLookup Environment(std::map<std::string, std::string> values) {
  return [values](const char* name) -> std::optional<std::string> {
    const auto found = values.find(name);
    if (found == values.end()) return std::nullopt;
    return found->second;
  };
}

TEST(CommandLine, ReadsEveryOptionInBothFormsAndSplitsNotificationsAtTheFirstColon) {
  const ServerCommand command = ParseCommandLine(
      {"--port=8443", "--bind", "0.0.0.0", "--content", "c", "--db=s.db", "--stats-key", "s", "--push-app-id", "a",
       "--push-key", "k", "--admin-key", "ad", "--cert", "c.pem", "--key", "k.pem", "--cert-dir", "d", "--notify", "dev:Ore 10:30",
       "--notify=dev2:x", "--public-url", "https://ar.example"},
      Environment({}));
  const ContentServerOptions& o = command.options;
  EXPECT_EQ(o.port, 8443);
  EXPECT_EQ(o.bindAddress, "0.0.0.0");
  EXPECT_EQ(o.contentDir, "c");
  EXPECT_EQ(o.database, "s.db");
  EXPECT_EQ(o.publicUrl, "https://ar.example");
  EXPECT_EQ(o.statisticsKey, "s");
  EXPECT_EQ(o.pushAppId, "a");
  EXPECT_EQ(o.pushKey, "k");
  EXPECT_EQ(o.adminKey, "ad");
  EXPECT_EQ(o.certFile, "c.pem");
  EXPECT_EQ(o.keyFile, "k.pem");
  EXPECT_EQ(o.certDir, "d");
  using Pair = std::pair<std::string, std::string>;
  // "dev:Ore 10:30" becomes device "dev" and text "Ore 10:30": the second colon belongs to the
  // text. The order of the command line is kept.
  EXPECT_EQ(command.notifications, (std::vector<Pair>{{"dev", "Ore 10:30"}, {"dev2", "x"}}));
}

TEST(CommandLine, KeysComeFromTheEnvironmentUnlessGivenAsOptions) {
  const auto environment = Environment(
      {{"ORVELLA_STATS_KEY", "env-s"}, {"ORVELLA_PUSH_APP_ID", "env-a"}, {"ORVELLA_PUSH_KEY", "env-k"},
       {"ORVELLA_ADMIN_KEY", "env-ad"}, {"ORVELLA_DB", "postgresql://env/db"}});
  const auto fromEnvironment = ParseCommandLine({"--content", "c"}, environment).options;
  EXPECT_EQ(fromEnvironment.statisticsKey, "env-s");
  EXPECT_EQ(fromEnvironment.pushAppId, "env-a");
  EXPECT_EQ(fromEnvironment.pushKey, "env-k");
  EXPECT_EQ(fromEnvironment.adminKey, "env-ad");
  EXPECT_EQ(fromEnvironment.database, "postgresql://env/db");
  // The push app id is left out on purpose: it must still come from the environment while its
  // neighbours are overridden, so precedence is decided option by option.
  const auto given = ParseCommandLine({"--content", "c", "--stats-key", "s", "--push-key", "k", "--admin-key", "ad", "--db", "f.db"}, environment).options;
  EXPECT_EQ(given.statisticsKey, "s");
  EXPECT_EQ(given.pushAppId, "env-a");
  EXPECT_EQ(given.pushKey, "k");
  EXPECT_EQ(given.adminKey, "ad");
  EXPECT_EQ(given.database, "f.db");
}

TEST(CommandLine, BadPortsAreRefused) {
  // Just below and just above the range 0 to 65535, then no digits, trailing text and a leading
  // blank. The last two would slip through a plain std::stoi, which skips blanks and stops at the
  // first non-digit.
  for (const char* port : {"-1", "65536", "", "12x", " 80"})
    EXPECT_THROW(ParseCommandLine({"--content", "c", "--port", port}, Environment({})), std::invalid_argument)
        << port;
}

}  // namespace
}  // namespace orvella::server
