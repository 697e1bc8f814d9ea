// Tasks and timed calls on the virtual clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/world.h"
#include "tests/support/test_host.h"

namespace orvella {
namespace {

// An empty component from which the tests start their tasks and timed calls.
struct Probe : Component {};

// Coroutine lambdas are named so that their captures outlive the task.
class TasksAndTimers : public ::testing::Test {
 protected:
  // Quarter-second frames are exact in binary, so a wait of 1.0 s ends in frame 4 with no
  // rounding.
  testing::TestHost host{0.25};
  Probe* probe = nullptr;
  std::vector<std::string> log;

  void SetUp() override {
    host.world().RegisterScene("S", [this](Scene& s) { probe = &s.CreateObject("p").Add<Probe>(); });
    host.world().RegisterScene("Empty", [](Scene&) {});
    host.world().LoadSceneNow("S");
  }
  // Adds the current frame number, which is 0 until the first step, so that one log shows both
  // order and timing.
  void Note(const std::string& what) {
    log.push_back(what + "@" + std::to_string(host.world().time().frameCount));
  }
  // The arguments are taken by value, so wait and what live in the coroutine frame and outlast the
  // call that started the task.
  template <class Awaitable>
  Task NoteAfter(Awaitable wait, std::string what) {
    co_await wait;
    Note(what);
  }
};

TEST_F(TasksAndTimers, TaskRunsAtOnceThenResumesInTheRightFrames) {
  auto task = [this]() -> Task {
    Note("begin");
    co_await WaitSeconds{1.0};  // 0.25 s frames: due in frame 4
    Note("after-1s");
    co_await NextFrame{};
    Note("next");
    // The end of the frame comes later in the frame already running, so this step shares frame 5
    // with the one before.
    co_await EndOfFrame{};
    Note("end-of-frame");
  };
  probe->StartTask(task());
  EXPECT_EQ(log, (std::vector<std::string>{"begin@0"})) << "runs up to its first wait before StartTask returns";
  // The work ends in frame 5; the sixth step shows that nothing is left to resume.
  host.Step(6);
  EXPECT_EQ(log, (std::vector<std::string>{"begin@0", "after-1s@4", "next@5", "end-of-frame@5"}));
  EXPECT_EQ(host.world().tasks().Count(), 0u);
}

TEST_F(TasksAndTimers, TaskWithoutAWaitEndsBeforeStartTaskReturns) {
  auto task = [this]() -> Task {
    Note("whole");
    co_return;
  };
  EXPECT_EQ(probe->StartTask(task()), 0u) << "an ended task has no id to stop";
  EXPECT_EQ(log, (std::vector<std::string>{"whole@0"}));
  // A further frame must not run the finished body again.
  host.Step();
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(TasksAndTimers, NestedTaskAndWaitUntil) {
  bool ready = false;
  auto inner = [this]() -> Task {
    Note("inner");
    co_await NextFrame{};
    Note("inner-done");
  };
  auto outer = [&, this]() -> Task {
    // Awaiting a task runs it at once up to its first wait, so inner starts in frame 0. When it
    // ends in frame 1, outer goes on in that same frame.
    co_await inner();
    Note("outer-after-inner");
    co_await WaitUntilTrue{[&] { return ready; }};
    Note("ready");
  };
  probe->StartTask(outer());
  host.Step(3);
  // The condition was false through frame 3, so the first check that can pass is in frame 4.
  ready = true;
  host.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"inner@0", "inner-done@1", "outer-after-inner@1", "ready@4"}));
}

TEST_F(TasksAndTimers, StoppedTasksNeverRunTheirRemainingSteps) {
  // name is a by-value parameter and so lives in the task's own frame; the temporary strings
  // passed below are gone once StartTask returns.
  auto forever = [this](std::string name) -> Task {
    for (;;) {
      co_await NextFrame{};
      Note(name);
    }
  };
  TaskId a = probe->StartTask(forever("a"));
  probe->StartTask(forever("b"));
  host.Step();
  // Both tasks have noted frame 1. Stopping one by its id leaves the other to run in frame 2,
  // until StopAllTasks ends that one before frame 3.
  probe->StopTask(a);
  host.Step();
  probe->StopAllTasks();
  host.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"a@1", "b@1", "b@2"}));
}

