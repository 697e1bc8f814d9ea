// Timed calls: their order within a frame, calls made or cancelled while the
// step runs, short periods, and many calls at once.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/world.h"
#include "tests/support/test_host.h"

namespace orvella {
namespace {

struct Probe : Component {};

class TimedCallsTest : public ::testing::Test {
 public:  // the table of cases below arranges through these
  testing::TestHost host{0.25};
  Probe* a = nullptr;
  Probe* b = nullptr;
  std::vector<std::string> log;
  std::int64_t firstFrame = 0;  // frames are noted from here

  void SetUp() override {
    host.world().RegisterScene("S", [this](Scene& s) {
      a = &s.CreateObject("a").Add<Probe>();
      b = &s.CreateObject("b").Add<Probe>();
    });
    host.world().LoadSceneNow("S");
  }
  // Returns a callback instead of logging now; the frame number is read when the callback runs.
  std::function<void()> Note(const std::string& what) {
    return [this, what] { log.push_back(what + "@" + std::to_string(host.world().time().frameCount - firstFrame)); };
  }
};

TEST_F(TimedCallsTest, DueCallsOfOneFrameRunByDueTimeThenByCreation) {
  // Frame 1 reaches 0.25 s and takes the first four by due time: 0.1, 0.15 twice, 0.2. The tie
  // goes to the call made first, though the two have different owners. 0.3 falls in frame 2.
  a->CallLater("late", 0.2, Note("late"));
  b->CallLater("early", 0.1, Note("early"));
  a->CallLater("tie-first", 0.15, Note("tie-first"));
  b->CallLater("tie-second", 0.15, Note("tie-second"));
  a->CallLater("next-frame", 0.3, Note("next-frame"));
  host.Step(2);
  EXPECT_EQ(log, (std::vector<std::string>{"early@1", "tie-first@1", "tie-second@1", "late@1", "next-frame@2"}));
}

TEST_F(TimedCallsTest, TenThousandCallsDueInOneFrameAllRunInItInOrder) {
  constexpr int kCalls = 10'000;
  std::vector<int> order;
  // Made in reverse due order: a later call is due earlier, except for pairs sharing a due time.
  for (int i = 0; i < kCalls; ++i) {
    // One call of a pair belongs to each owner, so a tie cannot be settled owner by owner.
    Probe* owner = i % 2 ? a : b;
    // Integer division gives calls 2n and 2n + 1 the same due time. The times run from 0.2 down to
    // about 0.15, all within the first frame.
    const double due = 0.2 - 0.00001 * (i / 2);
    owner->CallLater("c" + std::to_string(i), due, [&order, i] { order.push_back(i); });
  }
  host.Step();
  ASSERT_EQ(order.size(), static_cast<std::size_t>(kCalls));
  for (int k = 0; k + 1 < kCalls; k += 2) {
    // Pair k/2 is due before pair k/2 - 1; within a pair the one made first runs first.
    const int pair = kCalls / 2 - 1 - k / 2;
    // At k = 0 the pair is 4999, so calls 9998 and 9999 come first; at k = 9998 it is pair 0.
    EXPECT_EQ(order[k], 2 * pair) << k;
    EXPECT_EQ(order[k + 1], 2 * pair + 1) << k;
  }
  EXPECT_FALSE(a->HasPendingCall());
  EXPECT_FALSE(b->HasPendingCall());
}

TEST_F(TimedCallsTest, APeriodShorterThanAFrameRunsOncePerFrameOnItsRhythm) {
  int runs = 0;
  // 25 periods fit in one frame, yet the call runs once a frame and the missed beats are not made
  // up.
  a->CallRepeating("fast", 0.0, 0.01, [&] { ++runs; });
  host.Step(4);
  EXPECT_EQ(runs, 4);
  // A period between one and two frames keeps its own beat, not the frames'.
  b->CallRepeating("beat", 0.25, 0.4, Note("beat"));
  host.Step(8);  // beats due at 1.25, 1.65, 2.05, 2.45, 2.85: frames 5, 7, 9, 10, 12
  // The next beat counts from the last due time, not from the frame that ran it: after 2.05 comes
  // 2.45, in frame 10. Counting from frame 9, at 2.25 s, would give 2.65 and frame 11.
  EXPECT_EQ(log, (std::vector<std::string>{"beat@5", "beat@7", "beat@9", "beat@10", "beat@12"}));
  EXPECT_EQ(runs, 12);
}

TEST_F(TimedCallsTest, ALongFrameRunsARepeatingCallOnceAndKeepsItsPhase) {
  a->CallRepeating("tick", 1.0, 1.0, Note("tick"));
  // This Step takes the length of one frame in seconds, where host.Step takes a number of frames.
  host.world().Step(3.5);  // beats at 1, 2 and 3 fall in this one frame
  host.world().Step(0.25);
  host.world().Step(0.25);  // t = 4.0: the next beat of the first rhythm
  // Beats 2 and 3 bring no extra runs, but the phase stays: 3.75 s has no beat and 4.0 s has one.
  // Counting from the run at 3.5 s would move it to 4.5 s.
  EXPECT_EQ(log, (std::vector<std::string>{"tick@1", "tick@3"}));
}

TEST_F(TimedCallsTest, AZeroDelayCallMadeDuringTheStepRunsInTheSameFrame) {
  // The new call is due at once, so the step has to accept new entries while it is working through
  // the due ones.
  a->CallLater("first", 0.1, [this] { b->CallLater("follow-up", 0, Note("follow-up")); });
  host.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"follow-up@1"}));
}

