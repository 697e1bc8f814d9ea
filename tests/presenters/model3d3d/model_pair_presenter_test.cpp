/*
 * Takes the "3D3D" presenter, which shows a day and a night model on one target, through
 * recognition, tracking and download, and checks which model hangs under the target afterwards.
 * Each test writes a record naming the two bundles, hands it over as a recognition, reports the
 * target tracked and waits for the download. The checks then read the presenter's fields, the
 * scene, the preferences and the journals of bundle and web traffic. A parameterised suite at the
 * end covers the start timers of the links.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/engine/scene.h"
#include "presenters/model_behaviours/rotate_asset_with_y_play_pause.h"
#include "tests/presenters/model3d/model_presenter_scene.h"

namespace orvella {
namespace {

using Texts = std::vector<std::string>;

// Both bundles hold an asset named "Model", so both instances are called "Model(Clone)" and the
// tags 3DModel1 and 3DModel2 tell day from night.
class ModelPairPresenter : public ModelPresenterScene {
 protected:
  void SetUp() override {
    ModelPresenterScene::SetUp();
    ServeBundle("castle_day", {.tag = "3DModel1"});
    ServeBundle("castle_night", {.tag = "3DModel2"});
  }
  // Gives the children of a recognition record. The text in `more` is appended as it stands, so it
  // must be well-formed elements; Record(1, 2) raises the night version and leaves the day version
  // at 1.
  std::string Record(int dayVersion = 1, int nightVersion = 1, const std::string& more = "",
                     const std::string& night = "castle_night") {
    const std::string folder = BundleFolder();
    return "<urlAssetBundle1>" + folder + "</urlAssetBundle1><urlAssetBundle2>" + folder +
           "</urlAssetBundle2><assetBundleFileName1>castle_day</assetBundleFileName1><assetBundleVersion1>" +
           std::to_string(dayVersion) + "</assetBundleVersion1><assetBundleFileName2>" + night +
           "</assetBundleFileName2><assetBundleVersion2>" + std::to_string(nightVersion) + "</assetBundleVersion2>" +
           more;
  }
  // Recognition comes before tracking, as the record must be there when the target is found. A
  // download that never ends fails the test inside FinishDownload, but that assertion returns from
  // the helper alone and the test body runs on, so tests check a model for null before they use
  // it.
  void ShowModels(const std::string& children) {
    Recognise("castle", "3D3D", children);
    Track("castle", TrackingState::Tracked);
    FinishDownload(*pair);
  }
  void Lose() { Track("castle", TrackingState::NoPose); }
  // A null instance gives false, so a model that never came fails the expectation instead of
  // crashing. A model attached to the target but hidden gives false too.
  bool UnderTarget(const SceneObject* instance) const {
    return instance && instance->parent() == &pair->sceneObject() && instance->activeInTree();
  }
  std::string Key() { return Pref("ORVELLAISBROWSEROPEN_3D3D"); }
};

// Recognised again once its models had come (a camera searches on while
// they load): loaded again, and one pair stays.
TEST_F(ModelPairPresenter, ARecognitionAgainWhileTheModelsAreThereLeavesOnePair) {
  // Waits for the download flag alone and never reports the target lost, so the second recognition
  // arrives with the first pair still in place.
  Recognise("castle", "3D3D", Record());
  Track("castle", TrackingState::Tracked);
  ASSERT_TRUE(host().RunUntil([&] { return !pair->shared().Downloading; }));
  ShowModels(Record());
  // Two clones are one pair; four would mean that the first pair was left behind.
  EXPECT_EQ(world().scene()->FindAllNamed("Model(Clone)").size(), 2u) << "a day and a night model";
  EXPECT_TRUE(UnderTarget(pair->assetInstance1));
  EXPECT_EQ(pair->model3D1, pair->assetInstance1);
}

TEST_F(ModelPairPresenter, ADetectionShowsTheDayModelAndKeepsTheNightModelHidden) {
  EXPECT_EQ(Key(), "FIRST");
  EXPECT_FALSE(Shown(pair->myMessageStartInteration));
  ShowModels(Record());
  EXPECT_TRUE(UnderTarget(pair->assetInstance1));
  ASSERT_NE(pair->assetInstance2, nullptr);
  EXPECT_FALSE(pair->assetInstance2->activeInTree()) << "until the effects button brings it";
  EXPECT_TRUE(Shown(pair->myFXButton)) << "always shown";
  EXPECT_TRUE(Shown(pair->myFXDayLight));
  EXPECT_EQ(pair->model3D1, pair->assetInstance1);
  EXPECT_EQ(pair->model3D2, pair->assetInstance2);
  // The rotation script sits on the day model, so the rotation controls have a target as soon as
  // the models are shown.
  ASSERT_NE(pair->shared().rotateScript, nullptr);
  EXPECT_EQ(&pair->shared().rotateScript->sceneObject(), pair->model3D1);
  const Texts reports = Reported("insertMarker");
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find(R"("TipoMarker":"3D3D")"), std::string::npos) << reports[0];
}

TEST_F(ModelPairPresenter, ARaisedNightVersionDownloadsOnlyTheNightBundle) {
  ShowModels(Record(1, 1));
  Lose();
  ShowModels(Record(1, 2));
  // The journal keeps both rounds in order, day before night. In the second round the day bundle
  // is still version 1 and comes from the cache, while night went from 1 to 2 and is fetched
  // again.
  EXPECT_EQ(Journal("bundle"),
            (Texts{BundleAddress("castle_day") + " 1 downloaded", BundleAddress("castle_night") + " 1 downloaded",
                   BundleAddress("castle_day") + " 1 cached", BundleAddress("castle_night") + " 2 downloaded"}));
  EXPECT_TRUE(UnderTarget(pair->assetInstance1));
}

TEST_F(ModelPairPresenter, ANightBundleThatFailsLeavesNoModelThoughTheDayBundleArrived) {
  ShowModels(Record(1, 1, "", "missing_night"));
  EXPECT_EQ(pair->assetInstance1, nullptr);
  EXPECT_EQ(pair->assetInstance2, nullptr);
  EXPECT_TRUE(world().scene()->FindAllNamed("Model(Clone)").empty());
  EXPECT_FALSE(Shown(pair->downloadAnimation));
  // Each bundle has its own flag, so the failed night download leaves the day flag set even though
  // no model is shown.
  EXPECT_TRUE(pair->shared().IsDownload) << "the day bundle came";
  EXPECT_FALSE(pair->shared().IsDownloadNight);
  EXPECT_EQ(Journal("bundle").back(), BundleAddress("missing_night") + " 1 failed: HTTP/1.1 404 Not Found");

  ShowModels(Record());
  EXPECT_TRUE(UnderTarget(pair->assetInstance1)) << "the next recognition fetches both again";
}

TEST_F(ModelPairPresenter, AMissingTaggedObjectNamesItselfAndAttachesNothing) {
  ServeBundle("plain_night", {.tag = "Untagged"});
  ShowModels(Record(1, 1, "", "plain_night"));
  // The night bundle downloads and opens normally; what fails is the search for its tag. The day
  // instance therefore exists, yet stays without a parent.
  EXPECT_TRUE(Logged("model3D2 == null - True"));
  ASSERT_NE(pair->assetInstance1, nullptr);
  EXPECT_EQ(pair->assetInstance1->parent(), nullptr);
  EXPECT_FALSE(pair->mAttached1);
}

TEST_F(ModelPairPresenter, TheEffectsButtonSwapsTheNightModelInAndBack) {
  ShowModels(Record());
  // Held across the clicks to show that the swap brings back the same two instances and loads no
  // new ones.
  SceneObject* day = pair->assetInstance1;
  SceneObject* night = pair->assetInstance2;
  Click(pair->myFXButton);
  EXPECT_TRUE(UnderTarget(night));
  EXPECT_FALSE(day->activeInTree());
  EXPECT_TRUE(pair->isNightLight);
  EXPECT_TRUE(Shown(pair->myFXDayLight)) << "the lighting stays";
  Click(pair->myFXButton);
  EXPECT_TRUE(UnderTarget(day));
  EXPECT_FALSE(night->activeInTree());
  EXPECT_TRUE(pair->isDayLight);

  // A third click leaves night showing, so the loss has to release the hidden day model as well.
  // After the step below, `day` and `night` point to released objects and must not be used.
  Click(pair->myFXButton);
  Lose();
  host().Step();
  EXPECT_EQ(pair->assetInstance1, nullptr);
  EXPECT_TRUE(world().scene()->FindAllNamed("Model(Clone)").empty()) << "both released";
}

TEST_F(ModelPairPresenter, ALinkKeepsTheModelsAndClosingThePageLetsTheNextDetectionThrough) {
  ShowModels(Record(1, 1, "<www>" + PageLink("/site") + "</www>"));
  Click(pair->myWWWButton);
  EXPECT_TRUE(UnderTarget(pair->assetInstance1)) << "kept while the page is open";
  EXPECT_EQ(Key(), "TRUE");
  EXPECT_FALSE(camera.searching());

  host().pages().RequestClose(*pair->webView);
  host().Step();
  EXPECT_EQ(Key(), "FALSE");
  EXPECT_FALSE(pair->isBrowserOpen);
  // One report came from the first detection and one after the page closed, with no new tracking
  // call in between, which makes two.
  EXPECT_EQ(Reported("insertMarker").size(), 2u) << "still tracked: a detection at once";
  EXPECT_TRUE(UnderTarget(pair->assetInstance1));
}

TEST_F(ModelPairPresenter, AnEmptyAudioGuideHidesButtonAndHintAMissingOneLeavesBoth) {
  ShowModels(Record(1, 1, "<play>http://guide</play>"));
  EXPECT_TRUE(Shown(pair->myPlayButton));
  // The hint starts hidden in the template, so it is shown by hand to give the empty element
  // something to hide.
  pair->myAudioGuidaAvailableMessage->SetActiveFlag(true);
  Lose();
  ShowModels(Record(1, 1, "<play/>"));
  EXPECT_FALSE(Shown(pair->myPlayButton));
  EXPECT_FALSE(Shown(pair->myAudioGuidaAvailableMessage));
  // Both are shown by hand again after the empty element hid them. With no play element in the
  // next record they must keep that state.
  pair->myPlayButton->SetActiveFlag(true);
  pair->myAudioGuidaAvailableMessage->SetActiveFlag(true);
  Lose();
  ShowModels(Record());
  EXPECT_TRUE(Shown(pair->myPlayButton));
  EXPECT_TRUE(Shown(pair->myAudioGuidaAvailableMessage));
}

// One row of the suite: the two timer values of the record, and whether the countdown shows and
// the social page opens.
struct TimerCase {
  int facebook;
  int www;
  bool opensSocial;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TimerCase; it makes a failing row readable.
void PrintTo(const TimerCase& c, std::ostream* os) { *os << "timers " << c.facebook << " and " << c.www; }

class ModelPairCountDown : public ModelPairPresenter, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(ModelPairCountDown, OnlyASocialTimerAloneOpensAPage) {
  const TimerCase& c = GetParam();
  // Taken before the recognition, so any page loaded from then on counts.
  const std::size_t web = Mark("web");
  ShowModels(Record(1, 1,
                    "<facebook>" + PageLink("/fb") + "</facebook><www>" + PageLink("/site") +
                        "</www><facebookTimerStartInteraction>" + std::to_string(c.facebook) +
                        "</facebookTimerStartInteraction><wwwTimerStartInteraction>" + std::to_string(c.www) +
                        "</wwwTimerStartInteraction>"));
  EXPECT_EQ(Shown(pair->myMessageStartInteration), c.opensSocial);
  // Six outlasts the longest timer, five, so a page that should stay closed has had its chance to
  // open.
  host().Advance(6);
  EXPECT_EQ(Loaded(web), c.opensSocial ? Texts{SecurePage("/fb")} : Texts{});
}

// 5 and 0 opens the social page; 5 and 3 opens nothing because both timers are set; 0 and 3 opens
// nothing because the site timer does not count on its own.
INSTANTIATE_TEST_SUITE_P(Timers, ModelPairCountDown,
                         ::testing::Values(TimerCase{5, 0, true}, TimerCase{5, 3, false}, TimerCase{0, 3, false}));

}  // namespace
}  // namespace orvella
