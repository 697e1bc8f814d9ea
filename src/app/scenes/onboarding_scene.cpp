#include "app/scenes/onboarding_scene.h"

#include <memory>

#include "platform/media/audio_source.h"
#include "platform/ui/button.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/sprite_animation.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_camera.h"
#include "services/push/push_notification_init_info_slider.h"
#include "shell/onboarding/page_control_bullets.h"

namespace orvella {

namespace {

constexpr Vec2 kPageSize{320, 480};
constexpr double kMusicSeconds = 180;

SceneObject& Placed(Scene& scene, const char* name, SceneObject* parent, Vec3 at) {
  SceneObject& object = scene.CreateObject(name, parent);
  object.transform().SetLocalPosition(at);
  return object;
}

SceneObject* ButtonObject(Scene& scene, const char* name, SceneObject* parent, Vec3 at) {
  SceneObject& object = Placed(scene, name, parent, at);
  object.Add<Button>();
  return &object;
}

}  // namespace

// Three pages in a horizontal scroll view, the enter button on the third;
// the bullets, skip, the hide toggle, the language switch and mute over
// them; the waiting panel on top; the music on the pager's object; the
// push start that asks for the location.
void BuildOnboardingScene(Scene& scene) {
  scene.CreateObject("UICamera").Add<UiCamera>();

  SceneObject& pagerObject = scene.CreateObject("PageControl");
  auto& pager = pagerObject.Add<PageControlBullets>();
  auto& music = pagerObject.Add<AudioSource>();
  music.clip = std::make_shared<const AudioClip>(AudioClip{"OnboardingMusic.wav", kMusicSeconds});
  music.playOnStart = true;

  SceneObject& content = scene.CreateObject("scrollview");
  auto& scroll = content.Add<ScrollView>();
  scroll.SetViewSize(kPageSize);
  scroll.SetContentSize({3 * kPageSize.x, kPageSize.y});
  scroll.SetPageSize({kPageSize.x, 0});
  pager.scrollview = &scroll;
  Placed(scene, "page1", &content, {0, 0, 0});
  Placed(scene, "page2", &content, {kPageSize.x, 0, 0});
  SceneObject& lastPage = Placed(scene, "page3", &content, {2 * kPageSize.x, 0, 0});
  pager.accedi = ButtonObject(scene, "accedi", &lastPage, {0, -300, 0});

  SceneObject& bullets = Placed(scene, "bullets", nullptr, {0, -700, 0});
  pager.bullets = &bullets;
  pager.button_1 = ButtonObject(scene, "button_1", &bullets, {-80, 0, 0});
  pager.button_2 = ButtonObject(scene, "button_2", &bullets, {0, 0, 0});
  pager.button_3 = ButtonObject(scene, "button_3", &bullets, {80, 0, 0});
  pager.skip = ButtonObject(scene, "skip", nullptr, {-380, -860, 0});

  // The toggle comes first, so a tap flips it before the click is heard.
  SceneObject& hide = Placed(scene, "hidePageControl", nullptr, {-380, 860, 0});
  hide.Add<Toggle>();
  hide.Add<Button>();
  pager.hidePageControl = &hide;

  pager.ITALang = ButtonObject(scene, "ITALang", nullptr, {160, 860, 0});
  pager.ITAAnimation = &pager.ITALang->Add<SpriteAnimation>();
  pager.ENGLang = ButtonObject(scene, "ENGLang", nullptr, {280, 860, 0});
  pager.ENGAnimation = &pager.ENGLang->Add<SpriteAnimation>();
  pager.audioMute = ButtonObject(scene, "audioMute", nullptr, {420, 860, 0});

  pager.waitingPanel = &scene.CreateObject("waitingPanel");
  scene.CreateObject("PushNotifications").Add<PushNotificationInitInfoSlider>();
}

}  // namespace orvella
