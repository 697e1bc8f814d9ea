/*
 * Checks how the video presenter reacts when an image is framed, lost and framed again under a
 * simulated camera. A test puts a clip in the media folder, builds the metadata record and calls
 * Sight(), which recognises the image, tracks it and runs two frames; Lose() then takes the pose
 * away. Results are read from the scene objects, the player and the journal channels "video",
 * "ar", "tween" and "http". The journal keeps growing through a test, so a Mark() taken before an
 * action and Since() after it isolate what that action wrote.
 */
#include "presenters/video/cloud_reco_trackable_event_handler.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/presenters/video_presenter_scene.h"

namespace orvella {
namespace {

using Texts = std::vector<std::string>;

// Matches a substring anywhere in a line, so a caller can leave out the parts it does not care
// about; an empty list gives false.
bool HasFragment(const Texts& lines, const std::string& fragment) {
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(fragment) != l.npos; });
}

class VideoPresenter : public VideoPresenterScene {};

// From the sticker row down the table is a chain: the flag that loses in one row wins in the next,
// ending with the vertical flag alone. The alpha row is set against the vertical flag instead.
// With no flag at all the plain surface is used.
TEST_F(VideoPresenter, TheFirstSetFlagPicksTheSurfaceAndOnlyUprightShapesFitTheVideoVertically) {
  Cache("clip.mp4");
  // Each record also sets the flag that comes next in the order, which must lose.
  const struct {
    // Elements appended to the record after the video address.
    const char* flags;
    const char* surface;
    AspectMode aspect;
  } cases[] = {
      {"", "Video", AspectMode::Stretch},
      {"<enableAlphaMarker>true</enableAlphaMarker><enableVerticalMarker>true</enableVerticalMarker>", "VideoAlpha",
       AspectMode::Stretch},
      {"<enableStickerMarker>true</enableStickerMarker><enableIPhoneXMarker>true</enableIPhoneXMarker>",
       "VideoSticker", AspectMode::Stretch},
      {"<enableIPhoneXMarker>true</enableIPhoneXMarker><enableBVMarker>true</enableBVMarker>", "VideoIPhoneX",
       AspectMode::FitVertically},
      {"<enableBVMarker>true</enableBVMarker><enableCopertinaPocketMarker>true</enableCopertinaPocketMarker>",
       "VideoBV", AspectMode::Stretch},
      {"<enableCopertinaPocketMarker>true</enableCopertinaPocketMarker><enableInsegnaQuivMarker>true"
       "</enableInsegnaQuivMarker>",
       "VideoCopertinaPocket", AspectMode::Stretch},
      {"<enableInsegnaQuivMarker>true</enableInsegnaQuivMarker><enableSquareMarker>true</enableSquareMarker>",
       "VideoInsegnaQuiv", AspectMode::Stretch},
      {"<enableSquareMarker>true</enableSquareMarker><enableCircleMarker>true</enableCircleMarker>", "VideoSquare",
       AspectMode::Stretch},
      {"<enableCircleMarker>true</enableCircleMarker><enableVerticalShield>true</enableVerticalShield>",
       "VideoCircle", AspectMode::Stretch},
      {"<enableVerticalShield>true</enableVerticalShield><enableCurvedMarker>true</enableCurvedMarker>",
       "VideoVerticalShield", AspectMode::Stretch},
      {"<enableCurvedMarker>true</enableCurvedMarker><enableCurvedVerticalMarker>true</enableCurvedVerticalMarker>",
       "VideoCurved", AspectMode::Stretch},
      {"<enableCurvedVerticalMarker>true</enableCurvedVerticalMarker><enableVerticalMarker>true"
       "</enableVerticalMarker>",
       "VideoVerticalCurved", AspectMode::FitVertically},
      {"<enableVerticalMarker>true</enableVerticalMarker>", "VideoVertical", AspectMode::FitVertically},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.surface);
    // The aspect mode lives on the player and outlasts a round. Without this reset the
    // FitVertically of the VideoIPhoneX row could still be there when the VideoBV row expects
    // Stretch.
    video->m_srcVideo->SetAspectMode(AspectMode::Stretch);
    Sight("poster", VideoRecord("clip.mp4", c.flags));
    EXPECT_EQ(TargetSurface(), c.surface);
    // Compares the whole list, so a surface left visible by an earlier row fails the check as well
    // as a missing one.
    EXPECT_EQ(ShownSurfaces(), Texts{c.surface});
    EXPECT_EQ(video->m_srcVideo->aspectMode(), c.aspect);
    EXPECT_TRUE(video->m_srcVideo->isPlaying());
    // Ends the sighting, so that the next row frames the image afresh with its own flags.
    Lose("poster");
  }
}

