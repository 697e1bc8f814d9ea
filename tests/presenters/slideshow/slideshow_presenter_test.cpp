// The slideshow presenter with its pictures on the device already, as after
// a download or a restart of the app: the slides it builds and cycles, the
// follow frame when the image is lost, and the close button.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/presenters/slideshow/slideshow_scene.h"

namespace orvella {
namespace {

namespace fs = std::filesystem;

// Put into a record through the `more` argument of On and ShowSlides; without it a loss puts the
// slides away.
constexpr const char* kFollow = "<enableImageFollow>true</enableImageFollow>";

class SlideshowPresenter : public SlideshowScene {
 protected:
  // A folder left unpacked on the device, as an earlier run leaves it.
  void Present(const std::string& name, const std::vector<std::string>& files) {
    // Every file gets the same valid PNG bytes whatever its name, so a file left out of the slides
    // was refused for its name or place and not for its content.
    for (const std::string& file : files) {
      fs::create_directories((Folder(name) / file).parent_path());
      std::ofstream(Folder(name) / file, std::ios::binary) << PlainPng(2, 2, 9, 9, 9);
    }
  }
  // The archive's name leads to the folder on the device, so it has to match the name given to
  // Present. The target picture is the album's for every name.
  SlideContent On(const std::string& name, const std::string& more = "") {
    return {env.Url("/media/" + name + "/" + name + ".zip"), env.Url("/media/album/album.png"), more};
  }
  // Framed, and its slides built in the frame after.
  void ShowSlides(const std::string& name, const std::string& more = "") {
    Sight(name, On(name, more));
    host().Step();
  }
  // Looks through the tween lines recorded so far, not just the latest, and accepts the beginning
  // of a line, so a check may leave out the timing.
  bool Tweened(const std::string& line) { return world().journal().Contains("tween", line); }
};

TEST_F(SlideshowPresenter, APresentFolderShowsItsLastPictureFirstThenEachInTurnWithoutQuestionOrRequest) {
  struct Case {
    const char* what;
    std::vector<std::string> files;
    Texts slides;
    Texts shown;  // the first five on display
  };
  const Case cases[] = {
      {"three pictures", {"a.png", "b.png", "c.png", "sub/d.png", "E.PNG", "notes.txt"},
       {"a.png", "b.png", "c.png"}, {"c.png", "a.png", "b.png", "c.png", "a.png"}},
      {"one picture", {"a.png"}, {"a.png"}, {"a.png", "a.png", "a.png", "a.png", "a.png"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case begins with a fresh scene and an emptied storage folder; files of the case before
    // would otherwise be listed as slides too.
    SetUp();
    fs::remove_all(env.storage() / "Quiv1");
    Present("album", c.files);
    // Counted before the slides appear, so that the checks below look only at what this round puts
    // on display.
    const std::size_t before = world().journal().Texts("slide").size();
    ShowSlides("album");
    EXPECT_FALSE(QuestionShown());
    EXPECT_TRUE(Fetched().empty());
    // Slides are listed from bottom to top in name order. The last one covers the others, which is
    // why c.png is seen first and a.png follows it.
    EXPECT_EQ(Slides(), c.slides);

    // Each picture stays slideShowTime (2 s) plus the half-second
    // transition, the first one without a transition before it.
    const double start = world().time().time;
    // The first picture is already counted at `start`. The second is due at 2.0 s, and the third
    // after the half-second transition and another 2 s, at 2.0 + 0.5 + 2.0 = 4.5 s.
    auto shownCount = [&] { return world().journal().Texts("slide").size() - before; };
    EXPECT_NEAR(host().TimeWhen([&] { return shownCount() == 2; }, 5) - start, 2.0, 0.05);
    EXPECT_NEAR(host().TimeWhen([&] { return shownCount() == 3; }, 5) - start, 4.5, 0.1);
    host().TimeWhen([&] { return shownCount() == 5; }, 10);
    const Texts shown = Shown();
    EXPECT_EQ(Texts(shown.begin() + static_cast<std::ptrdiff_t>(before), shown.end()), c.shown);
  }
}

TEST_F(SlideshowPresenter, ASightingAgainReplacesTheSlidesAndAnotherTargetShowsItsOwnPictures) {
  Present("album", {"a.png", "b.png", "c.png"});
  Present("beach", {"x.png", "y.png"});
  ShowSlides("album");
  // Limited tracking counts as a loss here, so the ShowSlides after it is a new sighting.
  Track("album", TrackingState::Limited);
  ShowSlides("album");
  // Three names and not six: the slides of the first sighting are gone from the container.
  EXPECT_EQ(Slides(), (Texts{"a.png", "b.png", "c.png"}));
  Track("album", TrackingState::Limited);
  ShowSlides("beach");
  EXPECT_EQ(Slides(), (Texts{"x.png", "y.png"}));
  EXPECT_EQ(Shown().back(), "y.png");
}

// Follow mode is on in every case, and the extra element only decides the frame: the vertical
// markers, the shield and the iPhone X marker get the portrait one, a circle marker or no element
// the landscape one.
TEST_F(SlideshowPresenter, LostInFollowModeTheSlidesStayOnScreenInTheFrameOfTheTargetsOrientation) {
  Present("album", {"a.png", "b.png"});
  struct Case {
    const char* flag;
    bool portrait;
  };
  const Case cases[] = {
      {"", false},
      {"<enableVerticalMarker>true</enableVerticalMarker>", true},
      {"<enableCurvedVerticalMarker>true</enableCurvedVerticalMarker>", true},
      {"<enableVerticalShield>true</enableVerticalShield>", true},
      {"<enableIPhoneXMarker>true</enableIPhoneXMarker>", true},
      {"<enableCircleMarker>true</enableCircleMarker>", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flag);
    ShowSlides("album", std::string(kFollow) + c.flag);
    // While the image is tracked neither frame may show; this also proves that the new sighting
    // hid the frame of the round before.
    EXPECT_FALSE(Shown(slides->m_Follow));
    EXPECT_FALSE(Shown(slides->m_FollowVertical));
    Track("album", TrackingState::Limited);
    EXPECT_EQ(Shown(slides->m_FollowVertical), c.portrait);
    EXPECT_EQ(Shown(slides->m_Follow), !c.portrait);
    EXPECT_TRUE(Shown(slides->myPanelVideoFollow));
    // The slides are already running, so the play button stays hidden while pause, close and
    // replay appear.
    EXPECT_FALSE(Shown(slides->myButtonPlayVideo));
    for (SceneObject* button : {slides->myButtonPauseVideo, slides->myButtonCancelVideo, slides->myButtonReplayVideo})
      EXPECT_TRUE(Shown(button)) << button->name();
    // The search goes on although the slides stay, so another image can still be recognised.
    EXPECT_TRUE(engine.targetFinder().searching());
  }
  // These tweens are checked once for all rounds together. An x of 185 is the slides' place in
  // view, while 1000 is where a loss outside follow mode sends them.
  EXPECT_TRUE(Tweened("Canvas/Follow position (-90, -11.1, 8.4219) 0.1 0.5"));
  EXPECT_TRUE(Tweened("Canvas/Menu position (-9, 152, 0) 0.4 0.5"));
  EXPECT_TRUE(Tweened("Canvas/Content position (185, 243, 0) 0.4 0.5"));
  EXPECT_FALSE(Tweened("Canvas/Content position (1000, 243, 0)")) << "the slides stay in view";
}

TEST_F(SlideshowPresenter, WithImageFollowOffALossPutsTheSlidesAwayAndEndsTheRunningTransition) {
  Present("album", {"a.png", "b.png"});
  ShowSlides("album");
  // Starts a transition by hand. The assertion makes sure the hold is really set, otherwise
  // finding it cleared after the loss would prove nothing.
  slides->NextImage();
  ASSERT_TRUE(slides->onHoldNextClick());
  Track("album", TrackingState::Limited);
  EXPECT_FALSE(slides->onHoldNextClick()) << "its hold ended with the tasks";
  // Without a follow element the panel must not come in at all, so the position is given without
  // its timing to match any such move.
  EXPECT_FALSE(Tweened("Canvas/Follow position (-90, -11.1, 8.4219)"));
  EXPECT_TRUE(Tweened("Canvas/Content position (1000, 243, 0) 0.4 0.5"));
  EXPECT_TRUE(Shown(slides->myFocusMarkerObject));
  EXPECT_TRUE(Shown(slides->myHomeButton));
  EXPECT_TRUE(engine.targetFinder().searching());
}

TEST_F(SlideshowPresenter, TheCloseButtonPutsTheFollowPanelAwayAndLetsGoOfTheFollowButtons) {
  Present("album", {"a.png", "b.png"});
  ShowSlides("album", kFollow);
  // The loss is what brings up the follow panel and its buttons, so it has to come before the
  // click.
  Track("album", TrackingState::Limited);
  Button& close = *slides->myButtonCancelVideo->ComponentOf<Button>();
  ASSERT_TRUE(close.Click());
  EXPECT_FALSE(Shown(slides->myPanelVideoFollow));
  for (SceneObject* button : {slides->myButtonPauseVideo, slides->myButtonCancelVideo, slides->myButtonReplayVideo})
    EXPECT_FALSE(Shown(button)) << button->name();
  EXPECT_TRUE(Shown(slides->myFocusMarkerObject));
  EXPECT_TRUE(Shown(slides->myHomeButton));
  // The frame is a child of the panel and disappears with it, but its own flag stays set.
  EXPECT_TRUE(slides->m_Follow->activeFlag()) << "the frames keep their visibility";
  EXPECT_TRUE(Tweened("Canvas/Follow rotation (270, 0, 0) 0.1 0"));
  EXPECT_TRUE(Tweened("Canvas/Content position (1000, 243, 0) 0.4 0.5"));
  // No listener may stay on the button, or the next sighting in follow mode would add a second one
  // and a single press would act twice.
  EXPECT_EQ(close.clickListeners().size(), 0u);

  // The play, pause and replay buttons only say that they were pressed.
  ShowSlides("album", kFollow);
  // After closing, a new sighting and loss must connect the buttons again, or this press would
  // write nothing to the log.
  Track("album", TrackingState::Limited);
  ASSERT_TRUE(slides->myButtonReplayVideo->ComponentOf<Button>()->Click());
  EXPECT_TRUE(world().log().Contains("OnReplayVideoButtonClicked"));
}

TEST_F(SlideshowPresenter, ATapOnASlideNamesItsPictureUnlessATransitionRuns) {
  Present("album", {"a.png", "b.png"});
  ShowSlides("album");
  // The last child lies on top and is the picture on display, here b.png.
  SceneObject& top = *slides->imageSlide->children().back();
  top.ComponentOf<Button>()->Click();
  EXPECT_TRUE(world().log().Contains("You are clicked on the b.png"));
  slides->NextImage();
  // Taken after NextImage, so lines written by the change itself are not counted. An equal count
  // afterwards means the tap during the transition logged nothing.
  const std::size_t lines = world().log().Lines().size();
  top.ComponentOf<Button>()->Click();
  EXPECT_EQ(world().log().Lines().size(), lines);
}

}  // namespace
}  // namespace orvella
