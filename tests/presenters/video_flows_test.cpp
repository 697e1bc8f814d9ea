// Whole flows of the video path, user and world events in a row, held to two
// rules: whatever happens, the camera view goes back to scanning (or to the
// image it still sees) by itself, and nothing the user did once happens twice.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/web/page_error_codes.h"
#include "platform/web/web_view.h"
#include "tests/presenters/video_download_scene.h"

namespace orvella {
namespace {

// Plays sequences of user and world events against the video scene and checks where they end. Each
// event is a Step, a function that acts on the running fixture, and small factories below build
// the steps. A Flow pairs a named step list with the expected outcome, and its list is built only
// when the parameterised test runs, after SetUp, because the steps may hold the server's
// addresses. One suite checks the state the camera view is left in, the other counts log lines,
// reports, page loads and plays.
class VideoFlows;
using Step = std::function<void(VideoFlows&)>;

// The steps are lambdas made by free functions, so they can't reach protected members of the
// scene; the using-declarations in the public section open just those that the steps need.
class VideoFlows : public VideoDownloadScene {
 protected:
  void SetUp() override {
    VideoDownloadScene::SetUp();
    env.Serve("/site.html", "<html>site</html>");
    env.Serve("/fb.html", "<html>social</html>");
  }

 public:
  // What the steps below use.
  using VideoDownloadScene::Answer;
  using VideoDownloadScene::engine;
  using VideoDownloadScene::host;
  using VideoDownloadScene::menu;
  using VideoDownloadScene::Settle;
  using VideoDownloadScene::Sight;
  using VideoDownloadScene::Track;

  // An ASSERT inside a step only returns from that step's lambda. The check after each step ends
  // the flow there, so later steps don't run on a state that was never reached.
  void Run(const std::vector<Step>& steps) {
    for (const Step& step : steps) {
      step(*this);
      if (::testing::Test::HasFatalFailure()) return;
    }
  }

  // Videos: "poster" downloads its archive, "none" finds no archive, "shop"
  // and "shelf" are in the media folder already.
  Content Video(const std::string& name, const std::string& more) {
    // The file is written when the sighting step runs, just before the target is framed, so the
    // presenter finds the video present and has nothing to download.
    if (name == "shop" || name == "shelf") {
      std::filesystem::create_directories(Media());
      std::ofstream(Media() / (name + ".mp4")) << "frames";
      return {env.Url("/media/" + name + ".zip"), "", "/media/" + name + ".mp4", false, more};
    }
    // Every other name shares the video address poster.mp4 and differs only in its archive:
    // "poster" leads to the archive served by the scene's SetUp, "none" to an address with nothing
    // behind it.
    return {env.Url("/media/poster/" + name + ".zip"), "", "/media/poster/poster.mp4", false, more};
  }
  // The same with the target's picture ("missing" is not on the server), so
  // the download is asked first.
  Content Asked(const std::string& name, const std::string& picture, const std::string& more) {
    Content content = Video(name, more);
    content.picture = env.Url("/media/poster/" + picture + ".png");
    return content;
  }
  // Page("www", "/site.html") gives a www element holding the server's full address of that page,
  // ready to be appended to a record's further elements.
  std::string Page(const std::string& element, const std::string& path) {
    return "<" + element + ">" + env.Url(path) + "</" + element + ">";
  }

  // Effects counted once every request has settled.
  int Count(const std::string& logPrefix) {
    const std::vector<std::string>& lines = world().log().Lines();
    // rfind from position 0 matches only at the start of a line, so a line that merely quotes the
    // prefix further on is not counted.
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [&](const std::string& l) { return l.rfind(logPrefix, 0) == 0; }));
  }
  // The blanks on both sides keep longer words that contain "load" out of the count.
  int PageLoads() { return JournalCount("web", " load "); }
  int FullScreenPlays() { return JournalCount("video", "fullscreen play "); }

 private:
  // Unlike Count, this finds the text anywhere in a journal entry.
  int JournalCount(const std::string& channel, const std::string& text) {
    const std::vector<std::string> lines = world().journal().Texts(channel);
    return static_cast<int>(
        std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != l.npos; }));
  }
};