TEST_F(TimedCallsTest, ACallReArmingItselfAtOnceWaitsForTheNextFrame) {
  // The lambda refers to this variable instead of holding a copy of itself, so again has to
  // outlive the steps.
  std::function<void()> again = [&] {
    Note("again")();
    a->CallLater("again", 0, again);
  };
  a->CallLater("again", 0.1, again);
  host.Step(3);  // would never end without the guard
  EXPECT_EQ(log, (std::vector<std::string>{"again@1", "again@2", "again@3"}));
  // Two names calling each other are held the same way.
  a->CancelCalls();
  log.clear();
  // Both are declared before either is assigned, since each lambda refers to the other and reads
  // it when it runs.
  std::function<void()> ping, pong;
  ping = [&] { Note("ping")(); b->CallLater("pong", 0, pong); };
  pong = [&] { Note("pong")(); a->CallLater("ping", 0, ping); };
  a->CallLater("ping", 0, ping);
  host.Step(2);
  // pong is new in frame 4 and runs there, but ping has already run in that frame, so its next
  // call waits for frame 5.
  EXPECT_EQ(log, (std::vector<std::string>{"ping@4", "pong@4", "ping@5", "pong@5"}));
}

TEST_F(TimedCallsTest, CancellingDuringTheStep) {
  struct Case {
    const char* what;
    std::function<void(TimedCallsTest&)> arrange;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"a call cancels a later one due in the same frame",
       [](TimedCallsTest& t) {
         // victim is already due when canceller runs, so the cancel must reach calls waiting their
         // turn in this frame. bystander has the same owner and due time and must still run.
         t.a->CallLater("canceller", 0.1, [&t] { t.b->CancelCalls("victim"); });
         t.b->CallLater("victim", 0.2, t.Note("victim"));
         t.b->CallLater("bystander", 0.2, t.Note("bystander"));
       },
       {"bystander@1"}},
      {"a repeating call cancels itself",
       [](TimedCallsTest& t) {
         t.a->CallRepeating("self", 0.1, 0.25, [&t] {
           t.Note("self")();
           // Without the cancel, the beats at 0.35 and 0.6 s would add entries in frames 2 and 3.
           t.a->CancelCalls("self");
         });
       },
       {"self@1"}},
      {"a repeating call cancels and remakes its own name",
       [](TimedCallsTest& t) {
         t.a->CallRepeating("r", 0.1, 0.25, [&t] {
           t.Note("old")();
           // The callback goes on using its capture after cancelling its own call, so the callable
           // has to stay alive until it returns. The new call of the same name must not be swept
           // away with the old one.
           t.a->CancelCalls("r");
           t.a->CallLater("r", 0.25, t.Note("new"));
         });
       },
       {"old@1", "new@2"}},
      {"a call cancels every call of its owner, its own next beat included",
       [](TimedCallsTest& t) {
         t.a->CallRepeating("r", 0.1, 0.25, [&t] {
           t.Note("r")();
           // other is due at 0.2 s, later in this same frame, and is dropped with the rest.
           t.a->CancelCalls();
         });
         t.a->CallLater("other", 0.2, t.Note("other"));
       },
       {"r@1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Loading again replaces a and b and drops earlier calls. The frame count runs on, so
    // firstFrame is set anew to keep the expected numbers counting from 1.
    host.world().LoadSceneNow("S");
    log.clear();
    firstFrame = host.world().time().frameCount;
    c.arrange(*this);
    host.Step(3);
    EXPECT_EQ(log, c.expected);
  }
}

TEST_F(TimedCallsTest, PendingLookUpsDuringAndAfterACall) {
  // Both flags start as the opposite of what is expected, so a callback that did not run would
  // fail the test.
  bool onceSeesItself = true, repeatingSeesItself = false;
  a->CallLater("once", 0.1, [&] { onceSeesItself = a->HasPendingCall("once"); });
  a->CallRepeating("rep", 0.1, 1.0, [&] { repeatingSeesItself = a->HasPendingCall("rep"); });
  host.Step();
  EXPECT_FALSE(onceSeesItself) << "a call that runs once is gone when it runs";
  EXPECT_TRUE(repeatingSeesItself);
  EXPECT_FALSE(a->HasPendingCall("once"));
  EXPECT_TRUE(a->HasPendingCall("rep"));
  EXPECT_FALSE(b->HasPendingCall());
}

TEST_F(TimedCallsTest, CancelByNameAmongManyTouchesOnlyThatName) {
  int kept = 0;
  for (int i = 0; i < 1000; ++i) {
    a->CallLater("n" + std::to_string(i % 10), 0.1, [&] { ++kept; });
    b->CallLater("n3", 0.1, [&] { ++kept; });
  }
  // The same name with another due time: the cancel goes by owner and name, whatever the time.
  a->CallLater("n3", 0.2, [] { FAIL() << "cancelled"; });
  a->CancelCalls("n3");
  EXPECT_FALSE(a->HasPendingCall("n3"));
  EXPECT_TRUE(a->HasPendingCall("n4"));
  EXPECT_TRUE(b->HasPendingCall("n3"));
  host.Step();
  // a loses the 100 calls named n3 out of its 1000, and b keeps all of its own under that name.
  EXPECT_EQ(kept, 900 + 1000);
}

TEST_F(TimedCallsTest, ManyCancelledCallsLeaveTheOthersOnTime) {
  // Due times spread from 0 to 49.9 s, so the cancelled calls lie before, between and after those
  // that stay.
  for (int i = 0; i < 500; ++i) a->CallLater("gone" + std::to_string(i), 0.1 * i, [] { FAIL() << "cancelled"; });
  b->CallLater("third", 0.6, Note("third"));
  b->CallLater("first", 0.1, Note("first"));
  b->CallRepeating("second", 0.3, 0.5, Note("second"));
  a->CancelCalls();
  // Made after the cancel, so it must run: 0.4 s falls in frame 2, behind second at 0.3 s.
  a->CallLater("after", 0.4, Note("after"));
  host.Step(4);
  EXPECT_EQ(log, (std::vector<std::string>{"first@1", "second@2", "after@2", "third@3", "second@4"}));
}

TEST_F(TimedCallsTest, ADestroyedOwnerKeepsItsCallsUntilTheFrameEndsThenHasNone) {
  Probe* doomed = a;
  a->CallLater("this-frame", 0.1, Note("this-frame"));
  a->CallRepeating("rhythm", 0.1, 0.25, Note("rhythm"));
  // The object goes at the end of the frame, so both calls run in frame 1 and the beat at 0.35 s
  // never comes.
  host.world().scene()->Destroy(a->sceneObject());
  host.Step(3);
  EXPECT_EQ(log, (std::vector<std::string>{"this-frame@1", "rhythm@1"}));
  // The object is gone by now; doomed is just an address to ask by and must not be followed.
  EXPECT_FALSE(host.world().timers().IsPending(doomed));
}

}  // namespace
}  // namespace orvella
