/*
 * Runs SettingsFetcher against a local HTTP server with a real HttpClient, while a simulated host
 * supplies frames and virtual time. A fetch travels from LoadVerifyAppSettings through the
 * server's handler back to the client, enters the frames when DeliverCompleted runs, is saved as a
 * file in the storage folder, and reaches the consumer component through its callback. Tests
 * therefore load a scene, start a fetch, call FinishFetches and look at the values only after
 * that. SettingsServer can hold its answers back, which makes the state during a fetch observable.
 */
#include "shell/settings/settings_fetcher.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

#include "platform/engine/scene_object.h"
#include "platform/engine/simulated_device.h"
#include "platform/net/http_client.h"
#include "settings_test_text.h"
#include "shell/settings/home_launcher_settings.h"
#include "tests/platform/net/server_thread.h"
#include "tests/support/http_settle.h"
#include "tests/support/test_host.h"

namespace orvella::testing {
namespace {

namespace fs = std::filesystem;

// The path requested as long as a test leaves SettingsURL alone. Its last segment is also the file
// name of the saved copy.
constexpr const char* kDocumentPath = "/media/Appsettings/Orvella/v1/AppSettings.xml";

// A content server that serves one settings document (any path under
// /media/ or /docs/) and can hold its answers back.
class SettingsServer {
 public:
  // The handler runs on the server's threads while tests call the other methods, so the shared
  // state is guarded by mutex_. Status and body are read after the wait, which means a Serve call
  // made while an answer is held still changes that answer.
  SettingsServer() {
    server_.Get(R"((/media/|/docs/).*)", [this](const httplib::Request& request, httplib::Response& response) {
      std::unique_lock lock(mutex_);
      paths_.push_back(request.path);
      ++waiting_;
      changed_.notify_all();
      // The wait gives up the lock, so Serve, Release and further requests can go on meanwhile.
      // When nothing is held it returns at once. The limit of ten seconds lets a handler finish
      // even if no test releases it.
      changed_.wait_for(lock, std::chrono::seconds(10), [this] { return !held_; });
      --waiting_;
      response.status = status_;
      response.set_content(body_, "application/xml");
    });
    thread_ = std::make_unique<ServerThread>(server_);
  }
  // Release comes first so that a held handler does not delay the shutdown until its wait times
  // out. The thread is ended here explicitly because the mutex, the condition variable and the
  // paths are declared after thread_ and would otherwise be destroyed before it, while a handler
  // could still use them.
  ~SettingsServer() {
    Release();
    thread_.reset();
  }

  std::string BaseUrl() const { return thread_->Url(""); }
  void Serve(std::string body, int status = 200) {
    std::lock_guard lock(mutex_);
    body_ = std::move(body);
    status_ = status;
  }
  void Hold() {
    std::lock_guard lock(mutex_);
    held_ = true;
  }
  void Release() {
    std::lock_guard lock(mutex_);
    held_ = false;
    // Wakes all held handlers, as two requests can be waiting at the same time.
    changed_.notify_all();
  }
  int Waiting() {
    std::lock_guard lock(mutex_);
    return waiting_;
  }
  // Blocks, without any frame running, until `count` requests are held.
  bool WaitUntilHolding(int count, double maxSeconds) {
    std::unique_lock lock(mutex_);
    // Handlers notify on arrival, after raising the count. The match is exact: while two requests
    // are held, waiting for one does not succeed.
    return changed_.wait_for(lock, std::chrono::duration<double>(maxSeconds), [&] { return waiting_ == count; });
  }
  // Returns a copy made under the lock, since a server thread may append to the list at any
  // moment.
  std::vector<std::string> Paths() {
    std::lock_guard lock(mutex_);
    return paths_;
  }