// Steps of a flow.
Step SightVideo(const std::string& name, const std::string& more = "") {
  // The names are captured by value because the step outlives this call.
  return [=](VideoFlows& f) { f.Sight(name, f.Video(name, more)); };
}
Step SightAsked(const std::string& name, const std::string& picture = "poster", const std::string& more = "") {
  return [=](VideoFlows& f) { f.Sight(name, f.Asked(name, picture, more)); };
}
// The camera stays on the image: a search under way finds it again.
Step StillInView(Step sight) {
  // Whether the search is on is asked when the step runs. If it is off, nothing happens; if
  // something turned it back on, the image is sighted again and the extra sighting shows up in the
  // counts.
  return [=](VideoFlows& f) {
    if (f.engine.targetFinder().searching()) sight(f);
  };
}
Step SightLink(const std::string& name, const std::string& more) {
  // A link target has neither archive nor picture; what matters is its kind, LINK, and the
  // elements in `more`.
  return [=](VideoFlows& f) { f.Sight(name, {"", "", "/none.mp4", false, more}, TrackingState::Tracked, "LINK"); };
}
Step Lose(const std::string& name) {
  return [=](VideoFlows& f) { f.Track(name, TrackingState::NoPose); };
}
// Goes from Tracked to ExtendedTracked with no NoPose between, so the state changes although the
// image was never lost. It must not count as a new sighting.
Step Flip(const std::string& name) {
  return [=](VideoFlows& f) { f.Track(name, TrackingState::ExtendedTracked); };
}
Step No() {
  return [](VideoFlows& f) { f.Answer(false); };
}
// In the flow tables this name makes a step; inside the fixtures' bodies the same call finds the
// member function and settles at once.
Step Settle() {
  return [](VideoFlows& f) { f.Settle(); };
}
// Moves the host's clock. The tables use 3.1 seconds to get past the three seconds for which the
// "download finished" notice stays up.
Step Wait(double seconds) {
  return [=](VideoFlows& f) { f.host().Advance(seconds); };
}
// Takes a pointer to member because the menu doesn't exist until the scene is built; the button is
// looked up when the step runs. A click that isn't accepted is a fatal failure and ends the flow.
Step Press(SceneObject* MenuVideoController::*button) {
  return [=](VideoFlows& f) { ASSERT_TRUE(((*f.menu).*button)->ComponentOf<Button>()->Click()); };
}
// Dereferences the menu's web view, so a step that opens a page has to come first. The same holds
// for ClosePage.
Step PageError(int code) {
  return [=](VideoFlows& f) { f.host().pages().ReportPageError(*f.menu->webView, code, "page error " + std::to_string(code)); };
}
Step ClosePage() {
  return [](VideoFlows& f) {
    f.host().pages().RequestClose(*f.menu->webView);
    f.host().Step();
  };
}

// A flow: its steps (which may name the server's addresses) and what must
// hold once they have run.
template <class Expected>
struct Flow {
  // Becomes part of the test's name, so it must be unique within its table and hold only letters,
  // digits and underscores.
  const char* name;
  // A function rather than a ready list: the tables are built before any fixture exists, and
  // f.Page needs the running server.
  std::function<std::vector<Step>(VideoFlows&)> steps;
  Expected expected;
};

// GoogleTest picks this up for printing the parameter; without it a failure would show the Flow as
// raw bytes.
template <class Expected>
void PrintTo(const Flow<Expected>& flow, std::ostream* os) {
  *os << flow.name;
}

// WithParamInterface adds only the parameter, since the scene already brings in the test base
// class. GetParam then sits in a base that depends on Expected, hence the this-> in front of it.
template <class Expected>
class FlowTable : public VideoFlows, public ::testing::WithParamInterface<Flow<Expected>> {
 protected:
  void RunFlow() { Run(this->GetParam().steps(*this)); }
  const Expected& expected() { return this->GetParam().expected; }
};

// Names a case after its flow, for example one ending in "/NoThenTheImageLeaves" instead of an
// index.
template <class Expected>
std::string FlowName(const ::testing::TestParamInfo<Flow<Expected>>& info) {
  return info.param.name;
}

// ---- The camera view must come back ----

enum class Back { Scanning, PlayingTheImage };

