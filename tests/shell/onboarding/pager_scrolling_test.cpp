// The pager's bullets following the pages as they scroll, and the third
// page leading to the camera scene.
#include <gtest/gtest.h>

#include "tests/shell/onboarding/pager_scene.h"

namespace orvella::testing {
namespace {

using PagerScrolling = PagerScene;

TEST_F(PagerScrolling, TheBulletsFollowThePagesWhileTheyMove) {
  Start();
  EXPECT_EQ(Bullets(), "ON - -");
  EXPECT_TRUE(BulletsShown());

  Swipe(-200);  // let go short of page 2: the spring carries it there
  host.Step();
  EXPECT_EQ(Bullets(), "- ON -") << "the bullet moves with the first step of the spring";
  Settle();
  EXPECT_EQ(scroll->transform().localPosition().x, -320);
  EXPECT_EQ(Bullets(), "- ON -");

  Click("button_1");
  Settle();
  EXPECT_EQ(scroll->transform().localPosition().x, 0);
  EXPECT_EQ(Bullets(), "ON - -");

  Swipe(-320);  // let go right on page 2: no spring, only the stop
  EXPECT_EQ(Bullets(), "- ON -");
  host.Advance(6);
  EXPECT_FALSE(MainLoaded());
  EXPECT_FALSE(WaitingShown());
}

TEST_F(PagerScrolling, ThePageComesFromTheSpringsTargetOverTheViewWidthInWholeUnits) {
  Start();
  struct Case {
    float targetX, viewWidth;
    const char* bullets;  // "" for the third page, whose bullets hide
  };
  const Case cases[] = {
      {0, 320, "ON - -"},     {-319.9f, 320, "ON - -"}, {-330, 320, "- ON -"}, {-650, 320, ""},
      {330, 320, "- ON -"},   {-640, 320.9f, ""},       {-640, 0, "ON - -"},   {-960, 320, "- - -"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "x " << c.targetX << ", width " << c.viewWidth);
    Object("bullets").SetActiveFlag(true);
    scroll->spring().SetTarget({c.targetX, 0, 0});
    scroll->SetViewSize({c.viewWidth, 480});
    pager->OnStoppedMoving();
    if (*c.bullets) {
      EXPECT_EQ(Bullets(), c.bullets);
    } else {
      EXPECT_EQ(Bullets(), "- - -");
      EXPECT_FALSE(BulletsShown());
    }
  }
}

TEST_F(PagerScrolling, TheThirdPageShowsTheWaitingPanelAndLoadsMainFiveSecondsLater) {
  Start();
  Click("button_3");
  const double arrived = host.TimeWhen([this] { return WaitingShown(); }, 5);
  EXPECT_EQ(scroll->transform().localPosition().x, -640);
  EXPECT_FALSE(BulletsShown());

  // A drag begun there keeps the bullets hidden; the leave goes on.
  PointerInput input(world());
  ASSERT_TRUE(input.Press(scroll->sceneObject()));
  input.MoveBy({-5, 0});
  EXPECT_FALSE(BulletsShown());
  input.Release();

  const double loaded = host.TimeWhen([this] { return MainLoaded(); }, 6);
  EXPECT_NEAR(loaded - arrived, 5, 0.04);
}

TEST_F(PagerScrolling, TwoSwipesFromTheFirstPageLeadToMain) {
  Start();
  Swipe(-200);
  Settle();
  EXPECT_FALSE(WaitingShown());
  Swipe(-200);
  Settle();
  EXPECT_TRUE(WaitingShown());
  EXPECT_GT(host.TimeWhen([this] { return MainLoaded(); }, 5.1), 0);
}

}  // namespace
}  // namespace orvella::testing