TEST_F(TasksAndTimers, TaskStoppingItselfEndsAtItsNextWait) {
  auto self = [this]() -> Task {
    co_await NextFrame{};
    // Stopping does not cut off code that is running; the task is dropped when it reaches its next
    // wait.
    probe->StopAllTasks();
    Note("rest of this step still runs");
    co_await NextFrame{};
    Note("never");
  };
  probe->StartTask(self());
  host.Step(3);
  EXPECT_EQ(log, (std::vector<std::string>{"rest of this step still runs@1"}));
}

TEST_F(TasksAndTimers, RepeatingCallFiresOnItsRhythmUntilCancelledByName) {
  // The first delay of 0.5 s ends in frame 2, and a period of 1.0 s adds four frames each time: 2,
  // 6, 10.
  probe->CallRepeating("tick", 0.5, 1.0, [this] { Note("tick"); });
  probe->CallLater("other", 0.25, [this] { Note("other"); });
  EXPECT_TRUE(probe->HasPendingCall("tick"));
  host.Step(10);  // virtual 2.5 s: ticks at 0.5, 1.5, 2.5
  probe->CancelCalls("tick");
  EXPECT_FALSE(probe->HasPendingCall("tick"));
  // Two further beats, in frames 14 and 18, would show up here if the cancel had not taken hold.
  host.Step(8);
  EXPECT_EQ(log, (std::vector<std::string>{"other@1", "tick@2", "tick@6", "tick@10"}));
  EXPECT_FALSE(probe->HasPendingCall());
}

TEST_F(TasksAndTimers, TimeScaleSlowsScaledWaitsOnly) {
  // A frame now adds 0.125 s of scaled time, so 1.0 s takes 8 frames, while the real wait still
  // counts 0.25 s a frame and takes 4.
  host.world().SetTimeScale(0.5);
  probe->CallLater("scaled", 1.0, [this] { Note("scaled"); });
  auto real = [this]() -> Task {
    co_await WaitRealSeconds{1.0};
    Note("real");
  };
  probe->StartTask(real());
  host.Step(8);
  EXPECT_EQ(log, (std::vector<std::string>{"real@4", "scaled@8"}));
}

TEST_F(TasksAndTimers, SceneLoadEndsTasksAndTimedCalls) {
  auto task = [this]() -> Task {
    co_await WaitSeconds{1.0};
    Note("task");
  };
  probe->StartTask(task());
  probe->CallRepeating("r", 0.5, 0.5, [this] { Note("timer"); });
  host.world().LoadScene("Empty");
  host.Step();  // the load happens at the end of this frame
  // The timer would have been due in frame 2 and the task in frame 4, both inside these steps.
  // probe went with its scene, so the checks below ask the world instead.
  host.Step(8);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(host.world().tasks().Count(), 0u);
  EXPECT_FALSE(host.world().timers().IsPending(nullptr));
}

TEST_F(TasksAndTimers, DeactivatingTheObjectStopsItsTasksButNotItsTimedCalls) {
  auto task = [this]() -> Task {
    co_await NextFrame{};
    Note("task");
  };
  probe->StartTask(task());
  probe->CallLater("t", 0.25, [this] { Note("timer"); });
  // Deactivated before a frame has run: the task loses its first resume, yet the call due at 0.25
  // s still fires in frame 1.
  probe->sceneObject().SetActiveFlag(false);
  host.Step(2);
  EXPECT_EQ(log, (std::vector<std::string>{"timer@1"}));
}

TEST_F(TasksAndTimers, ExceptionInATaskReachesTheFrame) {
  auto failing = []() -> Task {
    co_await NextFrame{};
    throw std::runtime_error("boom");
  };
  probe->StartTask(failing());
  EXPECT_THROW(host.Step(), std::runtime_error);
}

