// Scroll views: dragging, springing back into bounds and onto pages, and
// their notifications.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/pointer_input.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/spring_motion.h"
#include "tests/platform/ui/ui_scene.h"

namespace orvella {
namespace {

class ScrollViews : public testing::UiScene {
 protected:
  // Three pages of 320 side by side, shown one at a time.
  ScrollViews() : UiScene(1.0 / 30) {
    view.SetViewSize({320, 480});
    // Content of 960 in a view of 320 leaves 640 to scroll, so x rests between -640 and 0.
    view.SetContentSize({960, 480});
    view.dragStartedListeners().Add({this, "drag"}, [this] { ++dragStarts; });
    view.momentumListeners().Add({this, "momentum"}, [this] { ++momentumMoves; });
    view.stoppedListeners().Add({this, "stopped"}, [this] {
      ++stops;
      // Taken inside the listener, so the tests can tell that the content was already in place
      // when the stop was reported.
      stoppedAt = x();
    });
  }

  float x() { return view.transform().localPosition().x; }
  // Moves in two halves that add up to dx; the 40 of vertical movement shows that the other axis
  // is ignored. No frame is stepped, so the content is freshly released on return.
  void Drag(float dx) {
    ASSERT_TRUE(input.Press(view.sceneObject(), {500, 500}));
    input.MoveBy({dx / 2, 40});
    input.MoveBy({dx / 2, 0});
    input.Release();
  }
  // Steps until the content has stopped, at most 5 s.
  void Settle() {
    // A count left from an earlier gesture would end the loop at once, so `stops` must be zero
    // before the drag.
    for (int i = 0; i < 150 && stops == 0; ++i) host.Step();
  }

  PointerInput input{world()};
  ScrollView& view = Make("Scroll View").Add<ScrollView>();
  int dragStarts = 0, momentumMoves = 0, stops = 0;
  float stoppedAt = 1e9f;
};

TEST_F(ScrollViews, ReleasedContentSpringsBackInsideItsBounds) {
  struct Case {
    float drag, rest;
  };
  for (const Case& c : {Case{100, 0}, Case{-2000, -640}, Case{-200, -200}}) {
    view.transform().SetLocalPosition({0, 0, 0});
    stops = momentumMoves = 0;
    Drag(c.drag);
    EXPECT_EQ(view.transform().localPosition().y, 0) << "only the horizontal axis scrolls";
    Settle();
    EXPECT_EQ(stops, 1) << "drag " << c.drag;
    EXPECT_EQ(stoppedAt, c.rest) << "drag " << c.drag;
    EXPECT_EQ(x(), c.rest);
  }
}

TEST_F(ScrollViews, WithPagesItRestsOnTheNearestPage) {
  view.SetPageSize({320, 0});
  struct Case {
    float drag, rest;
  };
  // Pages rest at 0, -320 and -640. -200 is past the midpoint -160 and goes on to -320; -900 is
  // nearest to -960, which lies out of bounds, so it rests at -640.
  for (const Case& c : {Case{-100, 0}, Case{-200, -320}, Case{-330, -320}, Case{-650, -640}, Case{-900, -640}}) {
    view.transform().SetLocalPosition({0, 0, 0});
    stops = 0;
    Drag(c.drag);
    Settle();
    EXPECT_EQ(x(), c.rest) << "drag " << c.drag;
    EXPECT_EQ(view.spring().target().x, c.rest) << "the spring's target is the resting place";
  }
}

TEST_F(ScrollViews, NotificationsFollowTheGesture) {
  view.SetPageSize({320, 0});
  Drag(-200);
  EXPECT_EQ(dragStarts, 1);
  EXPECT_EQ(momentumMoves, 0) << "no momentum while the finger holds the content";
  EXPECT_EQ(stops, 0);
  Settle();
  EXPECT_GT(momentumMoves, 1);
  EXPECT_EQ(stops, 1);

  // Content released on a page stops at once, the spring's target there.
  stops = 0;
  // From -320 this lands exactly on -640, so the stop is reported during the release, before any
  // frame is stepped.
  Drag(-320);
  EXPECT_EQ(stops, 1);
  EXPECT_EQ(view.spring().target().x, -640);
}

TEST_F(ScrollViews, ASpringBegunByOtherCodeIsReportedToo) {
  // A page bullet scrolls by setting the spring's target.
  ASSERT_EQ(view.sceneObject().ComponentsOf<SpringMotion>().size(), 1u) << "the scroll view brings its spring";
  view.spring().Begin({-640, 0, 0});
  Settle();
  EXPECT_EQ(x(), -640);
  EXPECT_EQ(stops, 1);
  EXPECT_GT(momentumMoves, 0);
}

TEST_F(ScrollViews, ADragHaltsTheSpring) {
  view.spring().Begin({-640, 0, 0});
  host.Step(3);
  const float caught = x();
  input.Press(view.sceneObject());
  input.MoveBy({-1, 0});
  host.Step(10);
  // After ten more frames the content has moved by the finger's -1 alone, and the caught spring
  // has not been reported as stopped.
  EXPECT_EQ(x(), caught - 1);
  EXPECT_EQ(stops, 0);
}

}  // namespace
}  // namespace orvella
