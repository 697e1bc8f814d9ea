// The pager's language switch, the only writer of "LANGUAGE", and its music
// mute with the "DUVESSAAUDIOMUTE" key.
#include <gtest/gtest.h>

#include <optional>

#include "tests/shell/onboarding/pager_scene.h"

namespace orvella::testing {
namespace {

using PagerLanguageAndMute = PagerScene;

TEST_F(PagerLanguageAndMute, StartSettlesTheLanguageOnItalianOrEnglish) {
  struct Case {
    std::optional<std::string> stored;
    const char* written;
  };
  const Case cases[] = {{std::nullopt, "ITA"}, {"", "ITA"}, {"ITA", "ITA"}, {"ENG", "ENG"}, {"FRA", "ENG"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored.value_or("(none)"));
    if (c.stored)
      world().prefs().Write("LANGUAGE", *c.stored);
    else
      world().prefs().Erase("LANGUAGE");
    Start();
    EXPECT_EQ(Pref("LANGUAGE"), c.written);
    const bool italian = std::string(c.written) == "ITA";
    EXPECT_EQ(pager->ITAAnimation->playing(), italian);
    EXPECT_EQ(pager->ENGAnimation->playing(), !italian);
  }
}

TEST_F(PagerLanguageAndMute, TheSwitchWritesTheChosenLanguageAndPlaysItsAnimation) {
  Start();
  Click("ENGLang");
  EXPECT_EQ(Pref("LANGUAGE"), "ENG");
  EXPECT_TRUE(pager->ENGAnimation->playing());
  EXPECT_FALSE(pager->ITAAnimation->playing());
  Click("ITALang");
  EXPECT_EQ(Pref("LANGUAGE"), "ITA");
  EXPECT_TRUE(pager->ITAAnimation->playing());
  EXPECT_FALSE(pager->ENGAnimation->playing());
}

TEST_F(PagerLanguageAndMute, TheStoredMuteAppliesAtStartAndEachPressFlipsAndStoresIt) {
  struct Case {
    const char* stored;
    bool sceneMuted;
    bool mutedAtStart;
    const char* afterPress;  // the key after one press
    bool mutedAfterPress;
  };
  const Case cases[] = {
      {"ON", false, true, "OFF", false},
      {"OFF", true, false, "ON", true},
      // Anything else leaves the music as the scene set it, and the pager
      // thinks it unmuted until the first press.
      {"", true, true, "ON", true},
      {"maybe", false, false, "ON", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "'" << c.stored << "', scene muted " << c.sceneMuted);
    world().prefs().Write("DUVESSAAUDIOMUTE", c.stored);
    musicMutedByScene = c.sceneMuted;
    Start();
    EXPECT_EQ(music->muted(), c.mutedAtStart);
    Click("audioMute");
    EXPECT_EQ(Pref("DUVESSAAUDIOMUTE"), c.afterPress);
    EXPECT_EQ(music->muted(), c.mutedAfterPress);
  }
}

}  // namespace
}  // namespace orvella::testing
