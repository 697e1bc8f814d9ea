// A script written for one phone's screen played on another's: its touches
// land on the same places.
#include <gtest/gtest.h>

#include "tools/sim/script_scaling.h"

namespace orvella {
namespace {

// The script is written for 1080 x 1920 and played on 540 x 960, so both factors are 0.5 and the
// point 540 960 becomes 270 480. Distances scale like positions: the swipe's -300 becomes -150 and
// keeps its sign.
TEST(ScriptScaling, TouchesMoveToTheSamePlacesOfTheShownScreen) {
  const auto scaled = ScaledToScreen(ParseScript("tap 540 960\n"
                                                 "tap 100 200 double\n"
                                                 "drag Lid 540 960 540 1100\n"
                                                 "swipe scrollview -300\n"
                                                 "gesture move 40 -80\n"
                                                 "gesture pinch 1.5\n"
                                                 "twist 30\n"
                                                 "wait 2\n"),
                                     {1080, 1920}, {540, 960});
  std::vector<std::vector<std::string>> args;
  for (const auto& c : scaled) args.push_back(c.args);
  // The pinch ratio, the twist and the wait are not lengths on the screen, so their numbers must
  // come through unchanged.
  EXPECT_EQ(args, (std::vector<std::vector<std::string>>{{"270", "480"},
                                                          {"50", "100", "double"},
                                                          {"Lid", "270", "480", "270", "550"},
                                                          {"scrollview", "-150"},
                                                          {"move", "20", "-40"},
                                                          {"pinch", "1.5"},
                                                          {"30"},
                                                          {"2"}}));
}

TEST(ScriptScaling, EachAxisHasItsOwnFactorAndWordsThatAreNoNumbersStay) {
  // Widths shrink by 500/1000 = 0.5 and heights by 500/2000 = 0.25, so 100 100 becomes 50 25. The
  // word x still fills its place in the second point, so 200 counts as a height and becomes 50.
  const auto scaled = ScaledToScreen(ParseScript("drag Lid 100 100 x 200\n"), {1000, 2000}, {500, 500});
  EXPECT_EQ(scaled[0].args, (std::vector<std::string>{"Lid", "50", "25", "x", "50"}));
}

}  // namespace
}  // namespace orvella
