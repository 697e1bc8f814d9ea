// The home scene's settings fetch and onboarding page load meeting faults:
// nothing is saved or shown half-way, no fetch or load is left under way,
// and the next refresh works.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/web/web_view.h"
#include "shell/home/browser_instance.h"
#include "tests/faults/app_beside_servers.h"
#include "tests/shell/settings_test_text.h"

namespace orvella::testing {
namespace {

constexpr const char* kDocument = "/media/Appsettings/Orvella/v1/AppSettings.xml";
constexpr const char* kPage = "/pages/onboarding.html";
constexpr double kRefreshSeconds = 350;

class HomeFaults : public ::testing::Test {
 protected:
  // Loads the home scene; the first fetch goes 0.01 s after its first frame.
  void Start(const std::string& settingsUrl = "") {
    app.world().LoadSceneNow("Home");
    launcher = app.world().scene()->FindComponent<BrowserInstance>();
    ASSERT_NE(launcher, nullptr);
    if (!settingsUrl.empty()) launcher->fetcher.SettingsURL = settingsUrl;
    app.host().Step();
  }
  bool PanelShown() { return app.world().scene()->Find("errorPanelLayer/errorPanel", true)->activeFlag(); }
  bool PageShown() { return launcher->webView && launcher->webView->visible(); }

  AppBesideServers app;
  BrowserInstance* launcher = nullptr;
};

class SettingsFetchFaults : public HomeFaults, public ::testing::WithParamInterface<TransferFault> {};

TEST_P(SettingsFetchFaults, SaveNothingTakeNothingAndTheNextRefreshWorks) {
  const TransferFault& f = GetParam();
  const std::string document = SettingsDocumentText({"<PathForMedia>/Quiv1/Orvella</PathForMedia>"});
  Start(app.Arrange(f, kDocument, document));
  app.host().Advance(0.02);
  ASSERT_TRUE(launcher->fetcher.downloading());
  app.Strike(f);
  ASSERT_TRUE(app.host().RunUntil([this] { return !launcher->fetcher.downloading(); }));
  EXPECT_FALSE(launcher->fetcher.downloadEnded());
  EXPECT_FALSE(launcher->fetcher.isDownload());
  EXPECT_TRUE(app.FilesUnder(app.env().storage()).empty())
      << ::testing::PrintToString(app.FilesUnder(app.env().storage()));
  EXPECT_EQ(launcher->PathForMedia, "");

  app.Mend(f, kDocument, document);
  app.host().Advance(kRefreshSeconds - app.world().time().unscaledTime);
  ASSERT_TRUE(app.host().RunUntil([this] { return launcher->fetcher.downloadEnded(); }));
  app.host().Step();
  // The reply may come back within the frames that reach the refresh, and
  // its media folder then already holds its copy too.
  const auto files = app.FilesUnder(app.env().storage());
  EXPECT_NE(std::find(files.begin(), files.end(), "AppSettings.xml"), files.end()) << ::testing::PrintToString(files);
  EXPECT_EQ(launcher->PathForMedia, "/Quiv1/Orvella");
}

INSTANTIATE_TEST_SUITE_P(EachFault, SettingsFetchFaults, ::testing::ValuesIn(kTransferFaults), FaultName);

TEST_F(HomeFaults, NetworkGoingDuringThePageLoadShowsThePanelAndTheNextRefreshShowsThePage) {
  const TransferFault offline{"network goes offline mid-load", Fault::StallsHalf, Trigger::NetworkGoes, false};
  const std::string page = "<a href=\"orvella://page?idButton=goToAR\">AR</a>";
  app.env().Serve(kDocument, SettingsDocumentText({"<PageControlURL>" + app.Arrange(offline, kPage, page) +
                                                   "</PageControlURL>"}));
  Start();
  app.Strike(offline);  // the page loads 1 s after the document
  app.host().Step();
  EXPECT_FALSE(launcher->webView->loading());
  EXPECT_FALSE(PageShown());
  EXPECT_TRUE(PanelShown());
  EXPECT_TRUE(app.world().log().Contains(" - -1009"));

  app.Mend(offline, kPage, page);
  app.host().Advance(10);
  EXPECT_FALSE(PanelShown()) << "the next network check closes it";
  EXPECT_FALSE(launcher->HasPendingCall("CheckNetwork"));
  app.host().Advance(kRefreshSeconds - app.world().time().unscaledTime);
  ASSERT_TRUE(app.host().RunUntil([&] { return app.host().pages().PageText(*launcher->webView) == page; }));
  EXPECT_TRUE(PageShown());
  EXPECT_FALSE(PanelShown());
}

}  // namespace
}  // namespace orvella::testing