TEST_F(TasksAndTimers, AFailingTaskLeavesTheOthersOfItsFrameWaiting) {
  auto failing = []() -> Task {
    co_await NextFrame{};
    throw std::runtime_error("boom");
  };
  // Started first, it resumes first and throws before the other two get their turn in frame 1.
  // They must stay queued and run in frame 2 instead of being lost.
  probe->StartTask(failing());
  probe->StartTask(NoteAfter(WaitSeconds{0.25}, "timed"));
  probe->StartTask(NoteAfter(NextFrame{}, "framed"));
  EXPECT_THROW(host.Step(), std::runtime_error);
  host.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"timed@2", "framed@2"}));
}

TEST_F(TasksAndTimers, TasksDueInOneFrameResumeInTheOrderTheyStarted) {
  bool flag = false;
  auto longer = [&, this]() -> Task {
    co_await WaitSeconds{0.2};
    Note("longer");
    flag = true;
    co_await WaitSeconds{0};  // due at once, yet not twice in one step
    Note("longer-again");
  };
  // The waits of 0.2, 0.1 and 0.05 s all end within the first frame of 0.25 s, so the order of
  // starting decides, not the shorter wait.
  probe->StartTask(longer());
  probe->StartTask(NoteAfter(WaitSeconds{0.1}, "shorter"));
  probe->StartTask(NoteAfter(WaitRealSeconds{0.05}, "real"));
  probe->StartTask(NoteAfter(NextFrame{}, "framed"));
  // Its condition is tested after longer has set flag in the same frame, hence flagged@1.
  probe->StartTask(NoteAfter(WaitUntilTrue{[&] { return flag; }}, "flagged"));
  host.Step(2);
  EXPECT_EQ(log, (std::vector<std::string>{"longer@1", "shorter@1", "real@1", "framed@1", "flagged@1",
                                           "longer-again@2"}));
}

TEST_F(TasksAndTimers, AStoppedTaskNeverResumesWhateverItWaitsFor) {
  struct Case {
    const char* what;
    std::function<Task()> make;
  };
  const std::vector<Case> cases = {
      {"scaled seconds", [this] { return NoteAfter(WaitSeconds{0.25}, "ran"); }},
      {"real seconds", [this] { return NoteAfter(WaitRealSeconds{0.25}, "ran"); }},
      {"end of frame", [this] { return NoteAfter(EndOfFrame{}, "ran"); }},
      {"a condition", [this] { return NoteAfter(WaitUntilTrue{[] { return true; }}, "ran"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TaskId id = probe->StartTask(c.make());
    // The task must really be waiting here, or stopping it would prove nothing.
    ASSERT_TRUE(host.world().tasks().IsRunning(id));
    probe->StopTask(id);
    EXPECT_FALSE(host.world().tasks().IsRunning(id));
    // Three frames go past all of these waits: 0.25 s ends in frame 1, and the condition is true
    // from the start.
    host.Step(3);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(host.world().tasks().Count(), 0u);
  }
}

TEST_F(TasksAndTimers, TenThousandTasksEachResumeInTheirOwnFrameInStartOrder) {
  constexpr int kTasks = 10'000;
  std::vector<std::vector<int>> byFrame(9);
  auto wait = [&, this](int i) -> Task {
    // Index 0 waits 2 s and resumes in frame 8; index 7 waits 0.25 s and resumes in frame 1. A
    // later start can thus come due earlier.
    co_await WaitSeconds{0.25 * (8 - i % 8)};
    byFrame[static_cast<std::size_t>(host.world().time().frameCount)].push_back(i);
  };
  for (int i = 0; i < kTasks; ++i) probe->StartTask(wait(i));
  host.Step(8);
  for (int frame = 1; frame <= 8; ++frame) {
    const auto& got = byFrame[static_cast<std::size_t>(frame)];
    // 10,000 divides evenly by 8, which gives 1,250 tasks a frame; a total that does not divide
    // would break this check.
    ASSERT_EQ(got.size(), static_cast<std::size_t>(kTasks / 8)) << frame;
    EXPECT_TRUE(std::is_sorted(got.begin(), got.end())) << frame;
    // The remainder tells the frame: in frame 1 the lowest index is 7, in frame 8 it is 0.
    EXPECT_EQ(got.front() % 8, 8 - frame) << frame;
  }
  EXPECT_EQ(host.world().tasks().Count(), 0u);
}

}  // namespace
}  // namespace orvella
