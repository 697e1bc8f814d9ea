#pragma once
#include <string>

#include "platform/engine/component.h"

namespace orvella {

class AudioSource;
class ScrollView;
class SceneObject;
class SpriteAnimation;
class SpringMotion;
class Toggle;

enum class AudioFade { In, Out };

// The native onboarding pager: three pages side by side in a horizontal
// scroll view, 320 units apart (page 1 at 0, page 2 at -320, page 3 at
// -640), with page bullets, skip and enter buttons, a toggle not to show the
// pager again, an Italian/English switch and a mute button for the music
// (the audio source on the pager's object). Reaching the third page, skip
// and enter show the waiting panel and then load the camera scene; a leave
// cannot be called off, and each one asked for loads the scene when its wait
// ends.
//
// Preferences: "DUVESSAHIDEPC" ("TRUE" skips the pager on its first frame),
// "DUVESSAAUDIOMUTE" ("ON"/"OFF") and "LANGUAGE" ("ITA"/"ENG", which the
// model presenters read for their audio guide; written only here).
class PageControlBullets : public Component {
 public:
  // Scene. Buttons are objects with a Button; hidePageControl carries its
  // Toggle before its Button, so a tap flips the toggle before the click.
  ScrollView* scrollview = nullptr;
  SceneObject* bullets = nullptr;
  SceneObject* button_1 = nullptr;
  SceneObject* button_2 = nullptr;
  SceneObject* button_3 = nullptr;
  SceneObject* skip = nullptr;
  SceneObject* accedi = nullptr;
  SceneObject* hidePageControl = nullptr;
  SceneObject* audioMute = nullptr;
  SceneObject* ITALang = nullptr;
  SceneObject* ENGLang = nullptr;
  SpriteAnimation* ITAAnimation = nullptr;
  SpriteAnimation* ENGAnimation = nullptr;
  SceneObject* waitingPanel = nullptr;
  double TimeWaitingBeforeExit = 5;  // on the third page

  void OnEnabled() override;
  void OnDisabled() override;
  void Start() override;

  void OnClick_Button1();
  void OnClick_Button2();
  void OnClick_Button3();
  void OnClick_ButtonSkip();
  void OnClick_ButtonAccedi();
  void OnClick_ButtonHidePageControl();
  void OnClick_ITA();
  void OnClick_ENG();
  void OnAudioMuteButtonClicked();

  // Scroll notifications.
  void OnStoppedMoving();
  void OnDragStarted();
  void OnMomentumMove();

  // The bullet of `page` (1 or 2) on and the bullets shown; page 3 hides them.
  void SetButton(int page);
  // Runs the whole fade within this frame: the music ends at 0 (out) or 1 (in).
  void FadeAudio(double timer, AudioFade fadeType);
  Task LoadSceneAsync(std::string sceneName, double timeWaiting);

  std::string HidePageKey() const { return appName + "HIDEPC"; }
  std::string AudioMuteKey() const { return appName + "AUDIOMUTE"; }

 private:
  // 0 to 2, from the spring's target and the view's width.
  int PageIndex() const;
  void ShowBulletsUnlessLeaving(int index);
  void ScrollTo(float x);
  void Leave(double timeWaiting);
  void ChooseLanguage(const std::string& language);
  void SetMute(bool muted);
  AudioSource* music() const;
  Toggle* hideToggle() const;

  const std::string appName = "DUVESSA";
  const std::string Main = "Main";
  SpringMotion* spring_ = nullptr;  // the scroll view's, taken on the first frame
  int previousPage = 0;
  const double TimeWaiting = 2;  // after skip or enter
  const double fadeTime = 25;
  bool isMute = false;
};

}  // namespace orvella