TEST_F(VideoPresenter, ASightingReportsTheTargetWithTheLastLocationAndPutsTheGuideAway) {
  // The fix has to be in place before the sighting, because the report carries the location known
  // at that moment. The negative longitude shows that the sign reaches the text.
  host.device().SetLastFix(LocationFix{45.4642, -9.19});
  Cache("clip.mp4");
  Sight("poster", VideoRecord("clip.mp4"));
  EXPECT_TRUE(Logged("Marker numero: 1"));
  EXPECT_FALSE(Shown("FocusMarker"));
  EXPECT_FALSE(Shown("HomeButton"));
  EXPECT_EQ(video->myFocusMarker->repeat(), TweenRepeat::Once) << "the guide stops blinking";
  EXPECT_EQ(video->myFocusMarker->to(), 0.1f);
  // Reports() waits for the requests to settle first: a report appears on the journal only once
  // its request has failed on the unreachable port.
  const Texts reports = Reports("insertMarker");
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find(R"("IdMarker":"uid-poster", "NomeMarker":"poster", "TipoMarker":"2D", )"
                            R"("Latitudine":"45.4642", "Longitudine":"-9.19", "Trackings":"1")"),
            std::string::npos)
      << reports[0];
  EXPECT_EQ(Journal("ar").back(), "stop") << "recognition rests while the image is tracked";
}

class VideoPresenterResume : public VideoPresenter, public ::testing::WithParamInterface<bool> {};

// The clip lasts 20 seconds, so it cannot run out during the test. Without follow the loss pauses
// it about 2 seconds in; with follow it plays on through the extra second, to about 3. Framing the
// image again must carry on from there with a seek in follow mode, and without any seek otherwise.
TEST_P(VideoPresenterResume, FramingTheSameImageAgainPlaysTheSameVideoAndSeeksBackInFollowMode) {
  const bool follow = GetParam();
  const std::string path = Cache("clip.mp4");
  const std::string record = VideoRecord("clip.mp4", follow ? "<enableVideoFollow>true</enableVideoFollow>" : "");
  Sight("poster", record);
  host.Advance(2);
  Lose("poster");
  EXPECT_EQ(video->m_srcVideo->isPlaying(), follow) << "only the follow panel keeps it going";
  host.Advance(1);
  // Read after the extra second, so in follow mode this is the moment the follow panel had
  // reached, not the moment of the loss.
  const double stoppedAt = video->m_srcVideo->time();

  const std::size_t mark = Mark("video");
  Sight("poster", record);
  const Texts lines = Since("video", mark);
  EXPECT_EQ(video->m_srcVideo->url(), path);
  EXPECT_TRUE(video->m_srcVideo->isPlaying());
  EXPECT_EQ(TargetSurface(), "Video");
  EXPECT_EQ(HasFragment(lines, "seek "), follow) << ::testing::PrintToString(lines);
  if (follow) {
    // The tolerance leaves room for the frames that Sight() itself runs.
    EXPECT_NEAR(video->m_srcVideo->time(), stoppedAt, 0.1);
  }
  // A sighting that finds no file stores an address under this key, so an empty value shows that
  // the cached file was used.
  EXPECT_EQ(world().prefs().Read("PREVIOUSVIDEO2DDOWNLOAD"), "") << "no download";
}

INSTANTIATE_TEST_SUITE_P(FollowOrNot, VideoPresenterResume, ::testing::Bool());