using ReturnFlow = Flow<Back>;
class FlowsThatEndScanningAgain : public FlowTable<Back> {};

TEST_P(FlowsThatEndScanningAgain, LeaveTheCameraViewScanningOrOnTheImageItSees) {
  RunFlow();
  if (HasFatalFailure()) return;
  Settle();
  EXPECT_FALSE(video->isBrowserStillOpened);
  if (expected() == Back::Scanning) {
    EXPECT_TRUE(engine.targetFinder().searching());
    // The flag alone could be on while results are ignored, so a new image is offered as well and
    // must be accepted.
    EXPECT_TRUE(camera.SeeSearchResult({"flyer", "uid-flyer", std::nullopt})) << "the next image is recognised";
  } else {
    host().Step(2);
    EXPECT_EQ(video->m_srcVideo->url(), (Media() / "poster.mp4").string());
    EXPECT_TRUE(video->m_srcVideo->isPlaying());
  }
}

// After a successful download the presenter listens again only once the notice has gone, so the
// first flow waits 3.1 seconds before the loss can count. After a failed one it listens at once,
// and the second flow needs no wait.
const ReturnFlow kReturnFlows[] = {
    {"ImageLeavesWhileItsArchiveDownloads",
     [](VideoFlows&) { return std::vector<Step>{SightVideo("poster"), Lose("poster"), Settle(), Wait(3.1)}; },
     Back::Scanning},
    {"ImageLeavesWhileItsDownloadFails",
     [](VideoFlows&) { return std::vector<Step>{SightVideo("none"), Lose("none"), Settle()}; }, Back::Scanning},
    {"LinkTargetWithAnEmptyWebLinkIsLost",
     [](VideoFlows&) { return std::vector<Step>{SightLink("sign", "<www></www>"), Lose("sign")}; }, Back::Scanning},
    {"LinkTargetWithoutAWebLinkIsLost",
     [](VideoFlows&) { return std::vector<Step>{SightLink("sign", ""), Lose("sign")}; }, Back::Scanning},
    {"OfflineErrorHidesThePage",
     [](VideoFlows& f) {
       // There is no ClosePage step: the error by itself has to close the page and set the search
       // going.
       return std::vector<Step>{SightVideo("shop", f.Page("www", "/site.html")), Press(&MenuVideoController::myWWWButton),
                                PageError(kPageErrorOffline)};
     },
     Back::Scanning},
    {"HostNotFoundHidesThePage",
     [](VideoFlows& f) {
       return std::vector<Step>{SightVideo("shop", f.Page("www", "/site.html")), Press(&MenuVideoController::myWWWButton),
                                PageError(kPageErrorHostNotFound)};
     },
     Back::Scanning},
    {"PageClosedAfterTheDownloadNoticeSkippedListening",
     [](VideoFlows& f) {
       // The page is opened while the notice is up and is still open when its three seconds end.
       // Closing it must therefore bring the presenter back to the poster, which never left the
       // view.
       return std::vector<Step>{SightVideo("poster", f.Page("www", "/site.html")), Settle(),
                                Press(&MenuVideoController::myWWWButton), Wait(3.1), ClosePage()};
     },
     Back::PlayingTheImage},
    {"NoThenTheImageLeaves",
     [](VideoFlows&) { return std::vector<Step>{SightAsked("poster"), Settle(), No(), Lose("poster")}; },
     Back::Scanning},
    {"PictureThatCouldNotBeFetchedThenTheImageLeaves",
     [](VideoFlows&) { return std::vector<Step>{SightAsked("poster", "missing"), Settle(), Lose("poster")}; },
     Back::Scanning},
};

INSTANTIATE_TEST_SUITE_P(VideoPath, FlowsThatEndScanningAgain, ::testing::ValuesIn(kReturnFlows), FlowName<Back>);

// ---- Nothing repeats by itself ----

struct Counts {
  // The rows fill these by position: {1, 2, 1, 1, 0, 0} is one download, two sightings, one
  // interaction, one page, no picture and nothing handed on.
  int downloads;     // "DOWNLOAD Contenuti" lines
  // One number for both, so the log and the reports have to agree.
  int sightings;     // "Marker numero" lines and "insertMarker" reports
  int interactions;  // "interazioni" reports
  int pages;         // pages loaded
  int pictures;      // "DOWNLOAD Image Marker" lines, one per question asked
  // A sum; the count doesn't tell which of the two happened.
  int handedOn;      // "videoFollow" reports and full-screen plays
};