 private:
  httplib::Server server_;
  std::unique_ptr<ServerThread> thread_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::string body_;
  int status_ = 200;
  bool held_ = false;
  int waiting_ = 0;
  std::vector<std::string> paths_;
};

// Takes values over the way the home launcher does: the rule fills pending
// copies, the next frame moves them into the working values. Unless
// `scheduled`, it fetches only when a test asks.
class LauncherLike : public Component {
 public:
  LauncherLike(const std::string& baseUrl, bool scheduled)
      : scheduled(scheduled), fetcher(*this, baseUrl, PathForMedia, [this](const std::vector<Setting>& entries) {
          // The |= keeps a takeover that is still pending when a second document arrives before
          // the next frame and brings no values. The counter rises for each call, so it also
          // counts documents without entries.
          isXMLUpdated |= TakeOverForHomeLauncher(entries, copies, log());
          ++documentsApplied;
        }) {}

  void Start() override {
    if (scheduled) fetcher.ScheduleFetches();
  }
  void Update() override {
    // Without a pending takeover the working values stay as they are, even though copies may hold
    // older ones.
    if (!isXMLUpdated) return;
    PathForMedia = copies.pathForMedia;
    PageControlToOpen = copies.pageControlURL;
    isXMLUpdated = false;
  }

  const bool scheduled;
  std::string PathForMedia;
  std::optional<std::string> PageControlToOpen;
  HomeLauncherSettingCopies copies;
  bool isXMLUpdated = false;
  int documentsApplied = 0;
  // Declared last, so that PathForMedia and the copies, which its constructor and callback use,
  // exist before it and are destroyed after it.
  SettingsFetcher fetcher;
};

// A second consumer class, whose fetches share one downloading flag.
class SharedFlagConsumer : public Component {
 public:
  // The callback ignores the entries, so PathForMedia stays empty and the saved copy goes directly
  // into the storage folder.
  explicit SharedFlagConsumer(const std::string& baseUrl)
      : fetcher(
            *this, baseUrl, PathForMedia, [](const std::vector<Setting>&) {}, DownloadingScope::ClassWide) {}
  std::string PathForMedia;
  SettingsFetcher fetcher;
};

// Binary mode makes the comparison with the served text exact to the byte. A file that cannot be
// opened gives an empty string, so a missing copy shows up as a mismatch.
std::string FileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class SettingsFetcherTest : public ::testing::Test {
 protected:
  SettingsFetcherTest() {
    world().SetService<HttpClient>(&client);
    // Finished requests reach their tasks only while a frame runs, which is why a fetch needs both
    // real time and host steps to complete.
    world().AddFrameHook(FramePhase::Events, [this] { client.DeliverCompleted(); });
    // The lambda runs when the scene is loaded, not here. It reads scheduled at that moment, so
    // StartLauncher has to set the flag before it calls LoadSceneNow.
    world().RegisterScene("Home", [this](Scene& scene) {
      launcher = &scene.CreateObject("Launcher").Add<LauncherLike>(server.BaseUrl(), scheduled);
    });
    server.Serve(
        SettingsDocumentText({"<PathForMedia>/Quiv1/Orvella</PathForMedia><PageControlURL>page-1</PageControlURL>"}));
  }

  // Loads the scene and runs its first frame.
  void StartLauncher(bool withSchedule = false) {
    scheduled = withSchedule;
    world().LoadSceneNow("Home");
    host.Step();
  }
  World& world() { return host.world(); }
  fs::path storage() const { return host.storage(); }
  // Advance takes a span, so the absolute time is turned into the distance from now.
  void AdvanceTo(double time) { host.Advance(time - world().time().time); }
  // Lets the requests under way finish in the background, then runs the frame
  // that delivers them and resumes their tasks, and the frame after it, which
  // applies the values. Virtual time barely moves meanwhile.
  void FinishFetches() {
    ASSERT_TRUE(Settled(client));
    host.Step(2);
    // A failed ASSERT in this helper leaves just the helper; the calling test is marked as failed
    // but carries on.
    ASSERT_EQ(client.InFlight(), 0u);
  }

  // Declared first and so destroyed last, after the client and the host whose requests it answers.
  SettingsServer server;
  Journal netJournal;
  SimulatedDevice netPhone;
  Device netDevice{netJournal, netPhone};
  HttpClient client{HttpSettings{}, netJournal, netDevice};
  TestHost host{0.002};  // ends before the client, with the requests it owns
  LauncherLike* launcher = nullptr;
  bool scheduled = false;
};

TEST_F(SettingsFetcherTest, FirstFetchAfterAHundredthOfASecondThenEvery350Seconds) {
  // The server holds each answer until the fetch has been seen under way, so
  // a quick local round trip cannot end it between two looks.
  server.Hold();
  StartLauncher(true);  // the first frame arranges the schedule
  // Each pair brackets one due time: no fetch at the first value, one under way at the second. The
  // first pair surrounds the initial delay of a hundredth of a second, the second the interval of
  // 350 seconds.
  for (const auto& [before, after] : {std::pair{0.010, 0.014}, std::pair{350.0, 350.02}}) {
    SCOPED_TRACE(after);
    AdvanceTo(before);
    EXPECT_FALSE(launcher->fetcher.downloading());
    AdvanceTo(after);
    EXPECT_TRUE(launcher->fetcher.downloading());
    // downloading() tells only what the fetcher believes. This waits in real time until the
    // request is actually held by the server.
    ASSERT_TRUE(WaitWithinLimit([this](double limit) { return server.WaitUntilHolding(1, limit); },
                                "the fetch to reach the server"));
    server.Release();
    FinishFetches();
    // Holds answers again before the next round moves time forward, so that the second fetch can
    // also be seen under way.
    server.Hold();
    EXPECT_FALSE(launcher->fetcher.downloading());
  }
  EXPECT_EQ(launcher->documentsApplied, 2);
  EXPECT_EQ(server.Paths(), (std::vector<std::string>{kDocumentPath, kDocumentPath}));
}

TEST_F(SettingsFetcherTest, FirstCopyGoesIntoTheStorageFolderLaterOnesIntoTheMediaFolderGiven) {
  StartLauncher();
  launcher->fetcher.LoadVerifyAppSettings();
  FinishFetches();
  // PathForMedia is still empty during the first fetch, so the copy lands at the top of the
  // storage folder. The document then names /Quiv1/Orvella, and that takes effect for the next
  // copy.
  const fs::path first = storage() / "AppSettings.xml";
  EXPECT_EQ(
      FileText(first),
      SettingsDocumentText({"<PathForMedia>/Quiv1/Orvella</PathForMedia><PageControlURL>page-1</PageControlURL>"}));
  EXPECT_TRUE(launcher->fetcher.isDownload());
  EXPECT_TRUE(launcher->fetcher.downloadEnded());
  EXPECT_EQ(launcher->fetcher.PathFilenameOnDevice(), "file://" + first.string());
  EXPECT_EQ(launcher->PathForMedia, "/Quiv1/Orvella");
  EXPECT_EQ(launcher->PageControlToOpen, "page-1");

  // This document gives no PathForMedia, so the earlier folder must survive while the page value
  // changes.
  server.Serve(SettingsDocumentText({"<PageControlURL>page-2</PageControlURL>"}));
  launcher->fetcher.LoadVerifyAppSettings();
  FinishFetches();
  const fs::path second = storage() / "Quiv1" / "Orvella" / "AppSettings.xml";
  EXPECT_EQ(FileText(second), SettingsDocumentText({"<PageControlURL>page-2</PageControlURL>"}));
  EXPECT_EQ(launcher->fetcher.PathFilenameOnDevice(), "file://" + second.string());
  EXPECT_EQ(launcher->PathForMedia, "/Quiv1/Orvella");
  EXPECT_EQ(launcher->PageControlToOpen, "page-2");
}

TEST_F(SettingsFetcherTest, AddressIsTrimmedAndItsLastSegmentNamesTheCopy) {
  StartLauncher();
  // The blanks and line ends around the address must not reach the request or the file name: both
  // come out as Custom.xml.
  launcher->fetcher.SettingsURL = " \t" + server.BaseUrl() + "/docs/Custom.xml \n";
  launcher->fetcher.LoadVerifyAppSettings();
  FinishFetches();
  EXPECT_EQ(server.Paths(), std::vector<std::string>{"/docs/Custom.xml"});
  EXPECT_TRUE(fs::exists(storage() / "Custom.xml"));
  EXPECT_EQ(launcher->PageControlToOpen, "page-1");
}

TEST_F(SettingsFetcherTest, FailedFetchTakesNoValue) {
  // The first two cases fail before a copy exists, so both results turn false. In the others the
  // copy is saved but cannot be used: isDownload is true, and downloadEnded keeps the true left by
  // the good fetch that opens each round.
  const struct {
    const char* label;
    int status;
    std::string body;
    bool blockMediaFolder;  // a file where the media folder should be
    bool saved;             // isDownload afterwards
    bool ended;             // downloadEnded afterwards: an unreadable copy keeps the earlier outcome
    std::string logged;
  } cases[] = {
      {"server error", 404, "", false, false, false, "HTTP/1.1 404 Not Found"},
      {"folder cannot be made", 200, SettingsDocumentText({"<PageControlURL>page-2</PageControlURL>"}), true, false,
       false, "Quiv1"},
      {"malformed document", 200, "<SettingsCollection><Settings><Setting><PageControlURL>page-2", false, true, true,
       "not well-formed"},
      {"bad flag", 200,
       SettingsDocumentText({"<PageControlURL>page-2</PageControlURL><InfoToolbarUp>on</InfoToolbarUp>"}), false, true,
       true, "not a flag"},
      {"wrong root", 200, "<Settings><Setting><PageControlURL>page-2</PageControlURL></Setting></Settings>", false,
       true, true, "root"},
      {"no Settings element", 200,
       "<SettingsCollection><Setting><PageControlURL>page-2</PageControlURL></Setting></SettingsCollection>", false,
       true, true, "no \"Settings\" element"},
  };
  StartLauncher();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // Clears whatever an earlier round left under this name, folder or blocking file, so that the
    // good fetch below can save its copy and set known values.
    fs::remove_all(storage() / "Quiv1");
    server.Serve(
        SettingsDocumentText({"<PathForMedia>/Quiv1/Orvella</PathForMedia><PageControlURL>page-1</PageControlURL>"}));
    launcher->fetcher.LoadVerifyAppSettings();
    FinishFetches();
    ASSERT_TRUE(launcher->fetcher.downloadEnded());
    // The rounds share one launcher, so the count is compared with its value before the failing
    // fetch and not with a fixed number.
    const int applied = launcher->documentsApplied;

    if (c.blockMediaFolder) {
      // The good fetch may have created the folder, and a file cannot be opened under a name that
      // a folder holds.
      fs::remove_all(storage() / "Quiv1");
      std::ofstream(storage() / "Quiv1") << "a file";
    }
    server.Serve(c.body, c.status);
    launcher->fetcher.LoadVerifyAppSettings();
    FinishFetches();
    EXPECT_EQ(launcher->fetcher.isDownload(), c.saved);
    EXPECT_EQ(launcher->fetcher.downloadEnded(), c.ended);
    EXPECT_EQ(launcher->documentsApplied, applied);
    EXPECT_EQ(launcher->PageControlToOpen, "page-1");
    EXPECT_EQ(launcher->PathForMedia, "/Quiv1/Orvella");
    EXPECT_TRUE(world().log().Contains(c.logged)) << ::testing::PrintToString(world().log().Lines());
  }
}

TEST_F(SettingsFetcherTest, EmptySettingsListSucceedsWithoutChangingValues) {
  StartLauncher();
  launcher->fetcher.LoadVerifyAppSettings();
  FinishFetches();
  server.Serve(SettingsDocumentText({}));
  launcher->fetcher.LoadVerifyAppSettings();
  FinishFetches();
  EXPECT_TRUE(launcher->fetcher.downloadEnded());
  // The document without entries still reaches the callback and counts as the second one applied;
  // it just brings nothing to take over.
  EXPECT_EQ(launcher->documentsApplied, 2);
  EXPECT_EQ(launcher->PageControlToOpen, "page-1");
}

TEST_F(SettingsFetcherTest, SecondFetchStartsBesideARunningOne) {
  StartLauncher();
  server.Hold();
  launcher->fetcher.LoadVerifyAppSettings();
  // No frame runs between the two calls, so the second starts while the first is certainly
  // unfinished. It is neither refused nor merged: two requests reach the server and two documents
  // are applied.
  launcher->fetcher.LoadVerifyAppSettings();
  ASSERT_TRUE(host.RunUntil([this] { return server.Waiting() == 2; }));
  EXPECT_TRUE(launcher->fetcher.downloading());
  server.Release();
  FinishFetches();
  EXPECT_EQ(launcher->documentsApplied, 2);
}

TEST_F(SettingsFetcherTest, MediaFolderOutsideTheStorageNeverReceivesTheCopy) {
  StartLauncher();
  server.Serve(
      SettingsDocumentText({"<PathForMedia>/../escaped</PathForMedia><PageControlURL>page-1</PageControlURL>"}));
  launcher->fetcher.LoadVerifyAppSettings();
  FinishFetches();
  // The refused folder is not taken over, so the second fetch below again saves at the top of the
  // storage folder. Joined to the storage path, "/../escaped" would have named a folder beside it.
  EXPECT_EQ(launcher->PathForMedia, "");
  EXPECT_TRUE(world().log().Contains("media folder \"/../escaped\" refused"));

  launcher->fetcher.LoadVerifyAppSettings();
  FinishFetches();
  EXPECT_FALSE(fs::exists(storage().parent_path() / "escaped"));
  EXPECT_EQ(launcher->fetcher.PathFilenameOnDevice(), "file://" + (storage() / "AppSettings.xml").string());
}

TEST_F(SettingsFetcherTest, ClassWideStateIsSharedWithinAConsumerClassOnly) {
  SharedFlagConsumer* shared[2] = {};
  world().RegisterScene("Main", [&](Scene& scene) {
    launcher = &scene.CreateObject("Launcher").Add<LauncherLike>(server.BaseUrl(), false);
    // The loop variable is a reference to the array's pointer, so the assignment fills shared
    // itself and not a copy.
    for (auto*& consumer : shared)
      consumer = &scene.CreateObject("Shared").Add<SharedFlagConsumer>(server.BaseUrl());
  });
  world().LoadSceneNow("Main");
  host.Step();

  shared[0]->fetcher.LoadVerifyAppSettings();
  // No frame has run since the call, so the flag is raised as soon as the fetch starts, and the
  // other consumer of the class sees it. The launcher belongs to another class and sees none of
  // it.
  EXPECT_TRUE(shared[1]->fetcher.downloading());
  EXPECT_FALSE(launcher->fetcher.downloading());
  FinishFetches();
  EXPECT_FALSE(shared[1]->fetcher.downloading());
  EXPECT_TRUE(shared[1]->fetcher.isDownload());
  EXPECT_EQ(shared[1]->fetcher.PathFilenameOnDevice(), "file://" + (storage() / "AppSettings.xml").string());
  EXPECT_FALSE(launcher->fetcher.isDownload());
  // The path stays empty until a fetcher has results of its own or from its class, and the
  // launcher has fetched nothing.
  EXPECT_EQ(launcher->fetcher.PathFilenameOnDevice(), "");
}

}  // namespace
}  // namespace orvella::testing