// Both records enable follow, yet isFollow ends up false: it tells whether the follow panel has
// the video now, not whether the record allows it. The new sighting has to take the player back
// from the Follow surface, three seconds into a.mp4, and open b.mp4 at its start.
TEST_F(VideoPresenter, AnotherImageStopsTheFollowingVideoAndStartsItsOwnFromTheBeginning) {
  Cache("a.mp4");
  const std::string b = Cache("b.mp4");
  Sight("a", VideoRecord("a.mp4", "<enableVideoFollow>true</enableVideoFollow>"));
  host.Advance(3);
  Lose("a");
  EXPECT_TRUE(video->isFollow);
  EXPECT_EQ(TargetSurface(), "Follow");

  Sight("b", VideoRecord("b.mp4", "<enableVideoFollow>true</enableVideoFollow>"));
  EXPECT_EQ(video->m_srcVideo->url(), b);
  EXPECT_TRUE(video->m_srcVideo->isPlaying());
  EXPECT_LT(video->m_srcVideo->time(), 0.1);
  EXPECT_EQ(TargetSurface(), "Video");
  EXPECT_FALSE(video->isFollow);
  EXPECT_FALSE(Shown("Follow"));
}

// Only a.mp4 is in the media folder, so the second sighting turns to a download and shows no
// surface. What it stores is the address from the first record, not the path of the cached file;
// the recognition controller hands it to the next video target.
TEST_F(VideoPresenter, AMissingVideoLeavesTheAddressOfThePreviousOneForTheNextResult) {
  Cache("a.mp4");
  Sight("a", VideoRecord("a.mp4"));
  Lose("a");
  Sight("b", VideoRecord("missing.mp4"));
  EXPECT_EQ(world().prefs().Read("PREVIOUSVIDEO2DDOWNLOAD"), pages + "/a.mp4");
  EXPECT_TRUE(video->isPassedForDownload);
  EXPECT_EQ(ShownSurfaces(), Texts{});
}

