// The world's drawn frame: when in a frame it is drawn, what a renderer that
// draws nothing is told, and how a failing frame is reported.
#include <gtest/gtest.h>

#include "platform/engine/task.h"
#include "platform/render/frame_renderer.h"
#include "platform/render/render_error.h"
#include "platform/render/screen.h"
#include "platform/render/still_camera_feed.h"
#include "platform/ui/label.h"
#include "tests/support/test_host.h"

namespace orvella {
namespace {

// Remembers what it was given; can be told to fail.
class RecordingRenderer final : public FrameRenderer {
 public:
  explicit RecordingRenderer(bool draws) : draws_(draws) {}
  bool draws() const override { return draws_; }
  void Draw(const DrawList& list) override {
    // Throws before anything is remembered, so a failed frame leaves the lists as they were and
    // does not call onDraw.
    if (failing) throw RenderError("the card went away");
    lists.push_back(list);
    if (onDraw) onDraw();
  }
  // The width stands in for a whole picture: it tells which list was drawn last, and -1 tells that
  // a read came before any draw.
  void ReadFrame(Picture& into) override { into.width = lists.empty() ? -1 : lists.back().width; }

  std::vector<DrawList> lists;
  std::function<void()> onDraw;
  bool failing = false;

 private:
  bool draws_;
};

// Writes what happens in a frame, in order.
struct FrameOrder : Component {
  // Borrowed from the test, and used without a null check, so it has to be set before the first
  // step.
  std::vector<std::string>* events = nullptr;
  void LateUpdate() override { events->push_back("late update"); }
  void Start() override { StartTask(Wait()); }
  Task Wait() {
    // A finished task would report one frame only; waiting again after each end of frame gives one
    // event per frame.
    for (;;) {
      co_await EndOfFrame{};
      events->push_back("end of frame");
    }
  }
};

class ScreenTest : public ::testing::Test {
 protected:
  // Call it once per test, before stepping: the screen is handed the renderer by reference, so
  // replacing the renderer would pull it from under the earlier screen. The members are declared
  // so that the screen is destroyed before the renderer, feed and host.
  void Make(bool draws) {
    renderer = std::make_unique<RecordingRenderer>(draws);
    screen = std::make_unique<Screen>(host.world(), *renderer, feed);
    screen->Attach();
  }

  testing::TestHost host;
  StillCameraFeed feed;
  std::unique_ptr<RecordingRenderer> renderer;
  std::unique_ptr<Screen> screen;
};

TEST_F(ScreenTest, AFrameIsDrawnAfterLateUpdateAndBeforeTheEndOfFrameWaits) {
  Make(true);
  std::vector<std::string> events;
  renderer->onDraw = [&] { events.push_back("drawn"); };
  host.LoadScene([&](Scene& s) { s.CreateObject("probe").Add<FrameOrder>().events = &events; });
  host.Step(2);
  // Two steps show that the order repeats, and that the coroutine resumes after the draw in the
  // very first frame too.
  EXPECT_EQ(events, (std::vector<std::string>{"late update", "drawn", "end of frame", "late update", "drawn",
                                              "end of frame"}));
  EXPECT_EQ(&host.world().Require<Screen>(), screen.get());
}

TEST_F(ScreenTest, TheSceneIsDrawnAtTheScreensSize) {
  Make(true);
  host.device().SetScreenSize({90, 160});
  host.LoadScene([](Scene& s) { s.CreateObject("title").Add<Label>("Ciao"); });
  host.Step();
  ASSERT_EQ(renderer->lists.size(), 1u);
  EXPECT_EQ(renderer->lists[0].width, 90);
  EXPECT_EQ(renderer->lists[0].height, 160);
  EXPECT_EQ(renderer->lists[0].ui.size(), 1u);
}

TEST_F(ScreenTest, ARendererThatDrawsNothingIsToldOnlyTheSize) {
  Make(false);
  host.LoadScene([](Scene& s) { s.CreateObject("title").Add<Label>("Ciao"); });
  host.Step();
  ASSERT_EQ(renderer->lists.size(), 1u);
  // No size was set on the device here, so this is the test host's own width.
  EXPECT_EQ(renderer->lists[0].width, 1080);
  EXPECT_TRUE(renderer->lists[0].ui.empty());
  EXPECT_FALSE(screen->draws());
}

TEST_F(ScreenTest, ReadingBeforeAnyFrameDrawsOneFirst) {
  Make(true);
  Picture frame;
  screen->ReadFrame(frame);
  EXPECT_EQ(renderer->lists.size(), 1u);
  EXPECT_EQ(frame.width, 1080);
  screen->ReadFrame(frame);
  // No step lies between the two reads, so the second finds the frame current and adds no list.
  EXPECT_EQ(renderer->lists.size(), 1u) << "the frame drawn is read again";
}

TEST_F(ScreenTest, WhereNobodyWatchesAFrameIsDrawnOnlyWhenRead) {
  Make(true);
  screen->DrawOnlyWhenRead();
  host.LoadScene([](Scene& s) { s.CreateObject("title").Add<Label>("Ciao"); });
  host.Step(5);
  EXPECT_TRUE(renderer->lists.empty());
  Picture frame;
  screen->ReadFrame(frame);
  screen->ReadFrame(frame);
  // Five steps drew nothing and two reads drew once: the first read draws, the second finds that
  // frame still current. The step below makes it stale, so the third read draws a second list.
  EXPECT_EQ(renderer->lists.size(), 1u) << "once a world frame";
  EXPECT_EQ(renderer->lists[0].ui.size(), 1u) << "the scene as it is now";
  host.Step();
  screen->ReadFrame(frame);
  EXPECT_EQ(renderer->lists.size(), 2u);
}

TEST_F(ScreenTest, FailingFramesAreLoggedOnceUntilOneDrawsAgain) {
  Make(true);
  renderer->failing = true;
  host.Step(3);
  renderer->failing = false;
  host.Step();
  renderer->failing = true;
  host.Step();
  const auto lines = host.world().log().Lines();
  // Five frames run: three fail, one draws, one fails. The first run of failures logs one line,
  // the good frame ends that run, and the last failure logs the second line.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "drawing failed: the card went away"), 2);
}

}  // namespace
}  // namespace orvella
