// The audio guide of the placed model: started while the model's sound
// plays, stopped on the next press with the model's sound back.
#include <gtest/gtest.h>

#include "tests/placement/placement_scene.h"

namespace orvella {
namespace {

class PlacementAudioGuides : public PlacementScene {
 protected:
  void SetUp() override {
    ServeSettings();
    ServeModel("chair", {.soundSeconds = 30});
    env.Serve("/media/guides/chair.wav", testing::SilentWav(20));
    Start();
    Choose("chair");
    ASSERT_TRUE(modelSound->playing());
  }
  // The page gives the guide's address without its scheme.
  void GiveGuide(const std::string& path) { Send("AudioguidaURL=" + env.Url(path).substr(8)); }
  void Press() { manager->OnAudioguidaButtonClicked(nullptr); }
  void PressAndFetch() {
    Press();
    ASSERT_TRUE(env.Settle(2));
  }
  const PlacementAudioGuide& guide() { return manager->audioGuide; }
};

TEST_F(PlacementAudioGuides, APressWhileTheModelSoundsPlaysTheGuideAndTheNextGivesTheSoundBack) {
  GiveGuide("/media/guides/chair.wav");
  PressAndFetch();
  EXPECT_FALSE(modelSound->playing());
  ASSERT_TRUE(guide().audioGuidaPlay);
  ASSERT_NE(guide().audioGuida, nullptr);
  EXPECT_NE(guide().audioGuida, modelSound);
  EXPECT_TRUE(guide().audioGuida->playing());
  EXPECT_EQ(guide().audioGuida->clip->name, "chair.wav");
  EXPECT_NEAR(guide().audioGuida->clip->length, 20, 1e-6);
  const auto requests = Requests();
  EXPECT_NE(std::find(requests.begin(), requests.end(), "GET " + env.Url("/media/guides/chair.wav") + " -> 200"),
            requests.end());

  Press();
  EXPECT_FALSE(guide().audioGuidaPlay);
  EXPECT_FALSE(guide().audioGuida->playing());
  EXPECT_TRUE(modelSound->playing());
}

TEST_F(PlacementAudioGuides, AGuideThatCannotBeFetchedLeavesTheModelSoundPlaying) {
  GiveGuide("/media/guides/missing.wav");
  PressAndFetch();
  EXPECT_TRUE(Logged("HTTP/1.1 404 Not Found"));
  EXPECT_FALSE(guide().audioGuidaPlay);
  EXPECT_TRUE(modelSound->playing());
}

TEST_F(PlacementAudioGuides, AGuideThatIsNoSoundLeavesTheModelSoundPlaying) {
  env.Serve("/media/guides/text.wav", "not a sound");
  GiveGuide("/media/guides/text.wav");
  PressAndFetch();
  EXPECT_FALSE(guide().audioGuidaPlay);
  EXPECT_TRUE(modelSound->playing());
}

TEST_F(PlacementAudioGuides, APressWithNeitherPlayingDoesNothing) {
  GiveGuide("/media/guides/chair.wav");
  modelSound->Stop();
  PressAndFetch();
  // Other requests may finish meanwhile (the scene's own reports): only the
  // guide must not be fetched.
  for (const std::string& request : Requests())
    EXPECT_EQ(request.find("/media/guides/chair.wav"), std::string::npos) << request;
  EXPECT_FALSE(modelSound->playing());
  EXPECT_FALSE(guide().audioGuidaPlay);
}

}  // namespace
}  // namespace orvella