// How a loss leaves a playing video, by the record's follow and shape flags.
TEST_F(VideoPresenter, ALossPausesTheVideoOrKeepsItGoingInTheFollowPanelOnTheTargetsOrientation) {
  Cache("clip.mp4");
  const struct {
    const char* what;
    const char* flags;
    bool playing;
    const char* surface;
  } cases[] = {
      {"no follow", "", false, "Video"},
      {"landscape follow", "<enableVideoFollow>true</enableVideoFollow><enableCircleMarker>true</enableCircleMarker>",
       true, "Follow"},
      {"portrait follow",
       "<enableVideoFollow>true</enableVideoFollow><enableVerticalShield>true</enableVerticalShield>", true,
       "FollowVertical"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Sight("poster", VideoRecord("clip.mp4", c.flags));
    host.Advance(1);
    // Both marks are taken just before the loss, which keeps the entries of the sighting out of
    // the comparisons.
    const std::size_t tweens = Mark("tween");
    const std::size_t ar = Mark("ar");
    Lose("poster");
    // Only a followed video plays on after a loss, so the playing column also says whether the row
    // is a follow row.
    const bool follow = c.playing;
    EXPECT_EQ(video->m_srcVideo->isPlaying(), c.playing);
    EXPECT_EQ(TargetSurface(), c.surface);
    // ShownSurfaces() covers the surfaces on the target and not the two in the follow panel, so it
    // is empty even while Follow or FollowVertical shows the video.
    EXPECT_EQ(ShownSurfaces(), Texts{});
    EXPECT_EQ(Since("ar", ar), (Texts{"clear", "start"}));
    const Texts moves = Since("tween", tweens);
    // The two end positions exclude each other: the menu panel goes to y -199 when the video stops
    // and to y 152 when the follow panel takes over.
    EXPECT_EQ(HasFragment(moves, "Canvas/PanelMenuUp position (-9, -199, 0)"), !follow);
    EXPECT_EQ(HasFragment(moves, "Canvas/PanelMenuUp position (-9, 152, 0)"), follow);
    EXPECT_EQ(HasFragment(moves, "Canvas/PanelVideoFollow position (-90, -11.1, 8.4219) 0.1 0.5"), follow);
    EXPECT_EQ(Shown("HomeButton"), !follow);
    EXPECT_EQ(Shown("FocusMarker"), !follow);
    if (follow) {
      EXPECT_TRUE(Shown(c.surface));
      EXPECT_FALSE(Shown("PlayVideo"));
      for (const char* button : {"PauseVideo", "CancelVideo", "ReplayVideo"}) EXPECT_TRUE(Shown(button)) << button;
      EXPECT_FALSE(video->isVerticalShield);
      // The angle is read back between 0 and 360, so a turn of -90 appears as 360 - 90 = 270.
      EXPECT_NEAR(Object("WWWButton").transform().localEulerDegrees().z, 270, 1e-3) << "turned -90 about Z";
    }
    host.Advance(1);
  }
  // The row without follow is reported too: three rows, three reports.
  EXPECT_EQ(Reports("videoFollow").size(), std::size(cases));
}

// The steps after the loss are timed: landscape, 0.3 seconds later the phone's player, and when
// that ends portrait autorotation, with portrait itself 0.7 seconds after it. With the 4 second
// clip this takes at most about 5 seconds, which the 6 second advance covers.
TEST_F(VideoPresenter, FullScreenOnLossHandsTheFileToThePhonesPlayerAndComesBackToPortrait) {
  const std::string path = Cache("clip.mp4", 4);
  Sight("poster", VideoRecord("clip.mp4", "<enableFullScreen>true</enableFullScreen>"));
  host.Advance(1);
  const std::size_t mark = Mark("video");
  Lose("poster");
  EXPECT_FALSE(video->m_srcVideo->isPlaying());
  host.Advance(6);

  // Keeps whole entries rather than texts, because the waits between the steps are checked from
  // their times.
  std::vector<const Journal::Entry*> screen;
  for (const Journal::Entry& e : world().journal().Entries())
    if (e.channel == "video" && (e.text.starts_with("orientation") || e.text.starts_with("fullscreen") ||
                                 e.text.starts_with("autorotate")))
      screen.push_back(&e);
  Texts texts;
  for (const Journal::Entry* e : screen) texts.push_back(e->text);
  EXPECT_EQ(texts, (Texts{"orientation landscape-left",
                          "fullscreen play file://" + path + " bg=black controls=full scaling=fill", "fullscreen end",
                          "autorotate portrait", "orientation portrait"}));
  // Stops the test here if an entry is missing, since the lines below index up to screen[4].
  ASSERT_EQ(screen.size(), 5u);
  EXPECT_NEAR(screen[1]->time - screen[0]->time, 0.3, 0.1);
  EXPECT_NEAR(screen[4]->time - screen[3]->time, 0.7, 0.1);
  EXPECT_FALSE(HasFragment(Since("video", mark), "Player play")) << "the phone's player had the video";
}

TEST_F(VideoPresenter, ALinkTargetHidesEverySurfaceReportsLinkAndItsLossOnlyResumesRecognition) {
  Cache("clip.mp4");
  // The record carries a shape flag and a two second timer on purpose: in a video record the same
  // flag would bring up VideoCircle.
  Sight("sign", "<enableCircleMarker>true</enableCircleMarker><facebookTimerStartInteraction>2"
                "</facebookTimerStartInteraction><facebook>" + pages + "/fb</facebook>",
        "LINK");
  EXPECT_EQ(ShownSurfaces(), Texts{});
  EXPECT_FALSE(Shown("Follow"));
  EXPECT_FALSE(Shown("FollowVertical"));
  EXPECT_FALSE(Shown("CountDown")) << "link targets start no count-down";
  const Texts reports = Reports("insertMarker");
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find(R"("TipoMarker":"Link")"), std::string::npos);

  // No web site was named, so no page opened: the image goes and the camera
  // view scans again, with nothing else changed.
  const std::size_t ar = Mark("ar");
  // A lost video target journals "clear" and then "start"; a lost link target journals "start"
  // alone.
  Lose("sign");
  EXPECT_EQ(Since("ar", ar), Texts{"start"});
  EXPECT_TRUE(Shown("HomeButton"));
  EXPECT_EQ(ShownSurfaces(), Texts{});
}

