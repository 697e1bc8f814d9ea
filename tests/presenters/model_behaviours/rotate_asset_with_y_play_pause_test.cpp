/*
 * Takes a model through press, spin, pause, play, reset and loss of tracking, checking its
 * rotation together with the buttons, lights and touch hint on show. Build() makes the scene,
 * Detect() marks the image as tracked, and AddRotation() adds the behaviour, fills it, enables it
 * and steps once. The order matters: when the behaviour starts under an image that is not tracked,
 * it puts the model away at once. From then on a press starts the spin, the buttons act through
 * their click listeners, and a loss undoes the spin and hides the model.
 */
#include "presenters/model_behaviours/rotate_asset_with_y_play_pause.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/ar/image_target.h"
#include "platform/engine/collider.h"
#include "platform/engine/world.h"
#include "platform/ui/button.h"
#include "platform/ui/pointer_input.h"
#include "platform/ui/ui_camera.h"
#include "presenters/model3d/cloud_reco_trackable_3d_event_handler.h"
#include "tests/support/test_host.h"

namespace orvella {
namespace {

// The hint is judged by its local position, not by an active flag. The two places share x = -13
// and lie 609 apart in y.
constexpr Vec3 kHintShown{-13, -211, 0};
constexpr Vec3 kHintHidden{-13, -820, 0};

Quat AboutWorldForward(float degrees) { return Quat::FromAngleAxis(degrees, Vec3::Forward()); }

// A model under a tracked image, as the 3D presenter leaves it: the camera
// view's hint, effects object, lighting sets and wizard and rotation buttons
// beside it, and (when a test asks) the presenter holding an instance.
class RotationScene : public ::testing::Test {
 protected:
  testing::TestHost host;
  PointerInput pointer{host.world()};
  ImageTarget* image = nullptr;
  SceneObject* model = nullptr;
  SceneObject *hint = nullptr, *fx = nullptr, *day = nullptr, *night = nullptr;
  SceneObject *wizard = nullptr, *reset = nullptr, *play = nullptr, *pause = nullptr;
  CloudRecoTrackable3DEventHandler* presenter = nullptr;
  RotateAssetWithYPlayPause* rotation = nullptr;
  // Rotated 30 degrees about the world forward axis, then tilted about its own x.
  const Quat tilted = AboutWorldForward(30) * Quat::FromAngleAxis(20, Vec3::Right());

  // Some tests call this once per case. Each call points the model, hint, light and button fields
  // at new objects, but rotation keeps its old value until AddRotation() runs. With underImage
  // false, image is not assigned and stays null on a first call.
  void Build(bool underImage = true, std::optional<std::string> instanceName = std::nullopt) {
    host.LoadScene([&](Scene& s) {
      s.CreateObject("UICamera").Add<UiCamera>();
      SceneObject& holder = s.CreateObject("Target");
      if (underImage) image = &holder.Add<ImageTarget>();
      model = &s.CreateObject("Model", &holder);
      model->SetTag("3DModel");
      model->Add<Collider>();
      // The tilt is in place before the behaviour is added, so this is the rotation it has to
      // restore on a reset or a loss.
      model->transform().SetRotation(tilted);
      hint = &s.CreateObject("3DTouchHand");
      hint->transform().SetLocalPosition(kHintHidden);
      fx = &s.CreateObject("FX");
      day = &s.CreateObject("DayLight");
      night = &s.CreateObject("NightLight");
      // Each pair holds the address of a fixture field and an object name, so one loop both
      // creates the button and stores it in the right field.
      for (auto [field, name] : {std::pair{&wizard, "WizardButton"}, {&reset, "Reset3DButton"},
                                 {&play, "Play3DRotationButton"}, {&pause, "Pause3DRotationButton"}}) {
        *field = &s.CreateObject(name);
        (*field)->Add<Button>();
      }
      if (instanceName) {
        // The presenter stays disabled; the tests need no more of it than the name of the instance
        // it holds.
        presenter = &s.CreateObject("3DTemplate").AddDisabled<CloudRecoTrackable3DEventHandler>();
        if (!instanceName->empty()) presenter->assetInstance = &s.CreateObject(*instanceName);
      }
    });
    // Past the app's first second a turn back goes the whole way.
    host.Advance(1.5);
  }

