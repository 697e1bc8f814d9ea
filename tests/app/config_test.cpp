/*
 * Checks LoadConfig with a map in place of the process environment and settings files written to a
 * temporary folder. A test fills env, writes a file if it needs one, then calls Load for a
 * configuration that must be accepted or Refusal for the text of the expected ConfigError.
 * Together the tests fix how file and environment combine, which values pass, which notices
 * appear, and what an error message may repeat of a refused value.
 */
#include "app/config.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "platform/engine/temp_folder.h"

namespace orvella {
namespace {

// The first eight characters also matter on their own: two tests search messages for them, to
// catch a key that is echoed only in part.
const std::string kStatsKey = "0a1b2c3d-4e5f-6789-abcd-ef0123456789";
const std::string kPushAppId = "fedcba98-7654-3210-0123-456789abcdef";
const std::string kPushKey = "QWxhZGRpbjpvcGVuIHNlc2FtZQ+/abcdefghijklmnopqrs=";  // 48 Base64 characters

class ConfigTest : public ::testing::Test {
 protected:
  // A second call with the same name overwrites the first file, so a test that needs two files at
  // once names them. The temporary stream closes at the end of its statement, so the text is on
  // disk before the path is returned.
  std::string WriteFile(const std::string& text, const std::string& name = "orvella.toml") {
    std::string path = (folder_.path() / name).string();
    std::ofstream(path) << text;
    return path;
  }

  // The lookup keeps an absent variable (nullopt) apart from one set to an empty string, so tests
  // can try both. It reads env during the call; changes made to env count from the next Load.
  LoadedConfig Load(const std::optional<std::string>& path) {
    return LoadConfig(path, [this](const std::string& name) -> std::optional<std::string> {
      auto it = env.find(name);
      if (it == env.end()) return std::nullopt;
      return it->second;
    });
  }

  // The message of the ConfigError that loading throws; fails the test when none.
  std::string Refusal(const std::optional<std::string>& path) {
    // Only ConfigError counts as a refusal. Another exception leaves this function and fails the
    // test.
    try {
      Load(path);
    } catch (const ConfigError& e) {
      return e.what();
    }
    // A fatal ASSERT cannot be used in a function that returns a value. This failure has to be
    // recorded here, because checks that some text is absent would pass on the empty string
    // returned below.
    ADD_FAILURE() << "loading was not refused";
    return "";
  }

  // Sets both services completely, so loading it gives no notices. Recognition key, tracking and
  // camera are left out and keep their defaults.
  static std::string FullFile() {
    return "base_url = \"https://content.example.org\"\n"
           "stats_key = \"" + kStatsKey + "\"\n"
           "push_app_id = \"" + kPushAppId + "\"\n"
           "push_key = \"" + kPushKey + "\"\n"
           "ca_file = \"/etc/orvella/ca.pem\"\n"
           "data_dir = \"/var/lib/orvella\"\n";
  }

  std::map<std::string, std::string> env;

