// Presses that switch the video presenter's follow frames.
#include <gtest/gtest.h>

#include "platform/media/surface.h"
#include "platform/media/video_player.h"
#include "platform/ui/pointer_input.h"
#include "platform/ui/ui_camera.h"
#include "presenters/scene_behaviours/video_follow2_video_circle.h"
#include "presenters/scene_behaviours/video_follow2_video_vertical.h"
#include "presenters/scene_behaviours/video_follow2_video_vertical_shield.h"
#include "presenters/video/cloud_reco_trackable_event_handler.h"
#include "tests/support/test_host.h"

namespace orvella {
namespace {

using Presenter = CloudRecoTrackableEventHandler;

// The presenter's player and follow frames, both shown, the player drawing
// into the landscape one, and a button for each press; the presenter itself
// never starts, as the presses only read and switch its fields.
class VideoFollowPresses : public ::testing::Test {
 protected:
  // The constructor builds a scene with the presenter, its player, two follow frames and three
  // buttons, and steps once so that the button behaviours are started before a press. Each test
  // then taps a button by name and checks which frames are shown, where the player draws and how
  // often the press was logged. Presenter fields are the only link between the tests and the
  // behaviours, so the tests set shapes and frames directly on it.
  VideoFollowPresses() {
    host.LoadScene([this](Scene& s) {
      s.CreateObject("UICamera").Add<UiCamera>();
      SceneObject& templ = s.CreateObject("VideoTemplate");
      video = &templ.AddDisabled<Presenter>();
      video->m_srcVideo = &s.CreateObject("Player", &templ).Add<VideoPlayer>();
      video->m_Follow = &s.CreateObject("Follow").Add<Surface>();
      video->m_FollowVertical = &s.CreateObject("FollowVertical").Add<Surface>();
      // Beginning in the landscape frame makes the change of target by the vertical press visible.
      video->m_srcVideo->SetTargetSurface(video->m_Follow);
      s.CreateObject("Circle").Add<VideoFollow2VideoCircle>();
      s.CreateObject("Vertical").Add<VideoFollow2VideoVertical>();
      s.CreateObject("Shield").Add<VideoFollow2VideoVerticalShield>();
    });
    host.Step();
  }

  // A failed assertion here ends only this helper, not the test that called it.
  void Press(const char* name) { ASSERT_TRUE(pointer.Tap(*host.world().scene()->Find(name))); }
  static bool Shown(const Surface* s) { return s->sceneObject().activeInTree(); }
  // Counts over the whole journal, which is not cleared between presses, so callers compare
  // running totals. The searched text must match the logged line letter for letter.
  int Entered() {
    int lines = 0;
    for (const auto& line : host.world().journal().Texts(channel::kLog))
      lines += line.find("ENTRATO IN OnPRESS DEL Videofollow") != std::string::npos ? 1 : 0;
    return lines;
  }

  testing::TestHost host;
  PointerInput pointer{host.world()};
  Presenter* video = nullptr;
};

TEST_F(VideoFollowPresses, TheCircleAndShieldPressesHideTheirFrameOnlyWhenTheVideoHasThatShape) {
  struct Case {
    const char* button;
    // Member pointers let one loop set a different flag and check different frames for each
    // button: the circle hides the landscape frame and the shield the vertical one.
    bool Presenter::*shape;
    Surface* Presenter::*hidden;
    Surface* Presenter::*kept;
  };
  int presses = 0;
  for (const Case& c : {Case{"Circle", &Presenter::isCircleMarker, &Presenter::m_Follow, &Presenter::m_FollowVertical},
                        Case{"Shield", &Presenter::isVerticalShield, &Presenter::m_FollowVertical, &Presenter::m_Follow}}) {
    // The circle case ends with its frame hidden and its flag set. Without this reset the shield
    // case would begin with the frame it expects to keep already hidden.
    for (Surface* frame : {video->m_Follow, video->m_FollowVertical}) frame->sceneObject().SetActiveFlag(true);
    video->isCircleMarker = video->isVerticalShield = false;
    Press(c.button);
    EXPECT_TRUE(Shown(video->*c.hidden)) << c.button << " without its shape";
    EXPECT_EQ(Entered(), ++presses) << "once per press, not again on release";

    video->*c.shape = true;
    Press(c.button);
    EXPECT_FALSE(Shown(video->*c.hidden)) << c.button;
    EXPECT_TRUE(Shown(video->*c.kept)) << c.button;
    EXPECT_EQ(Entered(), ++presses);
  }
}

TEST_F(VideoFollowPresses, TheVerticalPressMovesTheVideoIntoTheVerticalFrameAndShowsIt) {
  // Hidden first, so that finding it shown afterwards is the work of the press.
  video->m_FollowVertical->sceneObject().SetActiveFlag(false);
  Press("Vertical");
  EXPECT_EQ(video->m_srcVideo->targetSurface(), video->m_FollowVertical);
  EXPECT_TRUE(Shown(video->m_FollowVertical));
  EXPECT_EQ(Entered(), 1);
}

TEST_F(VideoFollowPresses, WithoutAVideoPresenterAPressIsOnlyLogged) {
  // The player is a child of this object and goes with it, while the frames and buttons stay. The
  // step that follows lets the removal take effect before the presses look for a presenter.
  host.world().scene()->Destroy(video->sceneObject());
  host.Step();
  Press("Vertical");
  Press("Circle");
  EXPECT_EQ(Entered(), 2);
}

}  // namespace
}  // namespace orvella
