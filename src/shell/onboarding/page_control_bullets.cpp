/*
 * Runs the pager in both directions: scroll notifications turn the spring's target into a page
 * index that sets the bullets, and bullet clicks give the spring a new target. Stopping on the
 * third page, skip and enter all end in LoadSceneAsync, which waits and then loads the scene.
 * Language, mute and the hide choice are written to preferences on a click and read back in Start.
 * PageIndex counts from 0, while SetButton and previousPage count from 1.
 */
#include "shell/onboarding/page_control_bullets.h"

#include <cstdlib>

#include "platform/engine/math.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"
#include "platform/media/audio_source.h"
#include "platform/ui/button.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/spring_motion.h"
#include "platform/ui/sprite_animation.h"
#include "platform/ui/toggle.h"

namespace orvella {

namespace {

constexpr const char* kLanguageKey = "LANGUAGE";
constexpr const char* kItalian = "ITA";
constexpr const char* kEnglish = "ENG";
constexpr const char* kBulletOn = "pulsante ON";
constexpr const char* kBulletOff = "pulsante OFF";
constexpr float kPageWidth = 320;
constexpr int kThirdPage = 2;  // as an index

// Accepts null, so a scene may leave button fields unset and callers check just the result.
Button* ButtonOn(SceneObject* object) { return object ? object->ComponentOf<Button>() : nullptr; }

void SetShown(SceneObject* object, bool shown) {
  if (object) object->SetActiveFlag(shown);
}

void PlayOnly(SpriteAnimation* playing, SpriteAnimation* paused) {
  if (playing) playing->Play();
  if (paused) paused->Pause();
}

// One row ties a scene field to its click handler; `name` together with the component forms the
// listener's key. A new button needs a row here to be hooked up by Start.
struct ButtonHandler {
  SceneObject* PageControlBullets::*button;
  const char* name;
  void (PageControlBullets::*handler)();
};

constexpr ButtonHandler kButtonHandlers[] = {
    {&PageControlBullets::button_1, "OnClick_Button1", &PageControlBullets::OnClick_Button1},
    {&PageControlBullets::button_2, "OnClick_Button2", &PageControlBullets::OnClick_Button2},
    {&PageControlBullets::button_3, "OnClick_Button3", &PageControlBullets::OnClick_Button3},
    {&PageControlBullets::skip, "OnClick_ButtonSkip", &PageControlBullets::OnClick_ButtonSkip},
    {&PageControlBullets::accedi, "OnClick_ButtonAccedi", &PageControlBullets::OnClick_ButtonAccedi},
    {&PageControlBullets::hidePageControl, "OnClick_ButtonHidePageControl",
     &PageControlBullets::OnClick_ButtonHidePageControl},
    {&PageControlBullets::ITALang, "OnClick_ITA", &PageControlBullets::OnClick_ITA},
    {&PageControlBullets::ENGLang, "OnClick_ENG", &PageControlBullets::OnClick_ENG},
    {&PageControlBullets::audioMute, "OnAudioMuteButtonClicked", &PageControlBullets::OnAudioMuteButtonClicked},
};

}  // namespace

void PageControlBullets::OnEnabled() {
  if (!scrollview) return;
  scrollview->stoppedListeners().Add({this, "OnStoppedMoving"}, [this] { OnStoppedMoving(); });
  scrollview->dragStartedListeners().Add({this, "OnDragStarted"}, [this] { OnDragStarted(); });
  scrollview->momentumListeners().Add({this, "OnMomentumMove"}, [this] { OnMomentumMove(); });
}

// The keys must match those in OnEnabled exactly, or a listener would stay registered after the
// component is disabled.
void PageControlBullets::OnDisabled() {
  if (!scrollview) return;
  scrollview->stoppedListeners().Remove({this, "OnStoppedMoving"});
  scrollview->dragStartedListeners().Remove({this, "OnDragStarted"});
  scrollview->momentumListeners().Remove({this, "OnMomentumMove"});
}

void PageControlBullets::Start() {
  SetShown(waitingPanel, false);

  Preferences& prefs = world().prefs();
  // Start carries on after asking for the scene, so the language and listeners below are set up on
  // this path too.
  if (prefs.Read(HidePageKey()) == "TRUE") {
    if (Toggle* toggle = hideToggle()) toggle->Set(true);
    world().LoadScene(Main);
  }

  // Any other value leaves the music as the scene set it.
  const std::string mute = prefs.Read(AudioMuteKey());
  // "ON" means muted, not sound on. SetMute is called directly because the stored value needs no
  // rewriting.
  if (mute == "OFF") SetMute(false);
  if (mute == "ON") SetMute(true);

  const std::string language = prefs.Read(kLanguageKey);
  // An empty preference gives Italian, and a value other than "ITA" gives English. ChooseLanguage
  // also writes the result back, so the key holds one of the two codes from here on.
  ChooseLanguage(language == kItalian || language.empty() ? kItalian : kEnglish);

  for (const ButtonHandler& b : kButtonHandlers)
    if (Button* button = ButtonOn(this->*b.button))
      button->clickListeners().Add({this, b.name}, [this, handler = b.handler](SceneObject&) { (this->*handler)(); });
  if (scrollview) spring_ = &scrollview->spring();

  // Needs spring_ from the line above: without it PageIndex returns 0 and the first bullet would
  // be lit whatever the spring's target.
  OnStoppedMoving();
}

int PageControlBullets::PageIndex() const {
  if (!spring_) return 0;
  const int width = static_cast<int>(scrollview->viewSize().x);
  if (width == 0) return 0;
  // Content moves left as pages advance, so targets are negative. In a view 320 wide, -640 gives
  // -2 and so index 2, while -300 gives 0, since integer division drops the fraction.
  return std::abs(static_cast<int>(spring_->target().x) / width);
}

void PageControlBullets::OnStoppedMoving() {
  const int index = PageIndex();
  SetButton(index + 1);
  previousPage = index + 1;
  if (index == kThirdPage) StartTask(LoadSceneAsync(Main, TimeWaitingBeforeExit));
}

// Coming back from the third page keeps the bullets hidden until the
// content moves onto another page.
void PageControlBullets::ShowBulletsUnlessLeaving(int index) {
  if (index == kThirdPage || (index == 1 && previousPage == 3)) return;
  SetShown(bullets, true);
}

void PageControlBullets::OnDragStarted() {
  const int index = PageIndex();
  ShowBulletsUnlessLeaving(index);
  // Updated last, because ShowBulletsUnlessLeaving compares the new index with the page before it:
  // index 1 with previousPage 3 is a return from the third page.
  previousPage = index + 1;
}

void PageControlBullets::OnMomentumMove() {
  const int index = PageIndex();
  ShowBulletsUnlessLeaving(index);
  SetButton(index + 1);
  previousPage = index + 1;
}

void PageControlBullets::SetButton(int page) {
  SceneObject* pageBullets[] = {button_1, button_2, button_3};
  // All bullets go off first, so at most one is lit afterwards. A page outside 1 to 3 lights none
  // and leaves their visibility as it was.
  for (SceneObject* bullet : pageBullets)
    if (Button* button = ButtonOn(bullet)) button->SetSpriteName(kBulletOff);
  if (page == 1 || page == 2) {
    SetShown(bullets, true);
    if (Button* button = ButtonOn(pageBullets[page - 1])) button->SetSpriteName(kBulletOn);
  } else if (page == 3) {
    SetShown(bullets, false);
  }
}

void PageControlBullets::ScrollTo(float x) {
  if (spring_) spring_->Begin({x, 0, 0});
}

void PageControlBullets::OnClick_Button1() { ScrollTo(0); }
void PageControlBullets::OnClick_Button2() { ScrollTo(-kPageWidth); }
void PageControlBullets::OnClick_Button3() { ScrollTo(-2 * kPageWidth); }

void PageControlBullets::FadeAudio(double timer, AudioFade fadeType) {
  AudioSource* source = music();
  if (!source) return;
  const float from = fadeType == AudioFade::Out ? 1.0f : 0.0f;
  const float to = 1 - from;
  // A frame of 0.02 s and a timer of 25 give a step of 0.0008, about 1250 volume changes in the
  // loop below. Zero over zero gives NaN, which the negated test catches and `step <= 0` would
  // miss.
  const double step = world().time().frameDelta / timer;
  // A still frame (or a timer not above 0) would never end the sum.
  if (!(step > 0)) {
    source->SetVolume(to);
    return;
  }
  for (double sum = 0; sum <= 1;) {
    sum += step;
    source->SetVolume(Lerp(from, to, static_cast<float>(sum)));
  }
}

// The name is taken by value so that the coroutine owns it across the wait; a reference could
// outlive the caller's string.
Task PageControlBullets::LoadSceneAsync(std::string sceneName, double timeWaiting) {
  SetShown(waitingPanel, true);
  co_await WaitSeconds{timeWaiting};
  world().LoadScene(sceneName);
}

// FadeAudio is a plain call that finishes before the waiting panel appears; only the scene load is
// spread over time.
void PageControlBullets::Leave(double timeWaiting) {
  FadeAudio(fadeTime, AudioFade::Out);
  StartTask(LoadSceneAsync(Main, timeWaiting));
}

void PageControlBullets::OnClick_ButtonSkip() { Leave(TimeWaiting); }
void PageControlBullets::OnClick_ButtonAccedi() { Leave(TimeWaiting); }

void PageControlBullets::OnClick_ButtonHidePageControl() {
  const Toggle* toggle = hideToggle();
  if (!toggle) return;
  world().prefs().Write(HidePageKey(), toggle->isOn() ? "TRUE" : "FALSE");
}

// Also called by Start, so the stored code and the playing animation are set together at launch as
// well as on a click.
void PageControlBullets::ChooseLanguage(const std::string& language) {
  world().prefs().Write(kLanguageKey, language);
  if (language == kItalian)
    PlayOnly(ITAAnimation, ENGAnimation);
  else
    PlayOnly(ENGAnimation, ITAAnimation);
}

void PageControlBullets::OnClick_ITA() { ChooseLanguage(kItalian); }
void PageControlBullets::OnClick_ENG() { ChooseLanguage(kEnglish); }

void PageControlBullets::OnAudioMuteButtonClicked() {
  const bool muted = !isMute;
  world().prefs().Write(AudioMuteKey(), muted ? "ON" : "OFF");
  SetMute(muted);
}

// isMute changes even without an audio source, so the button keeps alternating and the saved
// preference follows it.
void PageControlBullets::SetMute(bool muted) {
  isMute = muted;
  if (AudioSource* source = music()) source->SetMute(muted);
}

AudioSource* PageControlBullets::music() const { return sceneObject().ComponentOf<AudioSource>(); }

Toggle* PageControlBullets::hideToggle() const {
  return hidePageControl ? hidePageControl->ComponentOf<Toggle>() : nullptr;
}

}  // namespace orvella
