#include <gtest/gtest.h>

#include "app/scenario/script.h"

namespace orvella {
namespace {

TEST(Script, CommandsCommentsAndFreeText) {
  auto script = ParseScript(
      "# a visit\n"
      "\n"
      "start Main\n"
      "  wait 1.5  \n"
      "pref LANGUAGE  ITA two words \n"
      "pref EMPTY\n"
      "expect log TARGETNAME: poster \"quoted\"\n"
      "page idButton=goToAR&x=%20y\n"
      "page-error -1009 The Internet connection appears to be offline.\n"
      "recognize poster uid-1 targets/video.xml\n"
      "mark\n"
      "expect-count 2 log Marker numero 1\n");
  ASSERT_EQ(script.size(), 10u);
  EXPECT_EQ(script[0].name, "start");
  EXPECT_EQ(script[0].args, (std::vector<std::string>{"Main"}));
  EXPECT_EQ(script[0].line, 3);
  EXPECT_EQ(script[1].args, (std::vector<std::string>{"1.5"}));
  EXPECT_EQ(script[2].args, (std::vector<std::string>{"LANGUAGE", "ITA two words"}));
  EXPECT_EQ(script[3].args, (std::vector<std::string>{"EMPTY", ""}));
  EXPECT_EQ(script[4].args, (std::vector<std::string>{"log", "TARGETNAME: poster \"quoted\""}));
  EXPECT_EQ(script[5].args, (std::vector<std::string>{"idButton=goToAR&x=%20y"}));
  EXPECT_EQ(script[6].args,
            (std::vector<std::string>{"-1009", "The Internet connection appears to be offline."}));
  EXPECT_EQ(script[7].args, (std::vector<std::string>{"poster", "uid-1", "targets/video.xml"}));
  EXPECT_EQ(script[8].name, "mark");
  EXPECT_TRUE(script[8].args.empty());
  EXPECT_EQ(script[9].args, (std::vector<std::string>{"2", "log", "Marker numero 1"}));
}

TEST(Script, BadLinesNameTheirLine) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"start\nfly away\n", "line 2: unknown command 'fly'"},
      {"wait\n", "line 1: wrong arguments for 'wait'"},
      {"wait 1 2\n", "line 1: wrong arguments for 'wait'"},
      {"recognize a b\n", "line 1: wrong arguments for 'recognize'"},
      {"expect log\n", "line 1: wrong arguments for 'expect'"},
      {"page\n", "line 1: wrong arguments for 'page'"},
      {"mark here\n", "line 1: wrong arguments for 'mark'"},
      {"expect-count 2 log\n", "line 1: wrong arguments for 'expect-count'"},
      {"expect-count 2\n", "line 1: wrong arguments for 'expect-count'"},
      {"silent-download\n", "line 1: wrong arguments for 'silent-download'"},
  };
  for (const auto& c : cases) {
    try {
      ParseScript(c.text);
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const ScriptError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace orvella
