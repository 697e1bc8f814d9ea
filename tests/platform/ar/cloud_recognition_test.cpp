/*
 * Checks what listeners of cloud recognition are told, with the simulated camera of the shared AR
 * scene in place of a real one. The tests load the scene and step one frame, since readiness or an
 * init error is told in that frame. They then feed search results and update errors through the
 * camera and compare the listener's log entry by entry. That log already holds the entries of the
 * first frame, so a test about later events clears it first.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/platform/ar/ar_test_scene.h"

namespace orvella {
namespace {

using Texts = std::vector<std::string>;

using CloudRecognitionEvents = ArScene;

class ReadyForms : public ArScene, public ::testing::WithParamInterface<bool> {};

TEST_P(ReadyForms, RecognitionStartsOnTheFirstFrame) {
  camera.readyWithTargetFinder = GetParam();
  Load();
  EXPECT_TRUE(listener.heard.empty()) << "nothing before the first frame";
  host.Step();
  EXPECT_TRUE(recognition->ready());
  EXPECT_EQ(listener.heard, (Texts{GetParam() ? "ready with finder" : "ready", "scanning"}));
  EXPECT_TRUE(engine.targetFinder().searching());
  EXPECT_EQ(arJournal(), (Texts{"start"}));
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutFinder, ReadyForms, ::testing::Bool());

TEST_F(CloudRecognitionEvents, AnInitErrorIsToldAndNothingIsSearched) {
  camera.initError = InitError::NoNetworkConnection;
  Load();
  host.Step();
  EXPECT_FALSE(recognition->ready());
  EXPECT_EQ(listener.heard, (Texts{"init INIT_ERROR_NO_NETWORK_CONNECTION"}));
  EXPECT_FALSE(engine.targetFinder().searching());
  // The return value tells whether a running search took the result; here none was started, so it
  // is refused.
  EXPECT_FALSE(camera.SeeSearchResult({"poster", "id", "x"}));
  EXPECT_TRUE(arJournal().empty());

  // The error is kept after it was told: a listener added later hears it on being added, without
  // another frame.
  RecognitionLog late;
  recognition->AddListener(late);
  EXPECT_EQ(late.heard, (Texts{"init INIT_ERROR_NO_NETWORK_CONNECTION"}));
}

TEST_F(CloudRecognitionEvents, ALateListenerIsToldAtOnceThatRecognitionIsReady) {
  Load();
  host.Step();
  RecognitionLog late;
  recognition->AddListener(late);
  EXPECT_EQ(late.heard, (Texts{"ready with finder"}));
}

TEST_F(CloudRecognitionEvents, ResultsArriveOnlyWhileSearching) {
  Load();
  host.Step();
  listener.heard.clear();
  EXPECT_TRUE(camera.SeeSearchResult({"poster", "id-1", std::nullopt}));
  // Stopping and starting the search are told as well, so the expected log has "not scanning" and
  // "scanning" between the two results, and nothing of id-2.
  engine.targetFinder().StopSearching();
  EXPECT_FALSE(camera.SeeSearchResult({"ignored", "id-2", "x"}));
  engine.targetFinder().StartSearching();
  EXPECT_TRUE(camera.SeeSearchResult({"shop", "id-3", "<m/>"}));
  camera.HappenUpdateError(UpdateError::RequestTimeout);
  EXPECT_EQ(listener.heard, (Texts{"result poster id-1 (none)", "not scanning", "scanning", "result shop id-3 <m/>",
                                   "update UPDATE_ERROR_REQUEST_TIMEOUT"}));
}

TEST_F(CloudRecognitionEvents, AFailingListenerIsLoggedAndOthersStillHear) {
  struct Failing : RecognitionLog {
    void OnSearchResult(const SearchResult&) override { throw std::runtime_error("bad metadata"); }
  } failing;
  Load();
  host.Step();
  // Taking the listener out and adding it again puts the failing one ahead of it in the order of
  // adding. Each adding reports readiness, hence the clearing afterwards.
  recognition->RemoveListener(listener);
  recognition->AddListener(failing);
  recognition->AddListener(listener);
  listener.heard.clear();
  EXPECT_TRUE(camera.SeeSearchResult({"poster", "id", "x"}));
  EXPECT_TRUE(host.world().log().Contains("bad metadata"));
  EXPECT_EQ(listener.heard, (Texts{"result poster id x"}));
  host.Step();  // the frame loop goes on
}

TEST_F(CloudRecognitionEvents, ADisabledRecognitionHearsNothing) {
  Load();
  host.Step();
  listener.heard.clear();
  recognition->SetEnabled(false);
  EXPECT_FALSE(camera.SeeSearchResult({"poster", "id", "x"}));
  camera.HappenUpdateError(UpdateError::RequestTimeout);
  EXPECT_TRUE(listener.heard.empty());
}

}  // namespace
}  // namespace orvella
