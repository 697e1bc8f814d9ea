// The order of a frame: component hooks, tasks, timed calls, destruction and
// scene loads, as every component relies on them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/world.h"
#include "tests/support/test_host.h"

namespace orvella {
namespace {

using Events = std::vector<std::string>;

// Writes each hook as name:hook@frame, for example "r:start@1", so that comparing one list checks
// which hooks ran, their order and their frame.
class Recorder : public Component {
 public:
  explicit Recorder(Events& events, std::string name = "r") : events_(events), name_(std::move(name)) {}
  void OnCreated() override { Note("awake"); }
  void OnEnabled() override { Note("enable"); }
  void Start() override { Note("start"); }
  void Update() override { Note("update"); }
  void LateUpdate() override { Note("late"); }
  void OnDisabled() override { Note("disable"); }
  void OnDestroyed() override { Note("destroy"); }
  void OnFocusChanged(bool f) override { Note(f ? "focus" : "unfocus"); }
  void OnPauseChanged(bool p) override { Note(p ? "pause" : "resume"); }
  void Note(const std::string& what) {
    events_.push_back(name_ + ":" + what + "@" + std::to_string(world().time().frameCount));
  }

 private:
  Events& events_;
  std::string name_;
};

class FrameOrder : public ::testing::Test {
 protected:
  Events events;  // outlives the host: components write into it as they end
  testing::TestHost host{0.1};

  // LoadSceneNow runs build before it returns, so the creation hooks are already in events,
  // stamped with frame 0, before any Step.
  Scene& LoadWith(std::function<void(Scene&)> build) {
    host.world().RegisterScene("S", std::move(build));
    host.world().LoadSceneNow("S");
    return *host.world().scene();
  }
};

TEST_F(FrameOrder, LifeCycleFromSceneLoadToSceneEnd) {
  LoadWith([&](Scene& s) { s.CreateObject("a").Add<Recorder>(events); });
  EXPECT_EQ(events, (Events{"r:awake@0", "r:enable@0"}));
  // Start waits for the first frame and runs once; frame 2 brings only update and late.
  host.Step(2);
  EXPECT_EQ(events, (Events{"r:awake@0", "r:enable@0", "r:start@1", "r:update@1", "r:late@1", "r:update@2",
                            "r:late@2"}));
  events.clear();
  host.world().RegisterScene("Other", [](Scene&) {});
  // LoadScene, unlike LoadSceneNow, only asks for the load. The old scene still gets its whole
  // frame 3, and only then its disable and destroy.
  host.world().LoadScene("Other");
  EXPECT_TRUE(events.empty()) << "a scene load waits for the end of the frame";
  host.Step();
  EXPECT_EQ(events, (Events{"r:update@3", "r:late@3", "r:disable@3", "r:destroy@3"}));
  EXPECT_EQ(host.world().scene()->name(), "Other");
  EXPECT_TRUE(host.world().journal().Contains("scene", "load Other"));
}

TEST_F(FrameOrder, DisabledComponentWaitsForEnableAndInactiveObjectsSleep) {
  Recorder* disabled = nullptr;
  SceneObject* sleeping = nullptr;
  // The two ways of being off differ: a disabled component on an active object is created at once
  // and lacks only its enable, while a component on an inactive object does not even get
  // OnCreated.
  LoadWith([&](Scene& s) {
    disabled = &s.CreateObject("a").AddDisabled<Recorder>(events, "d");
    sleeping = &s.CreateObject("b");
    sleeping->SetActiveFlag(false);
    sleeping->Add<Recorder>(events, "s");
  });
  host.Step();
  EXPECT_EQ(events, (Events{"d:awake@0"}));
  events.clear();
  // Both switches act at once, between frames, so their hooks carry the number of the last frame,
  // 1. In frame 2 both components start before either updates, and both update before either gets
  // its late update.
  disabled->SetEnabled(true);
  sleeping->SetActiveFlag(true);
  host.Step();
  EXPECT_EQ(events, (Events{"d:enable@1", "s:awake@1", "s:enable@1", "d:start@2", "s:start@2", "d:update@2",
                            "s:update@2", "d:late@2", "s:late@2"}));
}

TEST_F(FrameOrder, ComponentAddedDuringUpdateStartsNextFrame) {
  struct Spawner : Component {
    Events& events;
    explicit Spawner(Events& e) : events(e) {}
    void Update() override {
      // Only frame 1 spawns; without the check frame 2 would add a second Recorder and spoil the
      // list.
      if (world().time().frameCount == 1) sceneObject().Add<Recorder>(events, "late-comer");
    }
  };
  LoadWith([&](Scene& s) { s.CreateObject("a").Add<Spawner>(events); });
  host.Step(2);
  // OnCreated and OnEnabled at once; Start before its first Update, in the next frame.
  EXPECT_EQ(events, (Events{"late-comer:awake@1", "late-comer:enable@1", "late-comer:start@2", "late-comer:update@2",
                            "late-comer:late@2"}));
}

TEST_F(FrameOrder, ComponentAddedDuringStartStartsInTheSameFrame) {
  struct Spawner : Component {
    Events& events;
    explicit Spawner(Events& e) : events(e) {}
    // Start runs before the updates of its frame, so the child can still be started and updated in
    // frame 1. A component added during Update, as in the test above, has to wait.
    void Start() override { sceneObject().Add<Recorder>(events, "child"); }
  };
  LoadWith([&](Scene& s) { s.CreateObject("a").Add<Spawner>(events); });
  host.Step();
  EXPECT_EQ(events, (Events{"child:awake@1", "child:enable@1", "child:start@1", "child:update@1", "child:late@1"}));
}

TEST_F(FrameOrder, DestroyTakesEffectAtEndOfFrameWithChildren) {
  SceneObject* parent = nullptr;
  LoadWith([&](Scene& s) {
    parent = &s.CreateObject("p");
    parent->Add<Recorder>(events, "p");
    s.CreateObject("c", parent).Add<Recorder>(events, "c");
  });
  host.Step();
  events.clear();
  // Called between frames 1 and 2, so the end of frame 2 carries it out: parent and child still
  // get update and late there. The teardown then goes object by object, the parent's disable and
  // destroy before the child's.
  host.world().scene()->Destroy(*parent);
  EXPECT_NE(host.world().scene()->Find("p/c"), nullptr) << "still there until the frame ends";
  host.Step();
  EXPECT_EQ(events, (Events{"p:update@2", "c:update@2", "p:late@2", "c:late@2", "p:disable@2", "p:destroy@2",
                            "c:disable@2", "c:destroy@2"}));
  EXPECT_EQ(host.world().scene()->Find("p"), nullptr);
  EXPECT_TRUE(host.world().scene()->objects().empty());
}

TEST_F(FrameOrder, FocusAndPauseReachLiveComponentsOnly) {
  LoadWith([&](Scene& s) {
    s.CreateObject("a").Add<Recorder>(events, "on");
    s.CreateObject("b").AddDisabled<Recorder>(events, "off");
  });
  // Drops the creation hooks, which "off" also received, so that the list holds only the focus and
  // pause calls. These arrive at once, without a Step, hence frame 0.
  events.clear();
  host.world().SetFocus(false);
  host.world().SetPaused(true);
  host.world().SetPaused(false);
  EXPECT_EQ(events, (Events{"on:unfocus@0", "on:pause@0", "on:resume@0"}));
}

}  // namespace
}  // namespace orvella
