#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"
#include "platform/media/audio_source.h"
#include "platform/ui/button.h"
#include "platform/ui/pointer_input.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/spring_motion.h"
#include "platform/ui/sprite_animation.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_camera.h"
#include "shell/onboarding/page_control_bullets.h"
#include "tests/support/test_host.h"

namespace orvella::testing {

// The pager with every object it is given, its music playing, in a scene
// "Onboarding" at 30 frames a second, and an empty "Main" to leave for.
// Preferences written before Start are what the pager finds.
class PagerScene : public ::testing::Test {
 protected:
  PagerScene() {
    world().RegisterScene("Onboarding", [this](Scene& s) { Build(s); });
    world().RegisterScene("Main", [](Scene&) {});
  }
  ~PagerScene() override { world().UnloadScene(); }

  World& world() { return host.world(); }
  // Loads the pager's scene; Start also runs its first frame.
  void Load() {
    world().LoadSceneNow("Onboarding");
    loadedAt_ = world().journal().Entries().size();
  }
  void Start() {
    Load();
    host.Step();
  }
  SceneObject& Object(const std::string& name) { return *world().scene()->Find(name, true); }
  bool BulletsShown() { return Object("bullets").activeFlag(); }
  bool WaitingShown() { return Object("waitingPanel").activeFlag(); }
  // Since the pager's scene was last loaded.
  bool MainLoaded() {
    const auto& entries = world().journal().Entries();
    for (size_t i = loadedAt_; i < entries.size(); ++i)
      if (entries[i].channel == "scene" && entries[i].text == "load Main") return true;
    return false;
  }
  std::string Pref(const std::string& key) { return world().prefs().Read(key); }
  // The bullets' sprites, "pulsante ON" as "ON" and "pulsante OFF" as "-".
  std::string Bullets() {
    std::string out;
    for (const char* name : {"button_1", "button_2", "button_3"})
      out += Object(name).ComponentOf<Button>()->spriteName() == "pulsante ON" ? "ON " : "- ";
    out.pop_back();
    return out;
  }
  void Click(const std::string& name) { ASSERT_TRUE(Object(name).ComponentOf<Button>()->Click()) << name; }
  // A finger's drag across the pages, let go at once.
  void Swipe(float dx) {
    PointerInput input(world());
    ASSERT_TRUE(input.Press(scroll->sceneObject()));
    input.MoveBy({dx, 0});
    input.Release();
  }
  // Steps until the pages are still, at most 5 s.
  void Settle() {
    host.TimeWhen([this] { return !scroll->spring().moving(); }, 5);
  }

  TestHost host;
  PageControlBullets* pager = nullptr;
  AudioSource* music = nullptr;
  ScrollView* scroll = nullptr;
  bool musicMutedByScene = false;

 private:
  size_t loadedAt_ = 0;

  void Build(Scene& s) {
    s.CreateObject("UICamera").Add<UiCamera>();
    SceneObject& holder = s.CreateObject("PageControl");
    pager = &holder.Add<PageControlBullets>();
    music = &holder.Add<AudioSource>();
    music->clip = std::make_shared<const AudioClip>(AudioClip{"music", 600});
    music->playOnStart = true;
    music->SetMute(musicMutedByScene);

    scroll = &s.CreateObject("scrollview").Add<ScrollView>();
    scroll->SetViewSize({320, 480});
    scroll->SetContentSize({960, 480});
    scroll->SetPageSize({320, 0});
    pager->scrollview = scroll;

    auto button = [&s](const char* name, SceneObject* parent = nullptr) {
      SceneObject& object = s.CreateObject(name, parent);
      object.Add<Button>();
      return &object;
    };
    pager->bullets = &s.CreateObject("bullets");
    pager->button_1 = button("button_1", pager->bullets);
    pager->button_2 = button("button_2", pager->bullets);
    pager->button_3 = button("button_3", pager->bullets);
    pager->skip = button("skip");
    pager->accedi = button("accedi");
    SceneObject& hide = s.CreateObject("hidePageControl");
    hide.Add<Toggle>();
    hide.Add<Button>();
    pager->hidePageControl = &hide;
    pager->ITALang = button("ITALang");
    pager->ITAAnimation = &pager->ITALang->Add<SpriteAnimation>();
    pager->ENGLang = button("ENGLang");
    pager->ENGAnimation = &pager->ENGLang->Add<SpriteAnimation>();
    pager->audioMute = button("audioMute");
    pager->waitingPanel = &s.CreateObject("waitingPanel");
  }
};

}  // namespace orvella::testing
