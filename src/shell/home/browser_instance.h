#pragma once
#include <string>

#include "platform/engine/component.h"
#include "shell/settings/home_launcher_settings.h"
#include "shell/settings/settings_fetcher.h"
#include "shell/web_bridge/page_message_table.h"

namespace orvella {

class SceneObject;
class Label;
class WebView;

// The home scene's launcher. It fetches the settings document and, once one
// has arrived, goes straight to the camera scene (the user chose not to see
// the onboarding page again) or shows the onboarding page, whose messages
// open the camera or the placement scene. A page that cannot load for lack of
// network shows an error panel that closes by itself when the network returns.
class BrowserInstance : public Component {
 public:
  explicit BrowserInstance(const std::string& baseUrl);

  // Scene. The panel sits inside a parent layer that moves on and off screen.
  SceneObject* errorPanel = nullptr;
  Label* errorLabel = nullptr;
  std::string PageControlToOpen;  // working onboarding address; may be preset

  std::string PathForMedia;  // working media folder, where the document is saved
  WebView* webView = nullptr;
  SettingsFetcher fetcher;   // its SettingsURL is the document's address

  void Start() override;
  void Update() override;

  Task GoInAppBrowser();
  void ShowError(const std::string& msg);
  void OnErrorDialogClose();
  void CheckNetwork();

  // The preference read on each document: "TRUE" (anything but "FALSE" or
  // empty) skips the onboarding page.
  std::string HidePageKey() const { return appName + "HIDEPC"; }

 private:
  void SetUpWebView();
  void OnPageError(WebView& view, int code, const std::string& message);
  bool OnShouldClose(WebView& view);

  const std::string appName = "ORVELLA";
  HomeLauncherSettingCopies pending;  // pathForMedia and pageControlURL
  bool isXMLUpdated = false;
  bool isPassed = false;
  PageMessageTable messages;
};

}  // namespace orvella
