#pragma once
#include <string>

#include "platform/engine/component.h"
#include "shell/web_bridge/page_message_table.h"

namespace orvella {

class LayoutRect;
class PlaneManager;
class WebView;

// The back action of the placement scene, beside the placement manager: it
// opens the page the manager's settings name (ARPageURL) over the menu
// area, whose messages lead to the camera scene, the home menu page or back
// into placement (while the settings name no such page, the back action
// goes straight to the camera scene, or the user could not leave); and a
// plain scene switch for buttons. Every scene it loads starts the placement
// scene's next visit without a model. Main thread; journals nothing itself.
class NavigationHandler : public Component {
 public:
  NavigationHandler();

  // Scene.
  LayoutRect* rectMenu = nullptr;  // the frame of a web view made here
  std::string m_BackButtonNavigation = "[Name of Scene To Load]";  // not read
  std::string HomePageMenuURL;  // empty: the manager's downloaded one is used

  // Run-time state, taken afresh at each back action.
  PlaneManager* planeManager = nullptr;
  WebView* webView = nullptr;
  std::string IdDimensionamentoMenu;

  void HandleBackButtonPressed();
  // Loads the scene named, when there is a name, and clears the placement
  // manager's class-wide isAllAdded, isComponentAdded and isDownload.
  void LoadScene(const std::string& sceneName);

 private:
  WebView& NewWebView();
  void SetUiInput(bool on);

  PageMessageTable messages_;
};

}  // namespace orvella