 private:
  TempFolder folder_;
};

TEST_F(ConfigTest, ReadsEveryValueFromTheFile) {
  LoadedConfig loaded = Load(WriteFile(FullFile()));
  const AppConfig& c = loaded.config;
  EXPECT_EQ(c.baseUrl, "https://content.example.org");
  // ASSERT rather than EXPECT: the test must stop here if the key is missing, before the next line
  // dereferences it.
  ASSERT_TRUE(c.statisticsOn());
  EXPECT_EQ(c.statisticsKey->Reveal(), kStatsKey);
  ASSERT_TRUE(c.pushOn());
  EXPECT_EQ(*c.pushAppId, kPushAppId);
  EXPECT_EQ(c.pushKey->Reveal(), kPushKey);
  EXPECT_EQ(c.caFile, "/etc/orvella/ca.pem");
  EXPECT_EQ(c.dataDir, "/var/lib/orvella");
  EXPECT_TRUE(loaded.notices.empty());
}

TEST_F(ConfigTest, EnvironmentOverridesTheFileAndAloneIsEnough) {
  const std::string otherStats = "11111111-2222-3333-4444-555555555555";
  const std::string otherPushId = "66666666-7777-8888-9999-aaaaaaaaaaaa";
  // 48 characters, the length a push key must have; 47 and 49 are refused further down.
  const std::string otherPushKey(48, 'A');
  env = {{"ORVELLA_BASE_URL", "https://127.0.0.1:8080"}, {"ORVELLA_STATS_KEY", otherStats},
         {"ORVELLA_PUSH_APP_ID", otherPushId},          {"ORVELLA_PUSH_KEY", otherPushKey},
         {"ORVELLA_CA_FILE", "/tmp/ca.pem"},            {"ORVELLA_DATA_DIR", "/tmp/data"}};
  // The first round has a file in which every value differs from the environment's, so a setting
  // that ignored its variable would show. The second round has no file and expects the same
  // results.
  for (const std::optional<std::string>& path : {std::optional<std::string>(WriteFile(FullFile())),
                                                 std::optional<std::string>()}) {
    const AppConfig c = Load(path).config;
    EXPECT_EQ(c.baseUrl, "https://127.0.0.1:8080");
    EXPECT_EQ(c.statisticsKey->Reveal(), otherStats);
    EXPECT_EQ(*c.pushAppId, otherPushId);
    EXPECT_EQ(c.pushKey->Reveal(), otherPushKey);
    EXPECT_EQ(c.caFile, "/tmp/ca.pem");
    EXPECT_EQ(c.dataDir, "/tmp/data");
  }
}

TEST_F(ConfigTest, FileComesFromTheCommandLineElseFromTheEnvironment) {
  const std::string fromEnv = WriteFile("base_url = \"https://env.example.org\"\n", "env.toml");
  const std::string fromArgs = WriteFile("base_url = \"https://args.example.org\"\n", "args.toml");
  env["ORVELLA_CONFIG"] = fromEnv;
  // ORVELLA_CONFIG is still set here, so this shows the path argument winning; the next line shows
  // the variable used when there is no argument.
  EXPECT_EQ(Load(fromArgs).config.baseUrl, "https://args.example.org");
  EXPECT_EQ(Load(std::nullopt).config.baseUrl, "https://env.example.org");
}

TEST_F(ConfigTest, AcceptsBaseUrlsWithSchemeHostAndPort) {
  // Three labels of 63, one of 61 and three dots: 189 + 61 + 3 = 253.
  const std::string longestHost = std::string(63, 'a') + "." + std::string(63, 'b') + "." + std::string(63, 'c') +
                                  "." + std::string(61, 'd');  // 253 characters
  // Ports 1 and 65535 are the ends of the accepted range; the next test refuses 0 and 70000. The
  // accepted URL must come back unchanged.
  for (const std::string& url : std::vector<std::string>{"https://content.example.org", "https://127.0.0.1:8080", "https://localhost:65535",
                                 "https://[::1]:8443", "https://a-b.c1", "https://h:1", "https://" + longestHost}) {
    env["ORVELLA_BASE_URL"] = url;
    EXPECT_EQ(Load(std::nullopt).config.baseUrl, url);
  }
}

TEST_F(ConfigTest, RefusesAMissingOrMalformedValueNamingIt) {
  struct Case {
    std::string variable;
    std::string value;  // empty: base URL left out
    std::string named;
  };
  // The first case of each setting expects the name together with its variable, the others just
  // the name. Most cases break one rule at a time. For the push key these are 47 characters, 49
  // characters, 48 with a character outside the alphabet, and 20 + 1 + 27 = 48 with the padding
  // sign in the middle. The underscore case of the statistics key replaces the first hyphen and
  // keeps the length at 36.
  const Case cases[] = {
      {"ORVELLA_BASE_URL", "", "base_url (ORVELLA_BASE_URL) is required"},
      {"ORVELLA_BASE_URL", "https://content.example.org/", "base_url"},
      {"ORVELLA_BASE_URL", "https://content.example.org/media", "base_url"},
      {"ORVELLA_BASE_URL", "ftp://content.example.org", "base_url"},
      {"ORVELLA_BASE_URL", "https://a..b", "base_url"},
      {"ORVELLA_BASE_URL", "https://a.", "base_url"},
      {"ORVELLA_BASE_URL", "https://[::1", "base_url"},
      {"ORVELLA_BASE_URL", "https://[::1]x", "base_url"},
      {"ORVELLA_BASE_URL", "https://[]", "base_url"},
      {"ORVELLA_BASE_URL", "https://host:", "base_url"},
      {"ORVELLA_BASE_URL", "https://host:123456", "base_url"},
      {"ORVELLA_BASE_URL", "https://host:8x", "base_url"},
      {"ORVELLA_BASE_URL", "https://" + std::string(254, 'a'), "base_url"},
      {"ORVELLA_BASE_URL", "content.example.org", "base_url"},
      {"ORVELLA_BASE_URL", "https://", "base_url"},
      {"ORVELLA_BASE_URL", "https://host:0", "base_url"},
      {"ORVELLA_BASE_URL", "https://host:70000", "base_url"},
      {"ORVELLA_BASE_URL", "https://host?x=1", "base_url"},
      {"ORVELLA_BASE_URL", "https://user:pw@host", "base_url"},
      {"ORVELLA_STATS_KEY", "0A1B2C3D-4E5F-6789-ABCD-EF0123456789", "stats_key (ORVELLA_STATS_KEY)"},
      {"ORVELLA_STATS_KEY", "0a1b2c3d4e5f6789abcdef0123456789", "stats_key"},
      {"ORVELLA_STATS_KEY", " " + kStatsKey, "stats_key"},
      {"ORVELLA_STATS_KEY", kStatsKey.substr(0, 8) + "_" + kStatsKey.substr(9), "stats_key"},
      {"ORVELLA_PUSH_APP_ID", "0a1b2c3d-4e5f-6789-abcd-ef012345678", "push_app_id (ORVELLA_PUSH_APP_ID)"},
      {"ORVELLA_PUSH_APP_ID", "0a1b2c3d-4e5f-6789-abcd-ef012345678g", "push_app_id"},
      {"ORVELLA_PUSH_KEY", kPushKey.substr(1), "push_key (ORVELLA_PUSH_KEY)"},
      {"ORVELLA_PUSH_KEY", kPushKey + "A", "push_key"},
      {"ORVELLA_PUSH_KEY", std::string(47, 'A') + "-", "push_key"},
      {"ORVELLA_PUSH_KEY", std::string(20, 'A') + "=" + std::string(27, 'A'), "push_key"},
  };
  for (const Case& c : cases) {
    // Starting from a valid base URL leaves the value under test as the only cause of a refusal.
    // The base URL cases then overwrite or erase it.
    env = {{"ORVELLA_BASE_URL", "https://content.example.org"}};
    if (c.value.empty()) env.erase(c.variable);
    else env[c.variable] = c.value;
    std::string message = Refusal(std::nullopt);
    EXPECT_NE(message.find(c.named), std::string::npos) << c.value << " -> " << message;
    // Keys and ids must not appear in the message. The base URL is left out of this check because
    // its message may quote the scheme, as the next test expects.
    if (c.variable != "ORVELLA_BASE_URL") {
      EXPECT_EQ(message.find(c.value), std::string::npos) << message;
    }
  }
}

// The statistics key goes to the base URL, so a clear-text one is refused at
// start; the message shows the scheme, never the rest of the address.
TEST_F(ConfigTest, RefusesABaseUrlThatIsNotHttps) {
  // An empty string stands for the round where the address comes from the environment. In the
  // other round it comes from the file while the variable is set but empty, which shows that an
  // empty variable does not hide the file's value.
  for (const std::string file : {"", "base_url = \"http://127.0.0.1:8080\"\n"}) {
    env = {{"ORVELLA_BASE_URL", file.empty() ? "http://127.0.0.1:8080" : ""}};
    const std::string message = Refusal(file.empty() ? std::nullopt : std::optional(WriteFile(file)));
    EXPECT_NE(message.find("base_url (ORVELLA_BASE_URL) must begin with https://"), std::string::npos) << message;
    EXPECT_NE(message.find("\"http://\""), std::string::npos) << message;
    EXPECT_EQ(message.find("127.0.0.1"), std::string::npos) << message;
  }
  // The scheme is compared with case: upper-case letters are refused too, and quoted as they were
  // written.
  env = {{"ORVELLA_BASE_URL", "HTTPS://content.example.org"}};
  EXPECT_NE(Refusal(std::nullopt).find("\"HTTPS://\""), std::string::npos);
}

// Long values once overflowed the stack of a backtracking check; now every
// value is capped before it is looked at.
TEST_F(ConfigTest, RefusesOverlongValuesAndFilesWithoutEchoingThem) {
  // There are two limits, 4096 characters for a value and 65536 bytes for a file. This host makes
  // 8 + 22528 + 4 = 22540 characters, so in a file it passes the file limit and meets the value
  // limit. The one below, over a million characters, is stopped by the file limit first.
  const std::string host22k = "https://" + std::string(22 * 1024, 'a') + ".org";
  const std::string host1m = "https://" + std::string(1024 * 1024, 'a');
  struct Case {
    std::string variable;
    std::string value;
    std::string named;
  };
  const Case cases[] = {
      {"ORVELLA_BASE_URL", host22k, "base_url (ORVELLA_BASE_URL) is longer than 4096 characters"},
      {"ORVELLA_BASE_URL", host1m, "base_url (ORVELLA_BASE_URL) is longer than 4096 characters"},
      {"ORVELLA_STATS_KEY", std::string(5000, 'a'), "stats_key (ORVELLA_STATS_KEY) is longer"},
      {"ORVELLA_DATA_DIR", "/" + std::string(5000, 'd'), "data_dir (ORVELLA_DATA_DIR) is longer"},
  };
  for (const Case& c : cases) {
    env = {{"ORVELLA_BASE_URL", "https://content.example.org"}};
    env[c.variable] = c.value;
    const std::string message = Refusal(std::nullopt);
    EXPECT_NE(message.find(c.named), std::string::npos) << message.substr(0, 200);
    // With values of 5000 characters and more, a message this short cannot contain the whole
    // value.
    EXPECT_LT(message.size(), 200u);
  }
  // With the variable gone, the base URL has to come from the file.
  env.clear();
  EXPECT_NE(Refusal(WriteFile("base_url = \"" + host22k + "\"\n")).find("base_url (ORVELLA_BASE_URL) is longer"),
            std::string::npos);
  const std::string big = Refusal(WriteFile("base_url = \"" + host1m + "\"\n"));
  EXPECT_NE(big.find("is longer than 65536 bytes"), std::string::npos) << big.substr(0, 200);
  EXPECT_LT(big.size(), 300u);
}

TEST_F(ConfigTest, AnUnknownKeyIsNamedButNeverItsValue) {
  const std::string longKey(100, 'k');
  struct Case {
    std::string line;
    std::string shown;
  };
  // A table is named by its header, not by the key inside it. A name of 100 characters is cut to
  // 64 and three dots. In the last case TOML turns the escape into a control character, which the
  // message shows as a question mark.
  const Case cases[] = {
      {"[stats]\nkey = \"" + kStatsKey + "\"", "\"stats\""},
      {longKey + " = \"" + kStatsKey + "\"", "\"" + longKey.substr(0, 64) + "...\""},
      {"\"bell\\u0007\" = \"" + kStatsKey + "\"", "\"bell?\""},
  };
  for (const Case& c : cases) {
    // The base URL goes first because a line after a table header such as [stats] would belong to
    // that table.
    const std::string message = Refusal(WriteFile("base_url = \"https://content.example.org\"\n" + c.line + "\n"));
    EXPECT_NE(message.find("unknown setting " + c.shown), std::string::npos) << message;
    EXPECT_EQ(message.find(kStatsKey.substr(0, 8)), std::string::npos) << message;
  }
}

TEST_F(ConfigTest, RefusesAFileThatCannotBeUsed) {
  struct Case {
    std::string text;  // empty: no file at all
    std::string named;
  };
  // The unquoted key and the missing closing quote are syntax errors, so the line number is
  // expected. The number 42 parses but has the wrong type, so the setting is named instead.
  const Case cases[] = {
      {"", "cannot read"},
      {"base_url = \"https://content.example.org\"\nstats_key = " + kStatsKey + "\n", "line 2"},
      {"base_url = \"https://content.example.org\"\nstats_key = \"" + kStatsKey + "\n", "line 2"},
      {"base_url = \"https://content.example.org\"\nstats_key = 42\n", "stats_key (ORVELLA_STATS_KEY)"},
      {"base_url = \"https://content.example.org\"\nstat_key = \"" + kStatsKey + "\"\n", "\"stat_key\""},
  };
  for (const Case& c : cases) {
    std::string path = c.text.empty() ? "/nonexistent/orvella.toml" : WriteFile(c.text);
    std::string message = Refusal(path);
    EXPECT_NE(message.find(c.named), std::string::npos) << message;
    EXPECT_EQ(message.find(kStatsKey), std::string::npos) << message;
    // Catches a message that quotes just the beginning of the faulty line, which the check for the
    // whole key would miss.
    EXPECT_EQ(message.find(kStatsKey.substr(0, 8)), std::string::npos) << message;
  }
}

TEST_F(ConfigTest, MissingServiceValuesTurnTheServiceOffWithOneNotice) {
  struct Case {
    std::map<std::string, std::string> set;
    bool statisticsOn;
    bool pushOn;
    std::vector<std::string> notices;
  };
  const std::string statsOff = "statistics are off: stats_key (ORVELLA_STATS_KEY) is not set";
  // Push needs both its id and its key. With one of them the service stays off and its single
  // notice names the other; with neither, one notice names both. The statistics notice comes
  // first, and the comparison below depends on that order.
  const Case cases[] = {
      {{}, false, false,
       {statsOff, "push notifications are off: push_app_id (ORVELLA_PUSH_APP_ID) and push_key (ORVELLA_PUSH_KEY) are not set"}},
      {{{"ORVELLA_STATS_KEY", kStatsKey}, {"ORVELLA_PUSH_APP_ID", kPushAppId}}, true, false,
       {"push notifications are off: push_key (ORVELLA_PUSH_KEY) is not set"}},
      {{{"ORVELLA_PUSH_KEY", kPushKey}, {"ORVELLA_STATS_KEY", ""}}, false, false,
       {statsOff, "push notifications are off: push_app_id (ORVELLA_PUSH_APP_ID) is not set"}},
      {{{"ORVELLA_PUSH_KEY", kPushKey}, {"ORVELLA_PUSH_APP_ID", kPushAppId}}, false, true, {statsOff}},
  };
  for (const Case& c : cases) {
    env = c.set;
    // Set after the assignment above, which replaces the whole map.
    env["ORVELLA_BASE_URL"] = "https://content.example.org";
    LoadedConfig loaded = Load(std::nullopt);
    EXPECT_EQ(loaded.config.statisticsOn(), c.statisticsOn);
    EXPECT_EQ(loaded.config.pushOn(), c.pushOn);
    // An id without its key is dropped from the configuration, so a present id means that push is
    // on.
    EXPECT_EQ(loaded.config.pushOn(), loaded.config.pushAppId.has_value());
    EXPECT_EQ(loaded.notices, c.notices);
    for (const auto& notice : loaded.notices)
      for (const auto& secret : {kStatsKey, kPushAppId, kPushKey}) EXPECT_EQ(notice.find(secret), std::string::npos);
  }
}

// Recognition and tracking: the simulated camera unless told otherwise; a
// real one without a key is told it will recognise nothing.
TEST_F(ConfigTest, RecognitionKeyTrackingAndCameraChooseTheRealCamera) {
  const std::string recoKey = "9f8e7d6c-5b4a-4321-8fed-cba987654321";
  env["ORVELLA_BASE_URL"] = "https://content.example.org";
  const AppConfig plain = Load(std::nullopt).config;
  EXPECT_EQ(plain.tracking, AppConfig::Tracking::Simulated);
  EXPECT_FALSE(plain.recognitionOn());
  EXPECT_EQ(plain.camera, "");

  const std::string file = WriteFile("base_url = \"https://content.example.org\"\nreco_key = \"" + recoKey +
                                     "\"\ntracking = \"opencv\"\ncamera = \"/dev/video2\"\n");
  LoadedConfig real = Load(file);
  EXPECT_EQ(real.config.tracking, AppConfig::Tracking::OpenCv);
  ASSERT_TRUE(real.config.recognitionOn());
  EXPECT_EQ(real.config.recognitionKey->Reveal(), recoKey);
  EXPECT_EQ(real.config.camera, "/dev/video2");

  // Replaces the camera named in the file, while tracking and recognition key stay in the file as
  // before.
  env["ORVELLA_CAMERA"] = "/videos/poster.mp4";
  env["ORVELLA_RECO_KEY"] = "";
  EXPECT_EQ(Load(file).config.camera, "/videos/poster.mp4");

  // The new map also drops the camera and the empty key set above. Statistics and push are unset
  // too, so their notices come earlier and recognition's is the last.
  env = {{"ORVELLA_BASE_URL", "https://content.example.org"}, {"ORVELLA_TRACKING", "opencv"}};
  EXPECT_EQ(Load(std::nullopt).notices.back(), "image recognition is off: reco_key (ORVELLA_RECO_KEY) is not set");

  // Each round has one bad value beside a valid base URL; the message must name the variable and
  // leave the value out.
  for (const auto& [variable, value] : std::map<std::string, std::string>{
           {"ORVELLA_RECO_KEY", "not-a-uuid"}, {"ORVELLA_TRACKING", "webcam"}}) {
    env = {{"ORVELLA_BASE_URL", "https://content.example.org"}, {variable, value}};
    const std::string message = Refusal(std::nullopt);
    EXPECT_NE(message.find(variable), std::string::npos) << message;
    EXPECT_EQ(message.find(value), std::string::npos) << message;
  }
}

}  // namespace
}  // namespace orvella
