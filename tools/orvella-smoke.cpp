// A small smoke run of the engine: one scene, a few seconds of virtual time,
// the journal printed as a transcript.
#include <cstdio>
#include <filesystem>
#include <memory>

#include "platform/engine/world.h"

namespace {

using namespace orvella;

// Start arranges two timed jobs side by side: a heartbeat at 1 s and each second after, and Blink,
// which shows the notice from 0.5 s to 1.5 s.
struct Greeter : Component {
  void Start() override {
    log().Write("smoke: scene started");
    InvokeRepeating("beat", 1.0, 1.0, [this] { log().Write("smoke: heartbeat"); });
    StartTask(Blink());
  }
  Task Blink() {
    auto* notice = gameObject().FindChild("notice");
    co_await WaitSeconds{0.5};
    notice->SetActive(true);
    co_await WaitSeconds{1.0};
    notice->SetActive(false);
    world().prefs().SetString("SMOKE", "TRUE");
  }
};

}  // namespace

int main() {
  auto folder = std::filesystem::temp_directory_path() / "orvella-smoke";
  std::filesystem::remove_all(folder);
  World world(std::make_unique<VirtualClock>(), folder);
  world.journal().SetListener([](const Journal::Entry& e) {
    std::printf("%.3f %s %s\n", e.time, e.channel.c_str(), e.text.c_str());
  });
  world.RegisterScene("Main", [](Scene& s) {
    auto& root = s.CreateObject("ARCamera");
    // The notice has to be a child of the object carrying Greeter, since Blink looks it up with
    // FindChild.
    s.CreateObject("notice", &root).SetActive(false);
    root.AddComponent<Greeter>();
  });
  world.LoadSceneNow("Main");
  // 90 steps of 1/30 s make 3 s of virtual time, enough for Blink to finish and store its
  // preference.
  for (int frame = 0; frame < 90; ++frame) world.Step(1.0 / 30);
  std::filesystem::remove_all(folder);
  return 0;
}
