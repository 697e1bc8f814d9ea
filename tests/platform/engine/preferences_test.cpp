/*
 * Checks that stored key-value preferences outlive a restart and that trouble with their file does
 * not stop the program. The tests write through the world's prefs, restart the host or damage the
 * files in its storage folder, then read back through the store of the running world.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/world.h"
#include "tests/support/test_host.h"

namespace orvella {
namespace {

TEST(Preferences, MissingKeyReadsEmptyAndValuesSurviveARestart) {
  testing::TestHost host;
  auto& prefs = host.world().prefs();
  // A missing key reads the same as a stored empty string, so Has is what tells them apart.
  EXPECT_EQ(prefs.Read("PREVIOUSVIDEO2D"), "");
  EXPECT_FALSE(prefs.Has("PREVIOUSVIDEO2D"));
  prefs.Write("PREVIOUSVIDEO2D", "https://h/v/clip.mp4");
  prefs.Write("LANGUAGE", "ITA");
  prefs.Write("LANGUAGE", "ENG");
  // Quotes, a backslash and a non-ASCII letter must come back unchanged from the JSON file.
  prefs.Write("quote", "a \"b\" \\ è");
  EXPECT_TRUE(host.world().journal().Contains("prefs", "LANGUAGE=ENG"));

  host.Restart();
  auto& again = host.world().prefs();
  EXPECT_EQ(again.Read("PREVIOUSVIDEO2D"), "https://h/v/clip.mp4");
  EXPECT_EQ(again.Read("LANGUAGE"), "ENG");
  EXPECT_EQ(again.Read("quote"), "a \"b\" \\ è");
  again.Erase("LANGUAGE");
  host.Restart();
  EXPECT_FALSE(host.world().prefs().Has("LANGUAGE"));
}

TEST(Preferences, LeftoverTemporaryFileOrCorruptStoreNeverBreaksStart) {
  testing::TestHost host;
  host.world().prefs().Write("K", "kept");
  // A crash between writing the temporary file and the rename leaves both.
  std::ofstream(host.storage() / "preferences.json.tmp") << "{\"K\": \"half";
  host.Restart();
  EXPECT_EQ(host.world().prefs().Read("K"), "kept");

  std::ofstream(host.storage() / "preferences.json", std::ios::trunc) << "not json";
  host.Restart();
  // An unreadable store counts as empty: the earlier value is lost, but writing has to work again.
  EXPECT_EQ(host.world().prefs().Read("K"), "");
  host.world().prefs().Write("K", "new");
  EXPECT_EQ(host.world().prefs().Read("K"), "new");
}

TEST(Preferences, AWriteThatCannotReachTheDiskKeepsTheValueForTheRunAndIsLogged) {
  testing::TestHost host;
  // A folder where the store's file should be: every save fails.
  std::filesystem::create_directories(host.storage() / "preferences.json" / "blocked");
  // The folder was made before the first write; once a file had that name, creating the folder
  // would fail.
  auto& prefs = host.world().prefs();
  prefs.Write("LANGUAGE", "ITA");
  EXPECT_EQ(prefs.Read("LANGUAGE"), "ITA");
  EXPECT_TRUE(host.world().log().Contains("preferences not saved: "));
  EXPECT_TRUE(host.world().journal().Contains("prefs", "LANGUAGE=ITA"));
}

}  // namespace
}  // namespace orvella