  // As the presenter does on a detection: added disabled, connected, filled, enabled.
  void AddRotation(bool enable3dRotation = true) {
    // Enabling comes last so that the behaviour starts with its references and speed already set.
    // Enabled earlier, it could start with its buttons and lights still unset.
    rotation = &model->AddDisabled<RotateAssetWithYPlayPause>();
    rotation->ConnectForData(enable3dRotation);
    rotation->my3DTouchHand = hint;
    rotation->myFX = fx;
    rotation->myDayLight = day;
    rotation->myNightLight = night;
    rotation->myFXWizardButton = wizard;
    rotation->myResetRotationButton = reset;
    rotation->myPlayRotationButton = play;
    rotation->myPauseRotationButton = pause;
    rotation->myRotationSpeed = 30;
    rotation->SetEnabled(true);
    host.Step();
  }

  void Detect() {
    // Does nothing in a scene built without an image.
    if (image) image->SetState(TrackingState::Tracked);
  }

  // Waits add up from call to call: the position returned is the one after all the time that has
  // passed so far.
  Vec3 HintAfter(double seconds) {
    host.Advance(seconds);
    return hint->transform().localPosition();
  }
};

TEST_F(RotationScene, APressStandsTheModelUprightAtItsHeadingAndSpinsItAboutItsOwnZ) {
  Build();
  Detect();
  AddRotation();
  ASSERT_TRUE(pointer.Press(*model));

  // The press drops the 20 degree tilt about the model's own x and keeps the 30 degree heading,
  // which leaves its own z along the world's forward axis.
  EXPECT_TRUE(ApproxEqual(model->transform().rotation(), AboutWorldForward(30)))
      << model->transform().rotation();
  EXPECT_TRUE(rotation->isRotateY);
  EXPECT_EQ(host.world().journal().Texts(channel::kSpin), (std::vector<std::string>{model->Path() + " on 30"}));
  host.Step(30);  // one second at 30 degrees per second
  EXPECT_TRUE(ApproxEqual(model->transform().rotation(), AboutWorldForward(60), 1e-3f))
      << model->transform().rotation();

  // While the model spins, pause and reset are offered, and play, the wizard and the effects are
  // put away.
  EXPECT_TRUE(reset->activeFlag());
  EXPECT_TRUE(pause->activeFlag());
  EXPECT_FALSE(play->activeFlag());
  EXPECT_FALSE(wizard->activeFlag());
  EXPECT_FALSE(fx->activeFlag());
  EXPECT_TRUE(day->activeFlag());
  EXPECT_FALSE(night->activeFlag());
  EXPECT_TRUE(ApproxEqual(hint->transform().localPosition(), kHintHidden));

  // Letting go changes nothing: the spin goes on.
  pointer.Release();
  // Half a second at 30 degrees per second adds 15 degrees, from 60 to 75.
  host.Step(15);
  EXPECT_TRUE(ApproxEqual(model->transform().rotation(), AboutWorldForward(75), 1e-3f));
}

TEST_F(RotationScene, ResetStopsTheSpinRestoresTheStartRotationAndOffersTheWizardAgain) {
  Build();
  Detect();
  AddRotation();
  pointer.Press(*model);
  // These frames turn the model by 20 degrees, so the reset has a heading to undo as well as the
  // lost tilt.
  host.Step(20);

  ASSERT_TRUE(reset->ComponentOf<Button>()->Click());
  EXPECT_TRUE(ApproxEqual(model->transform().rotation(), tilted)) << model->transform().rotation();
  EXPECT_FALSE(rotation->isRotateY);
  EXPECT_EQ(host.world().journal().Texts(channel::kSpin).back(), model->Path() + " off");
  EXPECT_FALSE(reset->activeFlag());
  EXPECT_FALSE(play->activeFlag());
  EXPECT_FALSE(pause->activeFlag());
  EXPECT_TRUE(fx->activeFlag());
  EXPECT_TRUE(wizard->activeFlag());
  // Further frames show that the spin has really ended and was not merely turned back once.
  host.Step(10);
  EXPECT_TRUE(ApproxEqual(model->transform().rotation(), tilted));
}

TEST_F(RotationScene, PauseHoldsTheSpinAndPlayResumesIt) {
  Build();
  Detect();
  AddRotation();
  pointer.Press(*model);
  // Taken straight after the press, before any spinning, so it stands at 30 degrees. The paused
  // second adds nothing to it and the second after play adds 30, which gives the 60 checked at the
  // end.
  const Quat upright = model->transform().rotation();

  ASSERT_TRUE(pause->ComponentOf<Button>()->Click());
  host.Step(30);
  EXPECT_TRUE(ApproxEqual(model->transform().rotation(), upright));
  EXPECT_TRUE(play->activeFlag());
  EXPECT_FALSE(pause->activeFlag());

  ASSERT_TRUE(play->ComponentOf<Button>()->Click());
  EXPECT_FALSE(play->activeFlag());
  EXPECT_TRUE(pause->activeFlag());
  host.Step(30);
  EXPECT_TRUE(ApproxEqual(model->transform().rotation(), AboutWorldForward(60), 1e-3f));
}

TEST_F(RotationScene, FoundShowsTheTouchHintForFiveSecondsOnlyWhenRotationIsOffered) {
  for (const bool offered : {true, false}) {
    SCOPED_TRACE(offered ? "rotation offered" : "rotation not offered");
    Build();
    Detect();
    AddRotation(offered);
    // The three samples fall about 0.2, 4.7 and 5.2 seconds after the start, so the last two lie
    // on either side of the five second limit.
    const Vec3 soon = HintAfter(0.2);
    const Vec3 beforeFive = HintAfter(4.5);
    const Vec3 afterFive = HintAfter(0.5);
    EXPECT_TRUE(ApproxEqual(soon, offered ? kHintShown : kHintHidden)) << soon;
    EXPECT_TRUE(ApproxEqual(beforeFive, offered ? kHintShown : kHintHidden)) << beforeFive;
    EXPECT_TRUE(ApproxEqual(afterFive, kHintHidden)) << afterFive;
  }
}

TEST_F(RotationScene, FoundSetsTheCameraViewForTheModel) {
  Build();
  // These objects are first put in the opposite state, so the checks pass only if the behaviour
  // itself changes them.
  for (SceneObject* o : {reset, play, pause, night}) o->SetActiveFlag(true);
  for (SceneObject* o : {fx, day}) o->SetActiveFlag(false);
  Detect();
  AddRotation();
  for (SceneObject* o : {reset, play, pause, night}) EXPECT_FALSE(o->activeFlag()) << o->name();
  for (SceneObject* o : {fx, day, wizard}) EXPECT_TRUE(o->activeFlag()) << o->name();
}

TEST_F(RotationScene, TheWizardButtonHidesOnlyForTheModelsWithoutEffects) {
  struct Case {
    std::optional<std::string> instance;  // none: no presenter; empty: a presenter holding none
    bool wizardShown;
  };
  // The whole instance name has to match, "(Clone)" included: "CorvellaCentro" without it keeps
  // the wizard button. A presenter with no instance, or no presenter at all, keeps it too.
  for (const Case& c : {Case{"CorvellaCentro(Clone)", false}, Case{"PelvaraMonumento(Clone)", false},
                        Case{"CorvellaCentro", true}, Case{"Duomo(Clone)", true}, Case{"", true},
                        Case{std::nullopt, true}}) {
    SCOPED_TRACE(c.instance.value_or("no presenter"));
    Build(true, c.instance);
    // Starts from the opposite of the expected state, so leaving the button alone would fail in
    // every case.
    wizard->SetActiveFlag(!c.wizardShown);
    Detect();
    AddRotation();
    EXPECT_EQ(wizard->activeFlag(), c.wizardShown);
  }
}

TEST_F(RotationScene, ALossStopsTheSpinTurnsTheModelBackAndPutsItAwayForGood) {
  Build();
  Detect();
  AddRotation();
  pointer.Press(*model);
  host.Step(10);

  // Limited tracking already counts as a loss. The spin, the rotation, the day light and the model
  // are all dealt with inside this call, before another frame runs.
  image->SetState(TrackingState::Limited);
  EXPECT_FALSE(rotation->isRotateY);
  EXPECT_TRUE(ApproxEqual(model->transform().rotation(), tilted));
  EXPECT_FALSE(day->activeFlag());
  EXPECT_FALSE(model->activeFlag());
  EXPECT_TRUE(ApproxEqual(HintAfter(0.2), kHintHidden));

  // The image coming back reaches the behaviour, which sets the effects again but leaves the model
  // inactive.
  image->SetState(TrackingState::Tracked);
  host.Step();
  EXPECT_FALSE(model->activeFlag());
  EXPECT_TRUE(fx->activeFlag());  // it still hears its image
}

TEST_F(RotationScene, StartingWhileTheImageIsLostPutsTheModelAwayAtOnce) {
  Build();
  // Detect() is left out on purpose, so the image is not tracked when the behaviour starts.
  AddRotation();
  EXPECT_FALSE(model->activeFlag());
  EXPECT_TRUE(ApproxEqual(model->transform().rotation(), tilted));
}

TEST_F(RotationScene, WithoutAnImageAboveAPressStillSpinsTheModel) {
  // With no image above it there is no tracking to lose, so the model stays active and needs no
  // Detect().
  Build(false);
  AddRotation();
  ASSERT_TRUE(pointer.Press(*model));
  host.Step(30);
  EXPECT_TRUE(ApproxEqual(model->transform().rotation(), AboutWorldForward(60), 1e-3f));
  EXPECT_TRUE(model->activeFlag());
}

TEST_F(RotationScene, ConnectingWithoutRotationHidesTheRotationControls) {
  Build();
  for (SceneObject* o : {reset, play, pause, night}) o->SetActiveFlag(true);
  // The behaviour is never enabled here, so the hiding must come from ConnectForData() itself.
  // That is why the fields are filled before the call, the reverse of AddRotation().
  auto& added = model->AddDisabled<RotateAssetWithYPlayPause>();
  added.myResetRotationButton = reset;
  added.myPlayRotationButton = play;
  added.myPauseRotationButton = pause;
  added.myNightLight = night;
  added.ConnectForData(false);
  for (SceneObject* o : {reset, play, pause, night}) EXPECT_FALSE(o->activeFlag()) << o->name();
}

TEST_F(RotationScene, ConnectingWithoutRotationOnceRunningPutsTheHintAwayAfterHalfASecond) {
  Build();
  Detect();
  AddRotation();
  ASSERT_TRUE(ApproxEqual(HintAfter(0.2), kHintShown));
  // The samples fall 0.3 and 0.7 seconds after this call, on either side of the half second. Less
  // than a second has passed since the start, so the hint's own five second limit cannot be what
  // hides it.
  rotation->ConnectForData(false);
  EXPECT_TRUE(ApproxEqual(HintAfter(0.3), kHintShown));
  EXPECT_TRUE(ApproxEqual(HintAfter(0.4), kHintHidden));
}

TEST_F(RotationScene, AReleasedModelsBehaviourLetsGoOfItsImageAndButtonsWhenDestroyed) {
  Build();
  Detect();
  AddRotation();
  // The image and the buttons are not part of the model and outlive it. A listener left on either
  // would call into a destroyed behaviour at the state changes below.
  model->scene().Destroy(*model);
  host.Step();
  image->SetState(TrackingState::Limited);
  image->SetState(TrackingState::Tracked);
  EXPECT_TRUE(pause->ComponentOf<Button>()->clickListeners().empty());
}

}  // namespace
}  // namespace orvella