using RepeatFlow = Flow<Counts>;
class FlowsThatDoNotRepeat : public FlowTable<Counts> {};

TEST_P(FlowsThatDoNotRepeat, DoEachEffectOnlyAsOftenAsTheUserAskedForIt) {
  RunFlow();
  if (HasFatalFailure()) return;
  // Time for anything that would start again by itself.
  for (int i = 0; i < 3; ++i) {
    // Three rounds give three seconds, enough for a two-second count-down started by a flow's last
    // step to run out. Settling in each round lets requests begun by a timer finish before the
    // clock moves on.
    Settle();
    host().Advance(1);
  }
  Settle();
  EXPECT_EQ(Count("DOWNLOAD Contenuti : "), expected().downloads);
  EXPECT_EQ(Count("Marker numero: "), expected().sightings);
  EXPECT_EQ(static_cast<int>(Reported("insertMarker").size()), expected().sightings);
  EXPECT_EQ(static_cast<int>(Reported("interazioni").size()), expected().interactions);
  EXPECT_EQ(PageLoads(), expected().pages);
  EXPECT_EQ(Count("DOWNLOAD Image Marker : "), expected().pictures);
  EXPECT_EQ(static_cast<int>(Reported("videoFollow").size()) + FullScreenPlays(), expected().handedOn);
}

