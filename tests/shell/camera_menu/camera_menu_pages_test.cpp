/*
 * Checks what the camera menu does with query strings sent by a web page, either from its main
 * view or from the slide-in menu. A test builds the scene, notes the length of the "web" journal,
 * sends a query and compares the lines added since. Those lines begin with the id of the view they
 * concern, so a comparison shows which view acted, what it did and in which order. Some queries
 * need an earlier step, such as opening the camera page, before their effect can be seen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/shell/camera_menu/camera_menu_scene.h"

namespace orvella::testing {
namespace {

using Texts = std::vector<std::string>;

class CameraMenuPages : public CameraMenuScene {
 protected:
  // Read afresh on each call, because opening the camera menu by its button replaces webView. The
  // menu pointer is null until Start() has built the scene.
  std::string Id() { return menu->webView->id(); }
};

TEST_F(CameraMenuPages, CloseScreenResizesThePageAndThenHidesItInOneMessage) {
  Start();
  menu->webView->Show();
  // Marked after Show(), whose own journal line would otherwise be part of the comparison.
  const std::size_t web = Mark("web");
  MainPageSends("idButton=closeScreen");
  EXPECT_EQ(Since("web", web),
            (Texts{Id() + " frame menu -250", Id() + " toolbar shown=false top=true", Id() + " hide"}));
  EXPECT_EQ(menu->IdDimensionamentoMenu, "closeScreen");
  EXPECT_TRUE(Shown("myMainMenuSliderObject"));
  EXPECT_FALSE(MenuFixedController::IsMenuCameraOn(world()));
}

TEST_F(CameraMenuPages, TheFrameMessagesSizeTheCurrentPage) {
  Start();
  const struct {
    const char* button;
    std::string frame;
  } cases[] = {{"fullScreen", "frame full"}, {"middleScreen", "frame menu 200"}};
  for (const auto& c : cases) {
    const std::size_t web = Mark("web");
    MainPageSends(std::string("idButton=") + c.button);
    EXPECT_EQ(Since("web", web), Texts{Id() + " " + c.frame}) << c.button;
  }
}

TEST_F(CameraMenuPages, IsGoArWithGoToPlacementHidesThePageAndOpensThePlacementScene) {
  Start();
  menu->webView->Show();
  MainPageSends("isGoAR=true&idButton=goToPlacement");
  EXPECT_FALSE(menu->webView->visible());
  // The page is already hidden by the message itself; the scene load is looked for only once
  // another frame has run.
  host.Step();
  EXPECT_TRUE(Journaled("scene", "load GroundPlane"));
}

TEST_F(CameraMenuPages, OnlyTheExactValueTrueActsForAFlag) {
  Start();
  menu->webView->Show();
  for (const char* query : {"isGoAR=TRUE", "isGoAR=1", "isGoARfromMenuCamera=True"}) MainPageSends(query);
  EXPECT_TRUE(menu->webView->visible());
  // The control case: the key and the view are the same and only the value's spelling differs, so
  // the earlier queries were ignored for their values.
  MainPageSends("isGoAR=true");
  EXPECT_FALSE(menu->webView->visible());
}

TEST_F(CameraMenuPages, LeavingThePhotoAndVideoPageGivesTheCameraViewBack) {
  StartWithSettings({"<PhotoVideoURL>PAGES/camera.html</PhotoVideoURL>"});
  // Opens the camera page first, which sets the camera flag and turns touch input off. Without
  // this click the checks on both would already hold before the message is sent.
  Click("myCameraMenuButtonDOWN");
  MainPageSends("isGoARfromMenuCamera=true");
  EXPECT_FALSE(menu->webView->visible());
  EXPECT_FALSE(MenuFixedController::IsMenuCameraOn(world()));
  EXPECT_TRUE(uiCamera->touchInput());
  for (const char* shown :
       {"myCameraMenuButtonDOWN", "myGoPlacementButtonDOWN", "FlashButton", "myMainMenuButtonUP", "myFocusMarker"})
    EXPECT_TRUE(Shown(shown)) << shown;
}

TEST_F(CameraMenuPages, GoToCameraAndGoToHomeLoadTheirPagesInTheCurrentView) {
  StartWithSettings({"<PhotoVideoURL>PAGES/camera.html</PhotoVideoURL><HomePageMenuURL>PAGES/home.html</HomePageMenuURL>"
                     "<HomePageMenuEnableToolbar>true</HomePageMenuEnableToolbar>"});
  std::size_t web = Mark("web");
  MainPageSends("idButton=goToCamera");
  EXPECT_EQ(Since("web", web),
            (Texts{Id() + " frame menu 100", Id() + " load " + menu->PhotoVideoURL, Id() + " show"}));
  web = Mark("web");
  MainPageSends("idButton=goToHome");
  // The document enables this toolbar but does not place it, hence top=false. The info page in the
  // next test sets both entries and gets top=true.
  EXPECT_EQ(Since("web", web), (Texts{Id() + " toolbar shown=true top=false", Id() + " load " + menu->HomePageMenuURL,
                                      Id() + " frame full", Id() + " show"}));
}

TEST_F(CameraMenuPages, TheSlideInMenusPagesOpenFullScreenAndEmptyAddressesOnlyCloseTheMenu) {
  StartWithSettings({"<InfoURL>PAGES/info.html</InfoURL><InfoEnableToolbar>true</InfoEnableToolbar>"
                     "<InfoToolbarUp>true</InfoToolbarUp><MarkerURL>PAGES/markers.html</MarkerURL>"});
  menu->myWebMenuSlider->Show();
  std::size_t web = Mark("web");
  SlideInPageSends("idButton=goToInfo");
  EXPECT_EQ(Since("web", web), (Texts{menu->myWebMenuSlider->id() + " hide", Id() + " toolbar shown=true top=true",
                                      Id() + " load " + menu->infoLink, Id() + " frame full", Id() + " show"}));
  EXPECT_EQ(menu->IdDimensionamentoMenu, "goToInfo");

  web = Mark("web");
  SlideInPageSends("idButton=goToPrivacy");  // no privacy page in the document: only the menu closes
  EXPECT_EQ(Since("web", web), Texts{menu->myWebMenuSlider->id() + " hide"});
  EXPECT_TRUE(Shown("myCameraMenuButtonDOWN"));

  // The marker address shows up in the "open" journal instead of being loaded in the menu's web
  // view, and it must be the one entry there.
  SlideInPageSends("idButton=markerAR");
  EXPECT_EQ(Journal("open"), Texts{menu->markerARLink});
}

TEST_F(CameraMenuPages, TheUsersWayOutHidesThePageAndKeepsTheView) {
  Start();
  // Kept so that the last check can tell the same view from a replacement.
  WebView* view = menu->webView;
  view->Show();
  host.pages().RequestClose(*view);
  host.Step();
  EXPECT_FALSE(view->visible());
  EXPECT_FALSE(view->closed());
  EXPECT_EQ(menu->webView, view);
}

}  // namespace
}  // namespace orvella::testing