// An ordinary sighting stops recognition and starts the player. Here neither channel gets an
// entry, and the report is still sent.
TEST_F(VideoPresenter, WhileADownloadRunsASightingOnlyReportsTheTarget) {
  Cache("clip.mp4");
  Recognise("poster", VideoRecord("clip.mp4"));
  // The flag is class state held by the world, so it can be raised without a real download. It is
  // set after the recognition and before the tracking, so that only the sighting meets it.
  world().ClassState<CloudRecoTrackableEventHandler::DownloadState>().downloading = true;
  const std::size_t ar = Mark("ar");
  const std::size_t media = Mark("video");
  Track("poster", TrackingState::Tracked);
  host.Step();
  EXPECT_EQ(Reports("insertMarker").size(), 1u);
  EXPECT_EQ(Since("ar", ar), Texts{});
  EXPECT_EQ(Since("video", media), Texts{});
}

TEST_F(VideoPresenter, FollowPanelButtonsPauseResumeReplayAndCancel) {
  Cache("clip.mp4");
  Sight("poster", VideoRecord("clip.mp4", "<enableVideoFollow>true</enableVideoFollow>"));
  host.Advance(2);
  Lose("poster");
  VideoPlayer& player = *video->m_srcVideo;

  Click("PauseVideo");
  EXPECT_FALSE(player.isPlaying());
  EXPECT_TRUE(Shown("PlayVideo"));
  EXPECT_FALSE(Shown("PauseVideo"));
  Click("PlayVideo");
  EXPECT_TRUE(player.isPlaying());
  EXPECT_FALSE(Shown("PlayVideo"));
  host.Advance(1);
  // No frame runs between the click and the check, so the frame number is exactly 0 although the
  // video is playing.
  Click("ReplayVideo");
  EXPECT_EQ(player.frame(), 0);
  EXPECT_TRUE(player.isPlaying());

  // Raised by hand so that the check below can show that cancelling clears it.
  video->isBrowserStillOpened = true;
  Click("CancelVideo");
  EXPECT_FALSE(player.isPlaying());
  EXPECT_FALSE(video->isFollow);
  EXPECT_FALSE(video->isBrowserStillOpened);
  EXPECT_FALSE(Shown("PanelVideoFollow"));
  EXPECT_TRUE(Shown("FocusMarker"));
  EXPECT_TRUE(Shown("HomeButton"));
  for (const char* button : {"PlayVideo", "PauseVideo", "CancelVideo", "ReplayVideo"}) {
    EXPECT_FALSE(Shown(button)) << button;
    // Cancelling also disconnects the handlers; hiding the buttons alone would leave them
    // attached.
    EXPECT_TRUE(Object(button).ComponentOf<Button>()->clickListeners().empty()) << button;
  }
}

TEST_F(VideoPresenter, APlayerErrorIsOnlyLoggedWithTheMessageAndTheAddress) {
  const std::string path = Cache("clip.mp4");
  Sight("poster", VideoRecord("clip.mp4"));
  Lose("poster");
  Recognise("poster", VideoRecord("clip.mp4"));
  // Calls the camera directly instead of Track(), which would run a frame at once. The file has to
  // vanish after the image is framed and before the player opens it.
  ASSERT_TRUE(camera.SeeTrackingState("poster", TrackingState::Tracked));
  std::filesystem::remove(path);  // there when framed, gone when the player opens it
  host.Step(2);
  EXPECT_TRUE(Logged("ERRORE******************************** file not found: " + path));
  EXPECT_TRUE(Logged("ERRORE******************************** " + path));
  EXPECT_FALSE(video->m_srcVideo->isPlaying());
}

TEST_F(VideoPresenter, LosingFocusOrPausingTheAppPausesTheVideo) {
  Cache("clip.mp4");
  for (bool byFocus : {true, false}) {
    SCOPED_TRACE(byFocus ? "focus" : "pause");
    Sight("poster", VideoRecord("clip.mp4"));
    ASSERT_TRUE(video->m_srcVideo->isPlaying());
    if (byFocus)
      world().SetFocus(false);
    else
      world().SetPaused(true);
    EXPECT_FALSE(video->m_srcVideo->isPlaying());
    // Both states are restored in each round, whichever one was changed, so the second round
    // starts with a focused and running app.
    world().SetFocus(true);
    world().SetPaused(false);
    Lose("poster");
  }
}

}  // namespace
}  // namespace orvella
