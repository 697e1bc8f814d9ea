// The slideshow presenter's download of a target's pictures, against the
// content server in-process: the question with the target's picture, the
// archive fetched and unpacked into the target's own folder, the hints that
// follow, and the slides at the next sighting.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/presenters/slideshow/slideshow_scene.h"

namespace orvella {
namespace {

namespace fs = std::filesystem;

// The names in a folder, sorted.
std::vector<std::string> Entries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  // The order of a directory listing is unspecified; sorting makes the result comparable.
  // Sub-folders appear by name but are not entered.
  std::sort(names.begin(), names.end());
  return names;
}

// The tests play a target's whole path through the presenter: Sight reports an image with its
// addresses, Settle lets pending work finish, Answer presses yes or no, and Track reports a change
// of tracking. Between these calls they read the shared downloading flag, the panels, the requests
// the server saw and the folder on disk. Order matters: a question appears only after its picture
// has been fetched, and slides come only at a sighting after the download. The flag and the
// request are checked before Settle as well as after it.
class SlideshowDownload : public SlideshowScene {};

TEST_F(SlideshowDownload, YesUnpacksTheArchiveIntoItsOwnFolderAndTheNextSightingShowsTheSlides) {
  struct Case {
    const char* what;
    std::string zip;
  };
  const std::string https = env.Url("/media/album/album.zip");
  // The first address loses the five letters of "https" and gets "http", blanks and a line break
  // instead. Both cases must lead to the same https request, so the presenter has to trim and
  // upgrade the address.
  const Case cases[] = {
      {"blanks and http", "  http" + https.substr(5) + " \n"},
      {"https as it is", https},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();  // a fresh scene; the folder of the case before goes
    fs::remove_all(env.storage() / "Quiv1");
    // The records of requests and shown slides can hold entries from the case before, so each case
    // remembers the counts and checks only what comes after them.
    const std::size_t fetchedBefore = Fetched().size();
    const std::size_t shownBefore = Shown().size();
    Sight("album", {c.zip, env.Url("/media/album/album.png")});
    Settle();
    ASSERT_TRUE(QuestionShown());
    EXPECT_EQ(panel->Title->text(), "You framed this image.");
    EXPECT_EQ(panel->Question1->text(), "Do you confirm the download?");
    ASSERT_NE(panel->IconImage->sprite(), nullptr);
    EXPECT_EQ(slides->modalPanelIcon, panel->IconImage->sprite());
    EXPECT_TRUE(Shown(slides->modalPanelObject));
    EXPECT_FALSE(Shown(slides->modalPanelVerticalObject));

    Answer(true);
    EXPECT_FALSE(QuestionShown());
    // The flag is up as soon as yes is pressed, before any of the download has had time to run.
    EXPECT_TRUE(slides->shared().downloading);
    EXPECT_TRUE(Shown(slides->downloadAnimation));
    Settle();
    EXPECT_FALSE(slides->shared().downloading);
    const std::vector<std::string> fetched = Fetched();
    // The picture is fetched first, for the question, and the archive only after the yes.
    EXPECT_EQ(std::vector<std::string>(fetched.begin() + static_cast<std::ptrdiff_t>(fetchedBefore), fetched.end()),
              (std::vector<std::string>{env.Url("/media/album/album.png"), https}));
    EXPECT_EQ(Entries(Folder("album")), (std::vector<std::string>{"a.png", "b.png", "c.png"}));
    EXPECT_EQ(Entries(Folder("")), std::vector<std::string>{"album"}) << "nothing beside the folder";
    EXPECT_EQ(slides->pathExist, Folder("album").string());
    EXPECT_EQ(slides->strUnzippedFolder, "/album");
    EXPECT_TRUE(Shown(slides->downloadFinished));
    EXPECT_FALSE(Shown(slides->downloadAnimation));
    EXPECT_TRUE(Slides().empty()) << "shown at the next sighting";

    // The hint, then the image still in view shows its slides.
    host().Advance(3.1);
    EXPECT_FALSE(Shown(slides->downloadFinished));
    EXPECT_EQ(slides->downloadRefocusImageMarkerSprite->sprite(), slides->spriteToUse);
    host().Step();
    EXPECT_EQ(Slides(), (Texts{"a.png", "b.png", "c.png"}));
    const Texts shown = Shown();
    // One new entry, for the last picture, means the show was started once over all three slides.
    EXPECT_EQ(Texts(shown.begin() + static_cast<std::ptrdiff_t>(shownBefore), shown.end()), (Texts{"c.png"}));
  }
  const std::vector<std::string> answers = Answers();
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_NE(answers[0].find(R"("IdMarker":"uid-album", "PreviewSi":"1")"), std::string::npos) << answers[0];
}

TEST_F(SlideshowDownload, WithoutAPictureAddressTheArchiveIsFetchedWithoutAsking) {
  Sight("album", AlbumWithoutQuestion());
  EXPECT_TRUE(slides->shared().downloading);
  Track("album", TrackingState::NoPose);  // not heard while downloading; the hint stays up
  Settle();
  // With no picture address there is nothing to ask with, so the archive is the only request.
  EXPECT_EQ(Fetched(), (std::vector<std::string>{env.Url("/media/album/album.zip")}));
  host().Advance(3.1);
  EXPECT_TRUE(Shown(slides->downloadRefocus));
  EXPECT_FALSE(Shown(slides->downloadRefocusImageMarker));
  EXPECT_TRUE(Answers().empty());
  EXPECT_TRUE(engine.targetFinder().searching()) << "the image went while it was not heard";
}

TEST_F(SlideshowDownload, NoOrALossWhileAskedClosesTheQuestionAndTheNextSightingAsksAgain) {
  struct Case {
    const char* what;
    bool answerNo;  // else the image is lost while the question shows
  };
  // The two cases part only in how the question closes; from the loss onwards both must behave
  // alike.
  for (const Case& c : {Case{"answered no", true}, Case{"lost while asked", false}}) {
    SCOPED_TRACE(c.what);
    Sight("album", Album());
    Settle();
    ASSERT_TRUE(QuestionShown());
    const std::size_t fetched = Fetched().size();
    if (c.answerNo) {
      Answer(false);
      EXPECT_FALSE(QuestionShown());
      // Still in view: not asked again until lost and found.
      Track("album", TrackingState::Tracked);
      Track("album", TrackingState::ExtendedTracked);
      EXPECT_FALSE(QuestionShown());
      // After a no the image is still tracked, so the search for other targets stays off until it
      // is lost.
      EXPECT_FALSE(engine.targetFinder().searching());
    }
    // Limited tracking already counts as a loss: it closes an open question and starts the search
    // again.
    Track("album", TrackingState::Limited);
    EXPECT_FALSE(QuestionShown());
    EXPECT_TRUE(Shown(slides->myHomeButton));
    EXPECT_FALSE(world().journal().Contains("tween", "Canvas/Follow position (-90, -11.1, 8.4219)"));
    EXPECT_TRUE(engine.targetFinder().searching());
    // Neither a no nor a loss may leave a folder behind, as nothing was downloaded.
    EXPECT_FALSE(fs::exists(Folder("album")));

    Sight("album", Album(), TrackingState::Detected);
    Settle();
    EXPECT_TRUE(QuestionShown());
    EXPECT_EQ(Fetched().size(), fetched + 1) << "the picture again, no archive";
    Track("album", TrackingState::NoPose);
  }
  // Two questions were closed and two more left open, yet only the pressed no was reported; losing
  // the image sends no answer.
  ASSERT_EQ(Answers().size(), 1u);
  EXPECT_NE(Answers()[0].find(R"("PreviewNo":"1")"), std::string::npos);
}

TEST_F(SlideshowDownload, AFailedDownloadLeavesNoFolderAndTheNextSightingAsksAgain) {
  // This archive is valid but keeps its picture in a folder of its own, so the request succeeds
  // and the failure comes while unpacking.
  env.ServeZip("/media/nested/nested.zip", {{"pictures/", "", ZipEntryToWrite::Kind::kFolder},
                                            {"pictures/a.png", PlainPng(2, 2, 1, 2, 3)}});
  struct Case {
    const char* what;
    std::string zip;
    const char* logged;
  };
  const Case cases[] = {
      {"request error", env.Url("/media/album/missing.zip"), "404"},
      {"pictures in a sub-folder", env.Url("/media/nested/nested.zip"), "ex.Message: zip archive"},
  };
  // The first archive is not served and fails with a 404, the second fails after it has arrived.
  // Both must end in the same state.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Sight("album", {c.zip, env.Url("/media/album/album.png")});
    Settle();
    Answer(true);
    Settle();
    EXPECT_TRUE(world().log().Contains(c.logged));
    EXPECT_FALSE(slides->shared().downloading);
    EXPECT_FALSE(Shown(slides->downloadFinished));
    // pathExist still names the folder of the failed attempt, which is how the test knows where to
    // look for leftovers.
    EXPECT_FALSE(fs::exists(slides->pathExist)) << slides->pathExist;

    // Listening again, but the image in view has had its sighting: framed
    // again after a loss, it is asked about once more.
    const std::size_t fetched = Fetched().size();
    // Time alone must not start a second attempt; the counts before and after this wait have to be
    // equal.
    Settle();
    EXPECT_FALSE(QuestionShown());
    EXPECT_EQ(Fetched().size(), fetched);
    Track("album", TrackingState::Limited);
    Sight("album", {c.zip, env.Url("/media/album/album.png")}, TrackingState::Detected);
    Settle();
    EXPECT_TRUE(QuestionShown());
    // The no closes the question, and the loss after it lets the next case begin with a new
    // sighting.
    Answer(false);
    Track("album", TrackingState::NoPose);
  }
  // The unpacker makes no sub-folders, so an entry inside one fails, and the log names the folder
  // it lacked.
  EXPECT_TRUE(world().log().Contains("ex.Message: no folder \"pictures\""));
}

TEST_F(SlideshowDownload, WhileItDownloadsSightingsAreIgnoredAndThePanelsStayAway) {
  Sight("album", AlbumWithoutQuestion());
  ASSERT_TRUE(slides->shared().downloading);
  // The presenter hears nothing meanwhile; a report that reached it would
  // start nothing either.
  slides->OnTrackingStateChanged(TrackingState::NoPose, TrackingState::Tracked);
  host().Step();
  // The download has begun but no request has been recorded yet. A second one started by the
  // report above would raise the count after Settle to two.
  EXPECT_EQ(Fetched().size(), 0u);
  // Both panels are sent to their resting places although a target was just reported, so the menu
  // does not cover the download.
  EXPECT_TRUE(world().journal().Contains("tween", "Canvas/Menu position (-9, -199, 0) 0.4 0.5"));
  EXPECT_TRUE(world().journal().Contains("tween", "Canvas/Content position (1000, 243, 0) 0.4 0.5"));
  Settle();
  EXPECT_EQ(Fetched().size(), 1u);
}

}  // namespace
}  // namespace orvella
