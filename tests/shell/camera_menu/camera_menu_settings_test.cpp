/*
 * Checks how the fetched settings document reaches the menu's working values, across first and
 * later fetches, and how the page-control toggle follows its stored preference. The tests serve a
 * document, start the scene and wait for the fetch; some then serve another and let time pass
 * until the next one. An entry missing from a later document keeps its earlier value. The toggle
 * is brought in line with the preference on each frame tested, so the order of taps, clicks and
 * steps matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/shell/camera_menu/camera_menu_scene.h"

namespace orvella::testing {
namespace {

using Texts = std::vector<std::string>;

class CameraMenuSettings : public CameraMenuScene {
 protected:
  // Searches the whole journal rather than the part after a mark, so loads from the first fetch
  // are still counted after the second.
  int Loads(const std::string& fragment) {
    int count = 0;
    for (const std::string& line : Journal("web"))
      count += line.find(" load ") != std::string::npos && line.find(fragment) != std::string::npos;
    return count;
  }
};

TEST_F(CameraMenuSettings, TheAutomaticHomePageOpensOncePerVisitEvenAfterRefreshes) {
  StartWithSettings({"<HomePageURL>PAGES/welcome.html</HomePageURL><HomePageEnable>true</HomePageEnable>"
                     "<HomePageEnableToolbar>true</HomePageEnableToolbar>"});
  EXPECT_EQ(menu->countBrowser, 1);
  EXPECT_EQ(Loads("/pages/welcome.html"), 1);
  EXPECT_TRUE(menu->webView->visible());
  EXPECT_TRUE(menu->webView->toolbarShown());
  EXPECT_FALSE(menu->webView->toolbarOnTop());

  // Time moves on until another fetch is due. The document enables the home page again, yet the
  // count of loads has to stay at one.
  host.Advance(350);
  NextFetch();
  EXPECT_EQ(Loads("/pages/welcome.html"), 1);
}

TEST_F(CameraMenuSettings, ADocumentChangingOnlyTheInfoPageChangesOnlyThatLinkOnTheNextFrame) {
  const std::string home = "<HomePageMenuURL>PAGES/home.html</HomePageMenuURL><InfoEnableToolbar>true</InfoEnableToolbar>";
  StartWithSettings({home + "<InfoURL>PAGES/info-1.html</InfoURL><MarkerURL>PAGES/markers.html</MarkerURL>"});
  const std::string firstHome = menu->HomePageMenuURL;
  EXPECT_NE(menu->infoLink.find("/pages/info-1.html"), std::string::npos);

  // Leaves the home entries as they were, changes the info address and drops the marker entry, so
  // changed, unchanged and absent values are checked together.
  settings.Serve({home + "<InfoURL>PAGES/info-2.html</InfoURL>"});
  host.Advance(350);
  NextFetch();
  EXPECT_NE(menu->infoLink.find("/pages/info-2.html"), std::string::npos);
  EXPECT_EQ(menu->HomePageMenuURL, firstHome);
  EXPECT_TRUE(menu->InfoEnableToolbar);
  EXPECT_NE(menu->markerARLink.find("/pages/markers.html"), std::string::npos);  // absent: the copy stays
}

TEST_F(CameraMenuSettings, APresetWorkingValueGivesWayToTheCopiesOnceAnyDocumentArrives) {
  settings.Serve({"<InfoURL>PAGES/info.html</InfoURL>"});
  Start();
  // Written after Start() but before the fetch is applied, so that the arriving document is what
  // replaces them. It names neither page.
  menu->PhotoVideoURL = "https://preset.invalid/camera.html";
  menu->istruzioniLink = "https://preset.invalid/help.html";
  NextFetch();
  EXPECT_EQ(menu->PhotoVideoURL, "");  // replaced by the copy's empty start value
  EXPECT_EQ(menu->istruzioniLink, "https://preset.invalid/help.html");  // the scene's alone
}

TEST_F(CameraMenuSettings, TheToggleShowsTheHidePcChoiceUnderTheDocumentsAppName) {
  StartWithSettings({"<AppName>ORVELLA</AppName>"});
  // The key is the app name followed by "HIDEPC".
  EXPECT_EQ(menu->HidePageKey(), "ORVELLAHIDEPC");
  const struct {
    const char* value;
    bool on;
  } cases[] = {{"TRUE", true}, {"FALSE", false}, {"", false}, {"yes", true}};
  // Of the values tried, an empty text and "FALSE" turn the toggle off, while "yes" turns it on
  // just as "TRUE" does. Each takes effect on the next frame.
  for (const auto& c : cases) {
    world().prefs().Write("ORVELLAHIDEPC", c.value);
    host.Step();
    EXPECT_EQ(menu->myClosePageControlToggle->isOn(), c.on) << c.value;
  }
}

TEST_F(CameraMenuSettings, ATapOnTheToggleIsKeptByItsButtonAndOtherwiseGivesWayToThePreference) {
  StartWithSettings({"<AppName>ORVELLA</AppName>"});
  world().prefs().Write("ORVELLAHIDEPC", "FALSE");
  host.Step();
  menu->myClosePageControlToggle->OnClick();
  host.Step();
  EXPECT_FALSE(menu->myClosePageControlToggle->isOn());  // not written: the preference wins

  // No frame may run between the tap and the click, or the toggle would be set back to the stored
  // "FALSE" before the button saves it.
  menu->myClosePageControlToggle->OnClick();
  Click("myClosePageControlButton");
  EXPECT_EQ(world().prefs().Read("ORVELLAHIDEPC"), "TRUE");
  host.Step();
  EXPECT_TRUE(menu->myClosePageControlToggle->isOn());
  menu->myClosePageControlToggle->OnClick();
  Click("myClosePageControlButton");
  EXPECT_EQ(world().prefs().Read("ORVELLAHIDEPC"), "FALSE");
}

}  // namespace
}  // namespace orvella::testing