// In the first flow the image stays in view after the failure, and the download must not be tried
// again: one download, one sighting.
const RepeatFlow kRepeatFlows[] = {
    {"FailedDownloadWithTheImageStillInView", [](VideoFlows&) { return std::vector<Step>{SightVideo("none"), Settle()}; },
     {1, 1, 0, 0, 0, 0}},
    {"FailedDownloadTriedAgainAfterTheImageWasLostAndFound",
     [](VideoFlows&) {
       return std::vector<Step>{SightVideo("none"), Settle(), Wait(1), Lose("none"), SightVideo("none"), Settle()};
     },
     {2, 2, 0, 0, 0, 0}},
    {"NegativeTimerAfterADownload",
     [](VideoFlows& f) {
       // The image is framed once but counted twice, the second time when the presenter listens
       // again after the download. The page must still open only once.
       return std::vector<Step>{
           SightVideo("poster", f.Page("facebook", "/fb.html") +
                                    "<facebookTimerStartInteraction>-1</facebookTimerStartInteraction>"),
           Settle(), Wait(3.1)};
     },
     {1, 2, 1, 1, 0, 0}},
    {"TwoSecondTimerAfterADownload",
     [](VideoFlows& f) {
       // The wait and the test's own three seconds make 6.1 in all, time for a two-second
       // count-down after either sighting, yet only one page may load.
       return std::vector<Step>{
           SightVideo("poster", f.Page("www", "/site.html") + "<wwwTimerStartInteraction>2</wwwTimerStartInteraction>"),
           Settle(), Wait(3.1)};
     },
     {1, 2, 1, 1, 0, 0}},
    {"LinkTargetWithoutAnAddressIsFramed",
     [](VideoFlows&) { return std::vector<Step>{SightLink("sign", "")}; }, {0, 1, 1, 0, 0, 0}},
    {"ButtonLeftVisibleByTheTargetBefore",
     [](VideoFlows& f) {
       // The second target has no address. The press on the button left over from the first is
       // accepted but must not load the first target's page, so pages stays 0.
       return std::vector<Step>{SightLink("shop", f.Page("facebook", "/fb.html")), Lose("shop"), SightLink("sign", ""),
                                Press(&MenuVideoController::myFBButton)};
     },
     {0, 2, 3, 0, 0, 0}},
    {"CountDownOfTheTargetBeforeWhenTheNextIsFramed",
     [](VideoFlows& f) {
       // The first target is lost with one of its two seconds left. "shelf" has a page but no
       // timer, so a count-down that ran on would show up as a loaded page. The one handed on
       // comes from the first target's follow mode.
       return std::vector<Step>{SightVideo("shop", f.Page("www", "/site.html") +
                                                       "<wwwTimerStartInteraction>2</wwwTimerStartInteraction>"
                                                       "<enableVideoFollow>true</enableVideoFollow>"),
                                Wait(1), Lose("shop"), SightVideo("shelf", f.Page("www", "/site.html"))};
     },
     {0, 2, 0, 0, 0, 1}},
    {"NoWithTheImageStillInView",
     [](VideoFlows&) {
       return std::vector<Step>{SightAsked("poster"), Settle(), No(), Settle(), StillInView(SightAsked("poster")),
                                Settle()};
     },
     {0, 1, 0, 0, 1, 0}},
    {"NoOnAFullScreenTargetThenTheImageLeaves",
     [](VideoFlows&) {
       // The refused video was never fetched, so when the image leaves there is nothing to play in
       // full screen.
       return std::vector<Step>{SightAsked("poster", "poster", "<enableFullScreen>true</enableFullScreen>"), Settle(),
                                No(), Lose("poster")};
     },
     {0, 1, 0, 0, 1, 0}},
    {"NoThenTheImageLostAndFoundAgain",
     [](VideoFlows&) {
       return std::vector<Step>{SightAsked("poster"), Settle(), No(), Lose("poster"), SightAsked("poster"), Settle()};
     },
     {0, 2, 0, 0, 2, 0}},
    {"TrackingFlipsWhileTheQuestionIsAsked",
     [](VideoFlows&) { return std::vector<Step>{SightAsked("poster"), Settle(), Flip("poster"), Settle()}; },
     {0, 1, 0, 0, 1, 0}},
    {"TrackingFlipsAfterThePictureCouldNotBeFetched",
     [](VideoFlows&) { return std::vector<Step>{SightAsked("poster", "missing"), Settle(), Flip("poster"), Settle()}; },
     {0, 1, 0, 0, 1, 0}},
    {"FailedDownloadInFollowAndFullScreenModeThenTheImageLeaves",
     [](VideoFlows&) {
       // Both modes are on, yet the loss must hand nothing on, because the failed download left no
       // video.
       return std::vector<Step>{
           SightVideo("none", "<enableVideoFollow>true</enableVideoFollow><enableFullScreen>true</enableFullScreen>"),
           Settle(), Lose("none")};
     },
     {1, 1, 0, 0, 0, 0}},
    // The count-down of a later target after questions that led to no download.
    {"CountDownOfTheNextTargetAfterANo",
     [](VideoFlows& f) {
       // Here the count-down has to happen: a question that led to no download must not hold back
       // the next target's timer, so one interaction and one page are expected.
       return std::vector<Step>{SightAsked("poster"), Settle(), No(), Lose("poster"),
                                SightVideo("shop", f.Page("www", "/site.html") +
                                                       "<wwwTimerStartInteraction>2</wwwTimerStartInteraction>")};
     },
     {0, 2, 1, 1, 1, 0}},
    {"CountDownOfTheNextTargetAfterAPictureThatCouldNotBeFetched",
     [](VideoFlows& f) {
       return std::vector<Step>{SightAsked("poster", "missing"), Settle(), Lose("poster"),
                                SightVideo("shop", f.Page("www", "/site.html") +
                                                       "<wwwTimerStartInteraction>2</wwwTimerStartInteraction>")};
     },
     {0, 2, 1, 1, 1, 0}},
    {"CountDownOfTheNextTargetAfterTheQuestionLeftWithItsImage",
     [](VideoFlows& f) {
       // The question is never answered; losing the image is what ends it.
       return std::vector<Step>{SightAsked("poster"), Settle(), Lose("poster"),
                                SightVideo("shop", f.Page("www", "/site.html") +
                                                       "<wwwTimerStartInteraction>2</wwwTimerStartInteraction>")};
     },
     {0, 2, 1, 1, 1, 0}},
};

INSTANTIATE_TEST_SUITE_P(VideoPath, FlowsThatDoNotRepeat, ::testing::ValuesIn(kRepeatFlows), FlowName<Counts>);

}  // namespace
}  // namespace orvella
