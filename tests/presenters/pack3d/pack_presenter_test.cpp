/*
 * Runs a pack's whole life in a simulated host: a recognised record makes the presenter download
 * and attach it, a pull on the lid swaps in a loose one and triggers the prize draw, and losing
 * the image releases it. Downloads finish some frames later, so the tests wait on a condition
 * before checking. Results are read from the presenter, the scene objects, the log and the
 * journal. A test that depends on winning or losing fixes the draw before it pulls the lid.
 */
#include <string>
#include <vector>

#include "platform/engine/particle_system.h"
#include "platform/engine/physics_body.h"
#include "presenters/pack3d/touch_pack_fake_physic.h"
#include "presenters/pack3d/touch_pack_physic.h"
#include "tests/presenters/pack3d/pack_scene.h"

namespace orvella {
namespace {

using PackPresenter = PackScene;

TEST_F(PackPresenter, ADetectionShowsTheClosedBoxWithItsGamePiecesAndStartsNoCountdown) {
  Sight(Record("<facebook>" + Page("social.html") + "</facebook><facebookTimerStartInteraction>2"
               "</facebookTimerStartInteraction>"));
  // IsExist turns true once the pack has arrived, mAttached once it hangs on the template. The
  // finished hint is visible between the two, so each state gets its own wait.
  ASSERT_TRUE(host().RunUntil([this] { return pack->shared().IsExist; }));
  EXPECT_TRUE(Shown("DownloadFinished"));  // until the refocus hint replaces it
  ASSERT_TRUE(host().RunUntil([this] { return pack->mAttached; }));
  EXPECT_FALSE(Shown("DownloadFinished"));

  CloudRecoTrackable3DPackEventHandler::Shared& state = pack->shared();
  ASSERT_NE(pack->model3D1, nullptr);
  EXPECT_EQ(pack->assetInstance->parent(), templ);
  EXPECT_TRUE(pack->model3D1->activeInTree());
  EXPECT_TRUE(pack->model3D2->activeInTree());
  ASSERT_NE(state.model3DFake, nullptr);
  // The loose lid waits switched off until the pull; its components can still be looked up.
  EXPECT_FALSE(state.model3DFake->activeFlag());
  EXPECT_TRUE(pack->isPassedOnTrackingFound);
  EXPECT_EQ(state.touchPackPhysic, pack->model3D1->ComponentOf<TouchPackPhysic>());
  EXPECT_TRUE(state.touchPackPhysic->enabled());
  EXPECT_EQ(state.touchPackFakePhysic, state.model3DFake->ComponentOf<TouchPackFakePhysic>());
  ASSERT_NE(state.fxManager, nullptr);
  EXPECT_EQ(state.fxManager->sceneObject().name(), "Effects");

  const PhysicsBody* body = state.model3DFake->ComponentOf<PhysicsBody>();
  // The bundle gives the loose lid just a collider, so this body and the settings below come from
  // the presenter.
  ASSERT_EQ(body, pack->looseLidBody);
  EXPECT_EQ(body->mass, 1);
  EXPECT_FLOAT_EQ(body->drag, 0.001f);
  EXPECT_EQ(body->angularDrag, 10);
  EXPECT_TRUE(body->useGravity);
  EXPECT_EQ(body->interpolation, PhysicsBody::Interpolation::None);
  EXPECT_EQ(body->collisionMode, PhysicsBody::CollisionMode::Discrete);

  // The scene is built with this light switched off, so seeing it shows that detection turned it
  // on.
  EXPECT_TRUE(Shown("DayLight"));
  // The path ends at the template: the clip comes from the bundle, but the template's own audio
  // source plays it.
  EXPECT_TRUE(world().journal().Contains("audio", "PackTemplate play music.wav"));
  // Four seconds is twice the record's timer of 2. A countdown begun at detection would either
  // still show or have opened the page, and the two checks cover both.
  host().Advance(4);
  EXPECT_FALSE(Shown("CountDown"));
  EXPECT_FALSE(PageLoaded("social.html"));
  ASSERT_TRUE(env.Settle());
  EXPECT_TRUE(world().journal().Contains("http", R"("request":"insertMarker")"));
  EXPECT_TRUE(world().journal().Contains("http", R"("TipoMarker":"3DPack")"));
}

TEST_F(PackPresenter, PullingTheLidSwapsItForTheLooseLidAndAWonDrawLetsTheSocialCountdownOpenThePage) {
  SightAndShow(Record("<facebook>" + Page("social.html") + "</facebook><facebookTimerStartInteraction>3"
                      "</facebookTimerStartInteraction>"));
  SceneObject* lid = pack->model3D1;
  SceneObject* looseLid = pack->shared().model3DFake;
  NextDraws(kWinning);
  // Taken before the pull because the countdown runs from the pull, not from detection.
  const double pulledAt = world().time().time;
  PullLid();

  EXPECT_FALSE(lid->activeFlag());
  EXPECT_TRUE(looseLid->activeFlag());
  EXPECT_TRUE(world().journal().Contains("audio", "PackTemplate stop music.wav"));
  // The log shows the doubled number: the draw of 1 becomes 2, which is above 1 and wins.
  EXPECT_TRUE(Logged("NUMERO USCITO: 2"));
  EXPECT_TRUE(world().journal().Contains("particles", "Effects/Confetti play"));
  EXPECT_TRUE(world().journal().Contains("audio", "Effects/Win play win.wav"));
  EXPECT_TRUE(Shown("CountDown"));
  EXPECT_EQ(Object("CountDownNumber").ComponentOf<Label>()->text(), "3");
  EXPECT_TRUE(LoggedLine("3"));

  // The limit of 5 leaves room beyond the 3 second countdown; the tolerance of 0.1 takes up the
  // frame steps.
  const double opened = host().TimeWhen([this] { return PageLoaded("social.html"); }, 5);
  EXPECT_NEAR(opened - pulledAt, 3, 0.1);
  EXPECT_TRUE(LoggedLine("2"));
  EXPECT_TRUE(LoggedLine("1"));
  EXPECT_EQ(world().prefs().Read("ORVELLAISBROWSEROPEN_3D"), "TRUE");
  // No button lets go of the pack.
  EXPECT_EQ(pack->assetInstance->parent(), templ);
}

TEST_F(PackPresenter, ALostDrawStopsTheCountdownThatPullingTheLidStarted) {
  SightAndShow(Record("<facebook>" + Page("social.html") + "</facebook><facebookTimerStartInteraction>3"
                      "</facebookTimerStartInteraction><wwwTimerStartInteraction>0</wwwTimerStartInteraction>"));
  NextDraws(kLosing);
  PullLid();

  // The pull starts the countdown first and the draw then stops it, so both happen within the one
  // pull.
  EXPECT_TRUE(Logged("EHI STOP TIMERSSSSSS****"));
  EXPECT_TRUE(Logged("HAI PERSOOOOSOSOSOOSOOO*******"));
  EXPECT_TRUE(world().journal().Contains("audio", "Effects/Lose play lose.wav"));
  EXPECT_FALSE(Shown("CountDown"));
  // Runs past the 3 second timer, so a countdown that was merely hidden would have opened the
  // page.
  host().Advance(5);
  EXPECT_FALSE(PageLoaded("social.html"));
  // A loss neither plays nor stops a particle system, so the channel has no entry.
  EXPECT_TRUE(Journal("particles").empty());
}

TEST_F(PackPresenter, OnlyAWonDrawShowsTheWebButtonWhateverTheRecordsWww) {
  struct Case {
    const char* what;
    std::string www;
    bool shownAtDetection;
  };
  // With a www element, filled or empty, detection hides the button. With no element, detection
  // leaves the button's flag alone.
  const Case cases[] = {
      {"a link", "<www>" + Page("site.html") + "</www>", false},
      {"empty", "<www></www>", false},
      {"none: left as it was", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Switched on beforehand, so that a hidden button can be put down to detection.
    pack->myWWWButton->SetActiveFlag(true);
    SightAndShow(Record(c.www));
    EXPECT_EQ(Shown("WWWButton"), c.shownAtDetection);

    NextDraws(kWinning);
    PullLid();
    EXPECT_TRUE(Shown("WWWButton"));
    // Releases the pack; otherwise mAttached would still be true and the next round would not wait
    // for its own pack.
    Track(TrackingState::NoPose);
  }
}

TEST_F(PackPresenter, ALossAfterAWinStopsTheEffectsAndLetsGoOfThePack) {
  SightAndShow(Record(""));
  NextDraws(kWinning);
  PullLid();
  // Ten frames put the loose lid in motion, so the release happens in the middle of the fall
  // rather than from rest.
  host().Step(10);  // the loose lid falls

  Track(TrackingState::NoPose);

  EXPECT_TRUE(world().journal().Contains("particles", "Effects/Confetti stop"));
  EXPECT_TRUE(world().journal().Contains("audio", "Effects/Win stop win.wav"));
  const CloudRecoTrackable3DPackEventHandler::Shared& state = pack->shared();
  EXPECT_EQ(pack->assetInstance, nullptr);
  EXPECT_EQ(pack->model3D1, nullptr);
  EXPECT_EQ(state.model3DFake, nullptr);
  // These pointers live in the shared state, not in the pack, so the release has to clear them or
  // they would point at removed objects.
  EXPECT_EQ(state.touchPackPhysic, nullptr);
  EXPECT_EQ(state.touchPackFakePhysic, nullptr);
  EXPECT_EQ(state.fxManager, nullptr);
  EXPECT_FALSE(pack->mAttached);
  EXPECT_TRUE(world().journal().Contains("render", "PackTemplate off"));
  EXPECT_FALSE(Shown("DayLight"));
  // Gone with the frame: nothing of the released pack stays below the template.
  EXPECT_TRUE(templ->children().empty());
}

TEST_F(PackPresenter, AfterALossAndANewDetectionTheButtonsAndTheNewLidStillRespond) {
  const std::string record = Record("<facebook>" + Page("social.html") + "</facebook>");
  SightAndShow(record);
  NextDraws(kLosing);
  PullLid();
  Track(TrackingState::NoPose);

  SightAndShow(record);
  // One child means the first pack was removed and not left beside the second.
  EXPECT_EQ(templ->children().size(), 1u);
  EXPECT_TRUE(pack->model3D1->activeInTree());
  NextDraws(kWinning);
  PullLid();
  // The log still holds the first draw, but that one was a loss and logged 0, so a 2 must come
  // from the second lid.
  EXPECT_TRUE(Logged("NUMERO USCITO: 2"));

  Click("FBButton");
  // The record sets no timer, so the page is opened by the click and not by a countdown.
  EXPECT_TRUE(PageLoaded("social.html"));
  EXPECT_EQ(world().prefs().Read("ORVELLAISBROWSEROPEN_3D"), "TRUE");
}

TEST_F(PackPresenter, RecognisedAgainWhileItsPackDownloadsItKeepsOnlyOnePack) {
  Sight(Record(""));
  Sight(Record(""));
  // mAttached alone could be true after the first download; two bundle entries show that the
  // second was dealt with as well.
  ASSERT_TRUE(host().RunUntil([this] { return pack->mAttached && Journal("bundle").size() == 2; }));
  // Removed objects leave the scene with the frame, so the surplus clone needs one more step
  // before the count.
  host().Step();

  EXPECT_EQ(world().scene()->FindAllNamed("Pack(Clone)").size(), 1u);
  EXPECT_EQ(pack->assetInstance->parent(), templ);
}

TEST_F(PackPresenter, APackWithoutItsLidOrItsLooseLidIsNotAttachedAndGetsNoGamePieces) {
  struct Case {
    const char* file;
    PackModel model;
    const char* logged;
  };
  // The object stays in the bundle but loses the tag it is found by. The first case still has a
  // proper loose lid, and even so gets no physics body: both lids must be found before anything is
  // added.
  const Case cases[] = {
      {"nolid.bundle", PackModel{.lidTag = "Untagged"}, "model3D1 == null - True"},
      {"noloose.bundle", PackModel{.looseLidTag = "Untagged"}, "model3DFake == null - True"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    ServePack(c.file, c.model);
    Sight(Record("", c.file));
    // Such a pack does not become attached, so the wait is for the logged complaint instead.
    ASSERT_TRUE(host().RunUntil([&] { return Logged(c.logged); }));

    EXPECT_FALSE(pack->mAttached);
    EXPECT_EQ(pack->shared().touchPackPhysic, nullptr);
    EXPECT_EQ(pack->assetInstance->ComponentsInChildren<TouchPackPhysic>(true).size(), 0u);
    EXPECT_EQ(pack->assetInstance->ComponentsInChildren<PhysicsBody>(true).size(), 0u);
    Track(TrackingState::NoPose);
  }
}

TEST_F(PackPresenter, WithoutAnEffectsObjectPullingTheLidStartsTheCountdownButDrawsNothing) {
  ServePack("nofx.bundle", PackModel{.effectsTag = "Untagged"});
  SightAndShow(Record("<www>" + Page("site.html") + "</www><wwwTimerStartInteraction>2</wwwTimerStartInteraction>",
                      "nofx.bundle"));
  PullLid();

  // Without a draw there is no loss to stop the countdown, so it runs out and opens the page after
  // 2 seconds, inside the limit of 3.
  EXPECT_FALSE(Logged("NUMERO USCITO: "));
  EXPECT_TRUE(Shown("CountDown"));
  EXPECT_GT(host().TimeWhen([this] { return PageLoaded("site.html"); }, 3), 0);
}

TEST_F(PackPresenter, WhileTheOneModelPresentersPageIsOpenADetectionIsIgnored) {
  // This is the setting the presenter writes when it opens a page. It is in place before the image
  // is seen.
  world().prefs().Write("ORVELLAISBROWSEROPEN_3D", "TRUE");
  Sight(Record(""));
  ASSERT_TRUE(host().RunUntil([this] { return pack->shared().IsExist; }));
  host().Advance(1);

  EXPECT_FALSE(pack->mAttached);
  // The download still completes and leaves an instance, but it is not hung on the template.
  EXPECT_NE(pack->assetInstance->parent(), templ);
  // Checking for a missing request makes sense only after settling, since one still to be sent
  // would go unnoticed.
  ASSERT_TRUE(env.Settle());
  EXPECT_FALSE(world().journal().Contains("http", R"("request":"insertMarker")"));
}

}  // namespace
}  // namespace orvella
