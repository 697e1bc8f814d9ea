/*
 * Takes the user from the settings document to the onboarding page or straight on to the camera
 * scene. The fetcher's callback only stores the downloaded values and raises flags; the next
 * Update copies the values, then either loads "Main" or starts the delayed onboarding page. From
 * there the page's messages, dispatched through the message table, load the next scene. A page
 * error can open the error panel and start a repeating network check, which closes the panel and
 * cancels itself once the network is reachable.
 */
#include "shell/home/browser_instance.h"

#include "platform/engine/scene_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/world.h"
#include "platform/ui/label.h"
#include "platform/ui/parked_panel.h"
#include "platform/web/web_view.h"
#include "shell/web_bridge/page_web_view.h"

namespace orvella {

namespace {
constexpr const char* kNetworkCheck = "CheckNetwork";
constexpr double kNetworkCheckFirstDelay = 1;
constexpr double kNetworkCheckPeriod = 10;
constexpr double kOnboardingDelay = 1;
}  // namespace

BrowserInstance::BrowserInstance(const std::string& baseUrl)
    : fetcher(*this, baseUrl, PathForMedia, [this](const std::vector<Setting>& entries) {
        // The |= keeps a change reported by an earlier document when two arrive before the next
        // Update.
        isXMLUpdated |= TakeOverForHomeLauncher(entries, pending, log());
        // Raised whether or not the document changed anything, because the choice between page and
        // scene waits for it.
        isPassed = true;
      }) {
  messages.OnFlag("isGoAR",
                  [this](WebView&) {
                    if (webView) HidePage(*webView);
                    world().LoadScene("Main");
                  })
      .OnButton("goToAR",
                [this](WebView& sender) {
                  HideToolbar(sender);
                  world().LoadScene("Main");
                  HidePage(sender);
                })
      .OnButton("goToPlacement", [this](WebView& sender) {
        HideToolbar(sender);
        world().LoadScene("GroundPlane");
        HidePage(sender);
      });
}

void BrowserInstance::Start() {
  WebView::SetAutomaticMediaStart(world(), true);
  SetUpWebView();
  fetcher.ScheduleFetches();
}

void BrowserInstance::SetUpWebView() {
  webView = &CreatePageWebView(sceneObject().scene(), {.doneButtonText = "Close"});
  webView->AddPageErrorHandler(
      [this](WebView& view, int code, const std::string& message) { OnPageError(view, code, message); });
  webView->AddMessageHandler(
      [this](WebView& view, const WebViewMessage& message) { messages.Dispatch(view, message, log()); });
  webView->AddShouldCloseHandler([this](WebView& view) { return OnShouldClose(view); });
}

void BrowserInstance::Update() {
  if (isXMLUpdated) {
    // Both together: an absent onboarding address replaces a preset one.
    PathForMedia = pending.pathForMedia;
    PageControlToOpen = pending.pageControlURL.value_or("");
    isXMLUpdated = false;
  }
  // Comes after the copying above, so GoInAppBrowser works with the address from the document that
  // raised the flag.
  if (isPassed) {
    isPassed = false;
    const std::string hidePage = world().prefs().Read(HidePageKey());
    if (hidePage != "FALSE" && !hidePage.empty()) {
      world().LoadScene("Main");
      return;
    }
    StartTask(GoInAppBrowser());
  }
}

Task BrowserInstance::GoInAppBrowser() {
  co_await WaitSeconds{kOnboardingDelay};
  // Tested after the wait, so an address or view that changed during that second is the one that
  // counts.
  if (PageControlToOpen.empty() || !webView) co_return;
  webView->Load(PageControlToOpen);
  ShowPage(*webView);
}

void BrowserInstance::OnPageError(WebView& view, int code, const std::string& message) {
  HandlePageError(log(), view, code, message,
                  {[this](const std::string& m) { ShowError(m); },
                   [this] {
                     // The name lets CheckNetwork cancel the calls; they come after 1, 11, 21
                     // seconds and so on until then.
                     CallRepeating(kNetworkCheck, kNetworkCheckFirstDelay, kNetworkCheckPeriod,
                                     [this] { CheckNetwork(); });
                   }});
}

bool BrowserInstance::OnShouldClose(WebView& view) {
  // The view stays for the next page.
  HideToolbar(view);
  HidePage(view);
  // Refusing the close keeps webView usable for a later Load.
  return false;
}

void BrowserInstance::ShowError(const std::string& msg) {
  if (errorPanel) ShowParkedPanel(*errorPanel, errorLabel, msg);
}

void BrowserInstance::OnErrorDialogClose() {
  if (errorPanel) ParkPanel(*errorPanel, world().device());
}

void BrowserInstance::CheckNetwork() {
  if (!IsReachable(world().device().reachability())) return;
  OnErrorDialogClose();
  CancelCalls(kNetworkCheck);
}

}  // namespace orvella
