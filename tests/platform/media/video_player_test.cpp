// The simulated video player: preparation, playback on the virtual clock,
// seeks, surfaces and its journal lines.
#include "platform/media/video_player.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/media/surface.h"
#include "tests/platform/media/media_fixture.h"

namespace orvella {
namespace {

using Lines = std::vector<std::string>;

// Gives each test a loaded scene in which one object, Target, carries a player and two surfaces as
// children. The scene owns them; the pointers here only borrow, so a test that destroys one must
// not use its pointer afterwards. The journal lines name these objects by path, such as
// "Target/Player", so renaming one here changes the expected lines in the tests.
class VideoPlayerTest : public testing::MediaFixture {
 protected:
  VideoPlayer* player = nullptr;
  Surface* flat = nullptr;
  Surface* vertical = nullptr;
  std::string clip;

  void SetUp() override {
    clip = WriteClip("clip.mp4");
    // The builder fills in the pointers, so they can be used once LoadSceneNow below has returned.
    world().RegisterScene("S", [this](Scene& s) {
      SceneObject& target = s.CreateObject("Target");
      player = &s.CreateObject("Player", &target).Add<VideoPlayer>();
      flat = &s.CreateObject("Video", &target).Add<Surface>();
      vertical = &s.CreateObject("VideoVertical", &target).Add<Surface>();
    });
    world().LoadSceneNow("S");
  }

  // Prepared and playing from time 0.
  void StartPlaying(const std::string& path) {
    player->SetUrl(path);
    player->Play();
    // One step both finishes the preparation and starts the play asked for; the position is still
    // 0 after it, so tests count their time from the next step.
    host.Step();
    // A failed ASSERT in a helper returns from the helper only; the calling test would carry on.
    ASSERT_TRUE(player->isPlaying());
  }
};

// Follows one clip through its first two frames. The listener records what the player says of
// itself at the moment of the event, because by the time the step returns the play has started and
// the difference can no longer be seen.
TEST_F(VideoPlayerTest, PreparesInTheNextFrameThenStartsAPlayAskedForBefore) {
  struct Seen {
    std::int64_t frame;
    bool prepared, playing;
  };
  std::vector<Seen> seen;
  player->AddPreparedListener([&](VideoPlayer& p) {
    seen.push_back({world().time().frameCount, p.isPrepared(), p.isPlaying()});
  });
  player->SetUrl("file://" + clip);
  player->Play();
  EXPECT_FALSE(player->isPrepared());
  EXPECT_FALSE(player->isPlaying()) << "nothing plays before the clip is prepared";

  host.Step();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].frame, 1);
  EXPECT_TRUE(seen[0].prepared);
  EXPECT_FALSE(seen[0].playing) << "the prepared event comes before the requested play starts";
  EXPECT_TRUE(player->isPlaying());
  EXPECT_EQ(player->time(), 0) << "the frame in which playback starts does not move it";

  // A step lasts 0.1 s on the virtual clock, which is the unit behind the positions expected
  // throughout these tests.
  host.Step();
  EXPECT_NEAR(player->time(), 0.1, 1e-9);
  player->Prepare();  // already prepared: no new preparation, no second event
  host.Step();
  EXPECT_EQ(seen.size(), 1u);
  EXPECT_EQ(VideoLines(), (Lines{"Target/Player play", "Target/Player prepare file://" + clip}));
}

// Asks its player to prepare in its own Update, which runs before the player's.
class EarlyAsker : public Component {
 public:
  VideoPlayer* player = nullptr;
  // Any frame after the first would do, as long as the test steps at least one frame beyond it.
  std::int64_t askInFrame = 2;
  void Update() override {
    if (world().time().frameCount == askInFrame) player->Prepare();
  }
};

// The asker is created before the player, so its Update in frame 2 asks before the player has had
// its own turn in that frame. A player that finished at its next Update would report frame 2; the
// expected 3 shows that a full frame boundary lies between asking and being prepared.
TEST_F(VideoPlayerTest, APreparationAskedForDuringAFrameEndsInTheNextOne) {
  EarlyAsker* asker = nullptr;
  VideoPlayer* late = nullptr;
  world().RegisterScene("Early", [&](Scene& s) {
    asker = &s.CreateObject("Asker").Add<EarlyAsker>();
    late = &s.CreateObject("Late").Add<VideoPlayer>();
  });
  world().LoadSceneNow("Early");
  // Linked only after loading, which is early enough because the asker does not touch its player
  // before frame 2.
  asker->player = late;
  late->SetUrl(clip);
  std::int64_t preparedIn = 0;
  late->AddPreparedListener([&](VideoPlayer&) { preparedIn = world().time().frameCount; });
  host.Step(3);
  EXPECT_EQ(preparedIn, 3);
}

