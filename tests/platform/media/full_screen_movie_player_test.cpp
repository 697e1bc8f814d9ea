// The phone's full-screen movie player: it holds the screen, with the app
// unfocused and paused, until the clip ends or the user closes it.
#include "platform/media/full_screen_movie_player.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/media/media_fixture.h"

namespace orvella {
namespace {

using Lines = std::vector<std::string>;
constexpr Color kBlack{0, 0, 0, 1};

// Notes the app's focus and pause changes.
class AppStateProbe : public Component {
 public:
  explicit AppStateProbe(Lines& notes) : notes_(notes) {}
  void OnFocusChanged(bool focus) override { notes_.push_back(focus ? "focus" : "unfocus"); }
  void OnPauseChanged(bool paused) override { notes_.push_back(paused ? "pause" : "resume"); }

 private:
  Lines& notes_;
};

class FullScreenMoviePlayerTest : public testing::MediaFixture {
 protected:
  Lines notes;  // outlives the host
  AppStateProbe* probe = nullptr;

  // `probe` is set when the scene's builder runs, so the scene is loaded here, before a test body
  // uses it.
  void SetUp() override {
    world().RegisterScene("S", [this](Scene& s) { probe = &s.CreateObject("Probe").Add<AppStateProbe>(notes); });
    world().LoadSceneNow("S");
  }
  FullScreenMoviePlayer& movie() { return FullScreenMoviePlayer::Of(world()); }
};

// The fixture's host steps 0.1 s a frame, so a clip of 1.5 s ends in frame 15. On the game's
// clock, slowed to a quarter, those frames would make 0.375 s.
TEST_F(FullScreenMoviePlayerTest, HoldsTheScreenForTheClipLengthInRealTime) {
  const std::string clip = WriteClip("clip.mp4", "1.5");
  std::vector<std::int64_t> resumedIn;
  // The lambda is a coroutine, and its captures live in the closure, not in the task. Keeping it
  // in a local that lasts to the end of the test keeps them valid while the task waits.
  auto watch = [&]() -> Task {
    movie().Play("file://" + clip, kBlack, MovieControls::Full, MovieScaling::Fill);
    co_await EndOfFrame{};
    co_await movie().Finished();
    resumedIn.push_back(world().time().frameCount);
  };
  world().SetTimeScale(0.25);  // the movie does not follow the game's clock
  // The task has run up to its first wait when this returns, so the movie is playing before the
  // host has made a step.
  probe->StartTask(watch());
  EXPECT_TRUE(movie().playing());
  EXPECT_EQ(notes, (Lines{"unfocus", "pause"}));

  // Fourteen frames, one short of the clip's end.
  host.Advance(1.4);
  EXPECT_TRUE(movie().playing());
  EXPECT_TRUE(resumedIn.empty());
  host.Step();
  EXPECT_FALSE(movie().playing());
  EXPECT_EQ(resumedIn, (std::vector<std::int64_t>{15})) << "the waiting task goes on in the frame the movie ends";
  // The end undoes the start in reverse: the app resumes before it gets its focus back.
  EXPECT_EQ(notes, (Lines{"unfocus", "pause", "resume", "focus"}));
  EXPECT_EQ(VideoLines(), (Lines{"fullscreen play file://" + clip + " bg=black controls=full scaling=fill",
                                 "fullscreen end"}));
  // Fifteen steps of 0.1 add up with a rounding error, hence the tolerance.
  EXPECT_NEAR(world().journal().Entries().back().time, 1.5, 1e-9);
}

// The clip has no length sidecar. The test relies on it still playing after 2 s, or the second
// Play would write a line of its own.
TEST_F(FullScreenMoviePlayerTest, TheUserClosesItAndNothingElseStartsMeanwhile) {
  const std::string clip = WriteClip("clip.mp4");
  movie().Play(clip, kBlack, MovieControls::Full, MovieScaling::Fill);
  host.Advance(2);
  // The second clip is a real file, so a missing file cannot be what keeps it from starting.
  movie().Play(WriteClip("other.mp4"), kBlack, MovieControls::Full, MovieScaling::Fill);
  movie().Close();
  movie().Close();
  EXPECT_FALSE(movie().playing());
  // Time enough for a late second end, or a queued movie, to show up in the lines.
  host.Advance(10);
  EXPECT_EQ(VideoLines(), (Lines{"fullscreen play " + clip + " bg=black controls=full scaling=fill", "fullscreen end"}));
  EXPECT_EQ(notes, (Lines{"unfocus", "pause", "resume", "focus"}));
}

// Even without a file, Play takes the screen first. The next step writes the error, with the bare
// path in place of the URL, and then the usual end line.
TEST_F(FullScreenMoviePlayerTest, AMissingFileEndsInTheNextFrame) {
  const std::string missing = (host.storage() / "nothing.mp4").string();
  movie().Play("file://" + missing, kBlack, MovieControls::Full, MovieScaling::Fill);
  EXPECT_TRUE(movie().playing());
  host.Step();
  EXPECT_FALSE(movie().playing());
  EXPECT_EQ(VideoLines(), (Lines{"fullscreen play file://" + missing + " bg=black controls=full scaling=fill",
                                 "fullscreen error file not found: " + missing, "fullscreen end"}));
}

// A colour without a name is written in hex, each part scaled to 255 and rounded: 0.5 gives 127.5,
// so 128, which is 80.
TEST_F(FullScreenMoviePlayerTest, JournalNamesTheColourAndModes) {
  struct Case {
    Color background;
    MovieControls controls;
    MovieScaling scaling;
    std::string tail;
  } cases[] = {
      {Color{1, 1, 1, 1}, MovieControls::Minimal, MovieScaling::Fit, "bg=white controls=minimal scaling=fit"},
      {Color{1, 0, 0.5f, 1}, MovieControls::Hidden, MovieScaling::Crop, "bg=#ff0080 controls=hidden scaling=crop"},
  };
  const std::string clip = WriteClip("clip.mp4");
  for (const Case& c : cases) {
    movie().Play(clip, c.background, c.controls, c.scaling);
    EXPECT_EQ(VideoLines().back(), "fullscreen play " + clip + " " + c.tail);
    // Without this the next case's Play would be ignored, as a movie would still hold the screen.
    movie().Close();
  }
}

}  // namespace
}  // namespace orvella
