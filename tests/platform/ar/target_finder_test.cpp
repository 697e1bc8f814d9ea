/*
 * Drives the target finder against a simulated camera and checks which template hears about an
 * image. TrackUnder ties an image's name to a template, and from then on states seen for that name
 * go to the template's listeners. The camera's See calls return whether anything was tracking the
 * image, which the tests use to tell a delivered state from a dropped one. Requests to the finder
 * can also be read back from the journal, in the order they were made.
 */
#include <gtest/gtest.h>

#include "tests/platform/ar/ar_test_scene.h"

namespace orvella {
namespace {

using Texts = std::vector<std::string>;

class TargetFinderTracking : public ArScene {
 protected:
  void SetUp() override {
    Load();
    // One step lets recognition start by itself, so the journal already has a "start" before a
    // test asks for anything.
    host.Step();
  }
  TargetFinder& finder() { return engine.targetFinder(); }
  const SearchResult poster{"poster", "id-poster", "<xml/>"};
};

TEST_F(TargetFinderTracking, EveryRequestIsJournaled) {
  finder().StopSearching();
  finder().StartSearching();
  finder().ClearTrackedTargets();
  finder().TrackUnder(poster, *videoTemplate);
  EXPECT_EQ(arJournal(), (Texts{"start", "stop", "start", "clear", "enable VideoTemplate poster"}))
      << "the first start is the recognition's own, on its first frame";
}

TEST_F(TargetFinderTracking, StatesReachTheTemplateThatTracksTheImage) {
  StateLog video;
  StateLog model;
  targetOf(videoTemplate).AddStateListener(video);
  targetOf(modelTemplate).AddStateListener(model);

  EXPECT_FALSE(camera.SeeTrackingState("poster", TrackingState::Tracked)) << "not tracked yet";
  EXPECT_EQ(finder().TrackUnder(poster, *videoTemplate), &targetOf(videoTemplate));
  EXPECT_EQ(targetOf(videoTemplate).trackedTarget(), "poster");
  EXPECT_TRUE(camera.SeeTrackingState("poster", TrackingState::Tracked));
  // Each entry is a pair of the earlier state and the new one.
  EXPECT_EQ(video.heard.back(), std::make_pair(TrackingState::NoPose, TrackingState::Tracked));

  // The same image under another template moves there.
  finder().TrackUnder(poster, *modelTemplate);
  // An image has one template at a time, so tracking it under the second releases the first.
  EXPECT_EQ(targetOf(videoTemplate).trackedTarget(), std::nullopt);
  EXPECT_TRUE(camera.SeeTrackingState("poster", TrackingState::Detected));
  EXPECT_EQ(model.heard.back(), std::make_pair(TrackingState::NoPose, TrackingState::Detected));
  EXPECT_EQ(video.heard.size(), 2u);
}

TEST_F(TargetFinderTracking, ClearingStopsTrackingButKeepsTheTemplates) {
  StateLog video;
  targetOf(videoTemplate).AddStateListener(video);
  finder().TrackUnder(poster, *videoTemplate);
  camera.SeeTrackingState("poster", TrackingState::Tracked);
  const std::size_t heard = video.heard.size();
  finder().ClearTrackedTargets();
  EXPECT_FALSE(camera.SeeTrackingState("poster", TrackingState::NoPose));
  EXPECT_EQ(targetOf(videoTemplate).trackedTarget(), std::nullopt);
  EXPECT_EQ(host.world().scene()->Find("VideoTemplate"), videoTemplate);
  EXPECT_EQ(targetOf(videoTemplate).state(), TrackingState::NoPose) << "an image no longer tracked has no pose";
  EXPECT_EQ(video.heard.size(), heard) << "clearing reports no state";

  // The same image recognised again and still in view is found again.
  finder().TrackUnder(poster, *videoTemplate);
  camera.SeeTrackingState("poster", TrackingState::Tracked);
  // The pair begins at NoPose because clearing reset the state silently; otherwise the earlier
  // Tracked would still be there.
  EXPECT_EQ(video.heard.back(), std::make_pair(TrackingState::NoPose, TrackingState::Tracked));
}

TEST_F(TargetFinderTracking, ATemplateWithoutImageTargetTracksNothing) {
  SceneObject& bare = host.world().scene()->CreateObject("Bare");
  EXPECT_EQ(finder().TrackUnder(poster, bare), nullptr);
  EXPECT_FALSE(camera.SeeTrackingState("poster", TrackingState::Tracked));
  // The request is journaled even though it came to nothing.
  EXPECT_EQ(arJournal().back(), "enable Bare poster");
}

}  // namespace
}  // namespace orvella