// A media stack that opens in the background: each clip is ready when the
// test says so.
class SlowVideo final : public VideoBackend {
 public:
  // Shared by the clip and the test, so the test can still set `ready` on an opening whose clip
  // the player has already dropped.
  struct Pending {
    std::string path;
    bool ready = false;
  };
  class Clip final : public VideoClip {
   public:
    explicit Clip(std::shared_ptr<Pending> pending) : pending_(std::move(pending)) {}
    std::optional<ClipOpening> TakeOpening() override {
      if (!pending_->ready) return std::nullopt;
      // Two seconds at 10 frames a second, with an empty error to mark success.
      return ClipOpening{ClipInfo{2, 10}, ""};
    }
    std::optional<VideoFrame> FrameAt(double) override { return std::nullopt; }

   private:
    std::shared_ptr<Pending> pending_;
  };

  // One entry per call to Open, in order, kept for the whole test: its size shows how often the
  // player asked and its index tells the openings apart.
  std::vector<std::shared_ptr<Pending>> opened;

  std::unique_ptr<VideoClip> Open(const std::string& path) override {
    opened.push_back(std::make_shared<Pending>(Pending{path}));
    return std::make_unique<Clip>(opened.back());
  }
  std::unique_ptr<FullScreenMovie> PlayFullScreen(const std::string&, const MovieStyle&) override { return nullptr; }
};

// Drives two openings by hand. The first is made ready only after its address was replaced, so a
// player that still listened to it would count a prepared event too early or take its result for
// the new address.
TEST_F(VideoPlayerTest, APreparationWaitsForTheBackendAndADroppedOneNeverArrives) {
  SlowVideo slow;
  world().SetService<VideoBackend>(&slow);
  int prepared = 0;
  player->AddPreparedListener([&](VideoPlayer&) { ++prepared; });
  player->SetUrl("file://" + clip);
  player->Play();
  // Several frames without a result must lead to one opening that is asked again, not to a new
  // opening each frame.
  host.Step(3);
  ASSERT_EQ(slow.opened.size(), 1u);
  EXPECT_EQ(slow.opened[0]->path, clip) << "the backend is handed the path, not the address";
  EXPECT_FALSE(player->isPrepared());

  player->SetUrl("other.mp4");  // the first opening is dropped while under way
  player->Prepare();
  // The dropped opening gets its result while the second is still waiting; the count must stay at
  // 0 after the next step.
  slow.opened[0]->ready = true;
  host.Step();
  EXPECT_EQ(prepared, 0);
  slow.opened[1]->ready = true;
  host.Step();
  EXPECT_EQ(prepared, 1);
  EXPECT_DOUBLE_EQ(player->length(), 2);
  EXPECT_FALSE(player->isPlaying()) << "the play asked for the dropped address went with it";
  EXPECT_EQ(slow.opened.size(), 2u);
}

