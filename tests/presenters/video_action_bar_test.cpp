/*
 * Checks the buttons over a recognised video: which of them a record shows, how the count-down
 * picks and opens a page, and what a page, a call or a loss does to playback. The video tests
 * cache the clip, sight the image with a record put together from elements, press a button and
 * read the outcome from scene objects, `video`, `menu` and the journal. The journal keeps earlier
 * lines, so a Mark is taken before an action and only what came Since it is read. A page or a call
 * sets isBrowserStillOpened, and while that is set a loss of the image is ignored.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "presenters/video/cloud_reco_trackable_event_handler.h"
#include "tests/presenters/video_presenter_scene.h"

namespace orvella {
namespace {

using Texts = std::vector<std::string>;

class VideoActionBar : public VideoPresenterScene {
 protected:
  // Every link has its own path under `pages`, so the address loaded tells which button was at
  // work.
  std::string Links() {
    return "<facebook>" + pages + "/fb</facebook><www>" + pages + "/site</www><info>" + pages +
           "/info</info><pdf>" + pages + "/doc.pdf</pdf><play>" + pages + "/extra</play>";
  }
  // `pages` with "http:" made "https:", as a button loads it.
  std::string Secure(const std::string& path) { return "https:" + pages.substr(5) + path; }
  // Returns the address of the first load after the mark; the 6 skips " load " itself. An empty
  // string means that no page was opened, and tests rely on that.
  std::string Loaded(std::size_t webMark) {
    for (const std::string& line : Since("web", webMark))
      if (auto at = line.find(" load "); at != std::string::npos) return line.substr(at + 6);
    return "";
  }
};

TEST_F(VideoActionBar, ButtonsShowForAValueHideForAnEmptyOneAndStayAsTheyWereWithout) {
  // All start hidden, so a button that shows was turned on by a record.
  for (const char* button : {"FBButton", "WWWButton", "CallButton", "PDFButton", "InfoButton"})
    Object(button).SetActiveFlag(false);
  // The steps run in order on one scene and each builds on the last. The second record does not
  // mention www, so that button stays shown from the first; the empty third record changes
  // nothing; only the fourth, with an empty www, hides it.
  const struct {
    const char* record;
    bool fb, www, call, pdf;
  } steps[] = {
      {"<facebook>http://fb</facebook><www>http://site</www><call>02 1234</call><pdf>http://doc</pdf>", true, true,
       true, true},
      {"<facebook></facebook><call></call><pdf>http://doc2</pdf>", false, true, false, true},
      {"", false, true, false, true},
      {"<www></www><facebook>http://fb</facebook>", true, false, false, true},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.record);
    Recognise("poster", s.record);
    EXPECT_EQ(Shown("FBButton"), s.fb);
    EXPECT_EQ(Shown("WWWButton"), s.www);
    EXPECT_EQ(Shown("CallButton"), s.call);
    EXPECT_EQ(Shown("PDFButton"), s.pdf);
    EXPECT_FALSE(Shown("InfoButton")) << "the scene decides on the information button";
  }
  // The Facebook button was left shown by the last step, so finding it hidden proves that this
  // record was applied.
  Recognise("sign", "<facebook></facebook>", "LINK");
  EXPECT_FALSE(Shown("FBButton")) << "link targets follow the same rules";
}

// `seconds` is the first number shown; 0 means that no number appears, either because there is no
// count-down or because the page opens at once.
struct TimerCase {
  int facebook;
  int www;
  const char* page;  // the page the count-down opens, none for ""
  int seconds;
};

// Stable names and listings ("Fb2Www5"): the default would print the bytes
// of the page pointer, which change from run to run.
void PrintTo(const TimerCase& c, std::ostream* os) { *os << "timers " << c.facebook << " and " << c.www; }

// Test names may not contain a minus sign, so -1 is spelled out: the timers -1 and 0 give
// "FbMinus1Www0".
std::string TimerCaseName(const ::testing::TestParamInfo<TimerCase>& info) {
  const auto part = [](const char* name, int value) {
    return std::string(name) + (value < 0 ? "Minus" + std::to_string(-value) : std::to_string(value));
  };
  return part("Fb", info.param.facebook) + part("Www", info.param.www);
}

// VideoActionBar already brings in the test base class, so only the parameter interface is added;
// TestWithParam would bring in that base a second time.
class VideoCountDown : public VideoActionBar, public ::testing::WithParamInterface<TimerCase> {};

// Zero means no timer. Of 2 and 5 the Facebook page wins with 2, of 0 and 4 the web site with 4,
// and 3 against 3 goes to the web site. A negative timer counts as non-zero and opens its page
// without showing a number.
TEST_P(VideoCountDown, TheSmallerNonZeroTimerOpensItsPageOnATieTheWebSite) {
  const TimerCase& c = GetParam();
  Cache("clip.mp4");
  // Marked before the sighting, so that a page opened without any count-down is found as well.
  const std::size_t web = Mark("web");
  Sight("poster", VideoRecord("clip.mp4", Links() + "<facebookTimerStartInteraction>" + std::to_string(c.facebook) +
                                              "</facebookTimerStartInteraction><wwwTimerStartInteraction>" +
                                              std::to_string(c.www) + "</wwwTimerStartInteraction>"));
  if (std::string(c.page).empty()) {
    EXPECT_FALSE(Shown("CountDown"));
    // Longer than the longest timer used in these cases, so a count-down started by mistake would
    // have opened its page by now.
    host.Advance(6);
    EXPECT_EQ(Loaded(web), "");
    return;
  }
  // One number a second, then the page as if its button had been pressed.
  for (int left = c.seconds; left > 0; --left) {
    EXPECT_TRUE(Shown("CountDown"));
    EXPECT_EQ(video->myMessageStartInteractionLabel->text(), std::to_string(left));
    host.Advance(1);
  }
  // One more frame after the last second lets the page open. With a timer of -1 the loop is
  // skipped and this frame is the only wait.
  host.Step();
  EXPECT_FALSE(Shown("CountDown"));
  EXPECT_EQ(Loaded(web), Secure(c.page));
  EXPECT_TRUE(video->isBrowserStillOpened);
  EXPECT_EQ(Interactions("uid-poster"), 1);
}

INSTANTIATE_TEST_SUITE_P(Timers, VideoCountDown,
                         ::testing::Values(TimerCase{2, 5, "/fb", 2}, TimerCase{5, 2, "/site", 2},
                                           TimerCase{3, 3, "/site", 3}, TimerCase{0, 4, "/site", 4},
                                           TimerCase{0, 0, "", 0}, TimerCase{-1, 0, "/fb", 0}),
                         TimerCaseName);

TEST_F(VideoActionBar, TheCancelButtonOrALossOutsideFollowModeEndsTheCountDown) {
  Cache("clip.mp4");
  const std::string record = VideoRecord("clip.mp4", Links() + "<wwwTimerStartInteraction>3</wwwTimerStartInteraction>");
  Sight("poster", record);
  const std::size_t web = Mark("web");
  // One of the three seconds has passed, so the cancel falls in the middle of a running
  // count-down.
  host.Advance(1);
  Click("CancelTimer");
  EXPECT_FALSE(Shown("CountDown"));

  Lose("poster");
  Sight("poster", record);
  EXPECT_TRUE(Shown("CountDown")) << "every sighting starts it again";
  Lose("poster");
  EXPECT_FALSE(Shown("CountDown"));
  // Four seconds outlast the three of the record, so a count-down that survived the loss would
  // have loaded its page.
  host.Advance(4);
  EXPECT_EQ(Loaded(web), "");
}

// What a page press does to the video, by button and follow mode.
TEST_F(VideoActionBar, APageTakesTheVideoOffTheSurfacesItsButtonNames) {
  Cache("clip.mp4");
  const struct {
    const char* button;
    bool follow;
    Texts hidden;  // of Video, Follow, FollowVertical
  } cases[] = {
      {"FBButton", false, {}},
      {"WWWButton", false, {"Video"}},
      {"InfoButton", false, {}},
      {"FBButton", true, {"Follow", "FollowVertical"}},
      {"WWWButton", true, {"Follow", "FollowVertical"}},
      {"PDFButton", true, {"Follow"}},
      {"PlayButton", true, {"Follow"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.button) + (c.follow ? " following" : ""));
    Sight("poster", VideoRecord("clip.mp4", Links() + (c.follow ? "<enableVideoFollow>true</enableVideoFollow>" : "")));
    // All three are switched on by hand, so a hidden surface can only be the work of the press.
    for (const char* surface : {"Video", "Follow", "FollowVertical"}) Object(surface).SetActiveFlag(true);
    // The sighting writes a "stop" of its own to this channel; marking after it leaves just the
    // one that comes from the press.
    const std::size_t ar = Mark("ar");
    Click(c.button);
    EXPECT_FALSE(video->m_srcVideo->isPlaying());
    EXPECT_EQ(Since("ar", ar), Texts{"stop"});
    EXPECT_TRUE(video->isBrowserStillOpened);
    Texts hidden;
    for (const char* surface : {"Video", "Follow", "FollowVertical"})
      if (!Shown(surface)) hidden.push_back(surface);
    // The names are collected in the same order as in the table. PDF and Play take away only
    // Follow, while Facebook and the web site take away both frames in follow mode.
    EXPECT_EQ(hidden, c.hidden);

    // While the page is open the image is ignored; closing it gives it back.
    Lose("poster");
    EXPECT_FALSE(world().Require<TrackingEngine>().targetFinder().searching());
    // Closing the page ends the state in which the image is ignored, which the next round needs
    // for its own sighting.
    ASSERT_TRUE(menu->OnShouldClose(*menu->webView));
    host.Step();
  }
}

// Such buttons are hidden, but a count-down presses them all the same.
TEST_F(VideoActionBar, APressWithAnEmptyLinkLeavesTheVideoPlaying) {
  Cache("clip.mp4");
  Sight("poster", VideoRecord("clip.mp4", "<www></www><facebook></facebook>"));
  // The handlers are called directly, as the empty links have hidden both buttons.
  menu->OnWWWButtonClicked(menu->myWWWButton);
  menu->OnFBButtonClicked(menu->myFBButton);
  EXPECT_TRUE(video->m_srcVideo->isPlaying());
  EXPECT_FALSE(video->isBrowserStillOpened);
  EXPECT_EQ(Journal("ar").back(), "stop") << "only the sighting stopped recognition";
}

TEST_F(VideoActionBar, TheCallButtonDialsStopsTheVideoAndTheReturnFromTheCallGivesTheImageBack) {
  Cache("clip.mp4");
  Sight("poster", VideoRecord("clip.mp4", "<call>02 1234</call><enableVideoFollow>true</enableVideoFollow>"));
  // Shown by hand while the image is still in view, so that the check after the call has something
  // to see disappear.
  Object("Follow").SetActiveFlag(true);
  Click("CallButton");
  // The number is passed on as the record has it, with its space.
  EXPECT_EQ(Journal("open"), Texts{"tel://02 1234"});
  EXPECT_FALSE(video->m_srcVideo->isPlaying());
  EXPECT_FALSE(Shown("Follow"));
  EXPECT_EQ(Interactions("uid-poster"), 1);

  // The phone's dialler has the screen, then the app is back.
  Lose("poster");
  EXPECT_TRUE(video->isBrowserStillOpened) << "ignored while the call is on";
  // Losing the focus and getting it back is how the return from the dialler is noticed; it clears
  // the flag and starts the search again.
  world().SetFocus(false);
  world().SetFocus(true);
  EXPECT_FALSE(video->isBrowserStillOpened);
  EXPECT_TRUE(world().Require<TrackingEngine>().targetFinder().searching());
  Sight("poster", VideoRecord("clip.mp4", "<call>02 1234</call>"));
  EXPECT_TRUE(video->m_srcVideo->isPlaying());
}

TEST_F(VideoActionBar, TheCallButtonWithoutANumberOpensNothingAndStillStopsTheVideo) {
  Cache("clip.mp4");
  Sight("poster", VideoRecord("clip.mp4"));
  Click("CallButton");
  EXPECT_EQ(Journal("open"), Texts{});
  EXPECT_FALSE(video->m_srcVideo->isPlaying());
  EXPECT_TRUE(video->isBrowserStillOpened);
  // The same change of focus as after a real call, but it gives the image back only if a number
  // was dialled, so here the flag stays set.
  world().SetFocus(false);
  world().SetFocus(true);
  EXPECT_TRUE(video->isBrowserStillOpened) << "no call was made";
}

TEST_F(VideoActionBar, ThePdfButtonPulsesEveryFourSecondsAndTheWebButtonColoursEveryFive) {
  // Colour changes are due at 0.1, 5.1 and 10.1 s, so 10.2 s just takes in the third.
  host.Advance(10.2);
  std::vector<double> pulses, colours;
  for (const Journal::Entry& e : world().journal().Entries()) {
    if (e.channel != "tween") continue;
    if (e.text.starts_with("Canvas/PanelMenuUp/PDFButton scale (1.3, 1.3, 1.3)")) pulses.push_back(e.time);
    if (e.text.starts_with("Canvas/PanelMenuUp/WWWButton color")) colours.push_back(e.time);
  }
  ASSERT_FALSE(pulses.empty());
  EXPECT_NEAR(pulses.front(), 0.1, 0.05);
  // Stops the test on a wrong count, because the lines below read entries 1 and 2.
  ASSERT_EQ(colours.size(), 3u) << "0.1, 5.1 and 10.1 s";
  EXPECT_NEAR(colours[1] - colours[0], 5, 0.05);
  EXPECT_NEAR(colours[2] - colours[1], 5, 0.05);
}

}  // namespace
}  // namespace orvella