TEST_F(VideoPlayerTest, AddressesThatDoNotLeadToAFileReportAnErrorInTheNextFrame) {
  const std::string missing = (host.storage() / "media" / "gone.mp4").string();
  struct Case {
    std::string address;
    std::string error;  // empty: prepares
  } cases[] = {
      {"file://" + clip, ""},
      {clip, ""},
      {"file://" + missing, "file not found: " + missing},
      {missing, "file not found: " + missing},
      {"", "no video address"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    std::vector<std::string> errors;
    // The listener refers to this round's `errors`, so it has to be removed before the round ends;
    // otherwise the next event would write to a vector that is gone.
    ListenerId id = player->AddErrorListener([&](VideoPlayer&, const std::string& m) { errors.push_back(m); });
    player->SetUrl(c.address);
    player->Play();
    EXPECT_TRUE(errors.empty()) << "errors come in the next frame";
    host.Step();
    EXPECT_EQ(player->isPrepared(), c.error.empty());
    EXPECT_EQ(player->isPlaying(), c.error.empty());
    if (!c.error.empty()) {
      EXPECT_EQ(errors, Lines{c.error});
      EXPECT_EQ(VideoLines().back(), "Target/Player error " + c.error);
      // A further frame gives a play request that had survived the error the chance to start.
      host.Step();
      EXPECT_FALSE(player->isPlaying()) << "a failed preparation drops the play request";
    }
    player->RemoveErrorListener(id);
    // Setting the address already held does nothing, so a different one in between makes the next
    // case start from an unprepared player.
    player->SetUrl("reset");
  }
}

// The clip lasts 1 s and 25 steps at half speed cover 25 × 0.05 = 1.25 s. Looping carries the
// excess over to 0.25 and goes on playing; without looping the position stops at 1.0, playback
// ends and the journal gets its end line.
TEST_F(VideoPlayerTest, PositionFollowsScaledTimeAndLoopingWrapsAtTheEnd) {
  const std::string second = WriteClip("second.mp4", "1 10");
  struct Case {
    bool looping;
    double time;
    bool playing;
  } cases[] = {{true, 0.25, true}, {false, 1.0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.looping);
    player->SetUrl(second);
    player->SetLooping(c.looping);
    world().SetTimeScale(0.5);  // 0.05 s of clip per frame
    // The address is already set, so the SetUrl inside changes nothing and the looping choice
    // above stays in force.
    StartPlaying(second);
    host.Step(25);
    EXPECT_NEAR(player->time(), c.time, 1e-6);
    EXPECT_EQ(player->isPlaying(), c.playing);
    EXPECT_EQ(VideoLines().back() == "Target/Player end", !c.looping);
    player->SetUrl("reset");
  }
}

// Length and rate fall back separately, but in order. "3 -5" keeps its length and takes the
// default rate, giving 3 × 30 = 90 frames, while "-1 25" loses its good rate along with the bad
// length and gives 10 × 30 = 300.
TEST_F(VideoPlayerTest, ClipLengthAndFrameRateComeFromTheSidecarOrTheDefaults) {
  struct Case {
    std::optional<std::string> sidecar;
    double length, frameRate;
    std::int64_t frames;
  } cases[] = {
      {std::nullopt, 10, 30, 300}, {"2.5 24", 2.5, 24, 60}, {"4\n", 4, 30, 120},
      {"soon", 10, 30, 300},       {"-1 25", 10, 30, 300},  {"3 -5", 3, 30, 90},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sidecar.value_or("no sidecar"));
    // A new file name each round changes the address, which drops the previous clip without a
    // reset.
    player->SetUrl(WriteClip("c" + std::to_string(n++) + ".mp4", c.sidecar));
    EXPECT_EQ(player->length(), 0) << "unknown until prepared";
    EXPECT_EQ(player->frameCount(), 0);
    player->Prepare();
    host.Step();
    EXPECT_DOUBLE_EQ(player->length(), c.length);
    EXPECT_DOUBLE_EQ(player->frameRate(), c.frameRate);
    EXPECT_EQ(player->frameCount(), c.frames);
  }
}

// The clip has the default 10 s at 30 frames a second, so 2.5 s is frame 75 and frame 45 is 1.5 s.
// A time past the end is held at 10 s, yet its frame is 299, because frames count from 0 and 300
// would lie outside the clip. The journal rounds to three decimals (0.033) while the position
// keeps the exact 1/30.
TEST_F(VideoPlayerTest, SeeksByTimeAndByFrameStayInsideTheClip) {
  struct Case {
    bool byFrame;
    double value;
    double time;
    std::int64_t frame;
    std::string line;
  } cases[] = {
      {false, 2.5, 2.5, 75, "seek 2.5"}, {true, 45, 1.5, 45, "seek 1.5"},  {true, 1, 1.0 / 30, 1, "seek 0.033"},
      {false, -3, 0, 0, "seek 0"},       {false, 99, 10, 299, "seek 10"}, {true, 0, 0, 0, "seek 0"},
  };
  player->SetUrl(clip);
  player->Prepare();
  host.Step();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    if (c.byFrame)
      player->SetFrame(static_cast<std::int64_t>(c.value));
    else
      player->SetTime(c.value);
    EXPECT_NEAR(player->time(), c.time, 1e-9);
    EXPECT_EQ(player->frame(), c.frame);
    EXPECT_EQ(VideoLines().back(), "Target/Player " + c.line);
  }
}

// Neither a frame number nor an upper limit can be settled before the clip is known, so the seek
// is kept until then. At 25 frames a second frame 50 becomes 2 s, and 20 s is cut to the length of
// 8.
TEST_F(VideoPlayerTest, ASeekBeforePreparationTakesEffectWithIt) {
  const std::string slow = WriteClip("slow.mp4", "8 25");
  struct Case {
    bool byFrame;
    double value, time;
    std::string line;
  } cases[] = {{false, 4, 4, "seek 4"}, {true, 50, 2, "seek 2"}, {false, 20, 8, "seek 8"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    player->SetUrl(slow);
    if (c.byFrame)
      player->SetFrame(static_cast<std::int64_t>(c.value));
    else
      player->SetTime(c.value);
    player->Play();
    double timeAtEvent = -1;
    ListenerId id = player->AddPreparedListener([&](VideoPlayer& p) { timeAtEvent = p.time(); });
    host.Step();
    EXPECT_DOUBLE_EQ(timeAtEvent, c.time) << "the position is in place when the prepared event runs";
    // Earlier rounds have left their own lines in the journal, so only the last three are
    // compared. The size check keeps the iterator arithmetic below inside the vector.
    const Lines lines = VideoLines();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(Lines(lines.end() - 3, lines.end()),
              (Lines{"Target/Player play", "Target/Player prepare " + slow, "Target/Player " + c.line}));
    player->RemovePreparedListener(id);
    player->SetUrl("reset");
  }
}

// Repeated calls to Pause and Stop must leave one journal line each, which the full list at the
// end checks.
TEST_F(VideoPlayerTest, PauseKeepsThePositionStopRewindsAndRepeatsChangeNothing) {
  StartPlaying(clip);
  host.Step(10);
  player->Pause();
  player->Pause();
  host.Step(5);
  EXPECT_FALSE(player->isPlaying());
  EXPECT_NEAR(player->time(), 1.0, 1e-9);
  player->Play();
  // A prepared clip resumes straight from Play, so all five steps count: 1.0 + 5 × 0.1 = 1.5.
  host.Step(5);
  EXPECT_NEAR(player->time(), 1.5, 1e-9) << "resumes where it paused";
  player->Stop();
  player->Stop();
  EXPECT_FALSE(player->isPlaying());
  EXPECT_EQ(player->time(), 0);
  EXPECT_TRUE(player->isPrepared()) << "a stopped clip stays prepared";
  player->Play();
  EXPECT_TRUE(player->isPlaying()) << "and plays again at once";
  EXPECT_EQ(VideoLines(), (Lines{"Target/Player play", "Target/Player prepare " + clip, "Target/Player pause",
                                 "Target/Player play", "Target/Player stop", "Target/Player play"}));
}

// The stop line in the journal comes from the change of address, as nothing here calls Stop.
// Prepare alone follows, so no second play line may appear.
TEST_F(VideoPlayerTest, ANewAddressDropsThePreparationAndStopsPlayback) {
  StartPlaying(clip);
  host.Step(3);
  player->SetUrl(clip);  // the same address changes nothing
  EXPECT_TRUE(player->isPlaying());
  const std::string other = WriteClip("other.mp4");
  player->SetUrl("file://" + other);
  EXPECT_FALSE(player->isPrepared());
  EXPECT_FALSE(player->isPlaying());
  EXPECT_EQ(player->time(), 0);
  player->Prepare();
  host.Step();
  EXPECT_TRUE(player->isPrepared());
  EXPECT_EQ(VideoLines(), (Lines{"Target/Player play", "Target/Player prepare " + clip, "Target/Player stop",
                                 "Target/Player prepare file://" + other}));
}

// The link has two ends, the player's target and the surface's source, and each change must update
// both. When a second player takes the surface, the first player's "none" line comes before the
// new owner's line.
TEST_F(VideoPlayerTest, TheTargetSurfaceKnowsWhoDrawsIntoIt) {
  player->SetTargetSurface(flat);
  EXPECT_EQ(flat->source(), player);
  player->SetTargetSurface(vertical);
  EXPECT_EQ(flat->source(), nullptr);
  EXPECT_EQ(vertical->source(), player);
  EXPECT_EQ(player->targetSurface(), vertical);

  // A second player taking the surface leaves the first without one.
  VideoPlayer& second = world().scene()->CreateObject("Second").Add<VideoPlayer>();
  second.SetTargetSurface(vertical);
  EXPECT_EQ(vertical->source(), &second);
  EXPECT_EQ(player->targetSurface(), nullptr);

  // The step lets the destruction take effect before the link is checked. Losing a target this way
  // adds no journal line, so the list below ends with the second player's renderer line.
  world().scene()->Destroy(vertical->sceneObject());
  host.Step();
  EXPECT_EQ(second.targetSurface(), nullptr) << "a destroyed surface is nobody's target";
  EXPECT_EQ(VideoLines(), (Lines{"Target/Player renderer Target/Video", "Target/Player renderer Target/VideoVertical",
                                 "Target/Player renderer none", "Second renderer Target/VideoVertical"}));
}

// Surfaces on a target start hidden, and a hidden object's components are
// destroyed without ever having come to life: the link must still go.
TEST_F(VideoPlayerTest, ALinkToAHiddenSurfaceOrPlayerEndsWhenEitherIsDestroyed) {
  Scene& scene = *world().scene();
  SceneObject& hiddenSurface = scene.CreateObject("HiddenSurface");
  // Hidden before the component is added, so the component never comes to life; a link cleared
  // only by the hooks of a living component would be left dangling.
  hiddenSurface.SetActiveFlag(false);
  Surface& surface = hiddenSurface.Add<Surface>();
  player->SetTargetSurface(&surface);
  scene.Destroy(hiddenSurface);
  host.Step();
  EXPECT_EQ(player->targetSurface(), nullptr);
  // Changing the target makes the player let go of its old one, which would reach into a destroyed
  // surface if the link had survived.
  player->SetTargetSurface(flat);  // lets go of nothing that is gone

  SceneObject& hiddenPlayer = scene.CreateObject("HiddenPlayer");
  hiddenPlayer.SetActiveFlag(false);
  hiddenPlayer.Add<VideoPlayer>().SetTargetSurface(vertical);
  scene.Destroy(hiddenPlayer);
  host.Step();
  EXPECT_EQ(vertical->source(), nullptr);
  // The hidden player's end must clear only its own surface, not the link between the other two.
  EXPECT_EQ(flat->source(), player);
}

// The journal records changes, not calls: the repeated mode adds nothing, and the initial Stretch
// has no line.
TEST_F(VideoPlayerTest, AspectModeChangesAreJournaled) {
  EXPECT_EQ(player->aspectMode(), AspectMode::Stretch);
  player->SetAspectMode(AspectMode::FitVertically);
  player->SetAspectMode(AspectMode::FitVertically);
  player->SetAspectMode(AspectMode::Stretch);
  EXPECT_EQ(VideoLines(), (Lines{"Target/Player aspect fit-vertically", "Target/Player aspect stretch"}));
}

TEST_F(VideoPlayerTest, ShowingThePlayerStartsItOnlyWhenAskedAndHidingItPauses) {
  EXPECT_FALSE(player->playWhenShown());
  for (bool playWhenShown : {false, true}) {
    SCOPED_TRACE(playWhenShown);
    player->SetUrl(clip);
    // The flag has to be set before the object is hidden and shown again, as it is the showing
    // that acts on it.
    player->SetPlayWhenShown(playWhenShown);
    player->sceneObject().SetActiveFlag(false);
    player->sceneObject().SetActiveFlag(true);
    host.Step();
    EXPECT_EQ(player->isPlaying(), playWhenShown);
    player->SetUrl("reset");
  }
  StartPlaying(clip);
  host.Step(4);
  player->sceneObject().SetActiveFlag(false);
  EXPECT_FALSE(player->isPlaying());
  EXPECT_EQ(VideoLines().back(), "Target/Player pause");
  // Hiding pauses rather than stops, so the four steps played, 0.4 s, are kept.
  EXPECT_NEAR(player->time(), 0.4, 1e-9);
}

TEST_F(VideoPlayerTest, RemovedListenersAreNotCalled) {
  int kept = 0, removed = 0;
  // Captured by reference, because the first listener is added before the one it removes has an
  // id; it reads the real value when the event runs.
  ListenerId gone = 0;
  // A listener may remove another one during the event; that one is skipped.
  player->AddPreparedListener([&](VideoPlayer& p) { p.RemovePreparedListener(gone); });
  gone = player->AddPreparedListener([&](VideoPlayer&) { ++removed; });
  player->AddPreparedListener([&](VideoPlayer&) { ++kept; });
  player->SetUrl(clip);
  player->Prepare();
  host.Step();
  player->SetUrl(WriteClip("again.mp4"));
  player->Prepare();
  host.Step();
  // Two preparations reach the kept listener twice. In the second event the first listener removes
  // an id that is already gone, which must do no harm to the listeners after it.
  EXPECT_EQ(kept, 2);
  EXPECT_EQ(removed, 0);
}

}  // namespace
}  // namespace orvella
