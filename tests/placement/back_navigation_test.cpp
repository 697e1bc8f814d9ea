// The placement scene's back action: the page the settings name over the
// menu area, and its messages to the camera scene, the home menu page or
// back into placement.
#include <gtest/gtest.h>

#include "tests/placement/placement_scene.h"

namespace orvella {
namespace {

class BackNavigation : public PlacementScene {
 protected:
  // Start comes last: the settings, the chair and the "Main" scene must be there before the
  // placement scene loads and any test asks for them.
  void SetUp() override {
    ServeSettings();
    ServeModel("chair");
    // An empty builder is enough here, since the tests read just the name of the scene they land
    // in.
    world().RegisterScene("Main", [](Scene&) {});
    Start();
  }
  WebView& OpenBackPage() {
    back->HandleBackButtonPressed();
    EXPECT_NE(back->webView, nullptr);
    return *back->webView;
  }
  // The message goes to whichever view the back action holds now, so a page must be open before
  // anything is sent.
  void Send(const std::string& query) { host().pages().PageSendsMessage(*back->webView, query); }
  std::string SceneName() { return world().scene()->name(); }
};

TEST_F(BackNavigation, TheBackActionOpensTheArPageOverTheMenuArea) {
  // The mark is taken before the press, so the comparison below covers exactly what this press
  // writes, in order: the view is framed and loaded before it is shown.
  const std::size_t mark = Mark("web");
  WebView& view = OpenBackPage();
  EXPECT_EQ(back->planeManager, manager);
  EXPECT_EQ(view.referenceRect(), manager->rectMenu);
  EXPECT_EQ(view.userAgent, "Orvella;android");
  EXPECT_TRUE(view.openLinksInWebView);
  EXPECT_EQ(Since("web", mark),
            (std::vector<std::string>{view.id() + " create", view.id() + " frame menu 0",
                                      view.id() + " load " + env.Url("/pages/ar.html"), view.id() + " show"}));
  EXPECT_NE(OpenBackPage().id(), view.id()) << "the manager's object carries no view: each press makes one";
}

TEST_F(BackNavigation, WithoutAnArPageTheBackActionGoesStraightToTheCameraScene) {
  // Choosing a model first sets isComponentAdded; without it the check that the flag is cleared
  // would pass on a scene that never had a model.
  Choose("chair");
  manager->ARPageURL.clear();
  const std::size_t mark = Mark("web");
  back->HandleBackButtonPressed();
  EXPECT_EQ(back->webView, nullptr);
  EXPECT_TRUE(Since("web", mark).empty()) << "no page to open";
  EXPECT_FALSE(shared().isComponentAdded) << "the next visit starts without a model";
  EXPECT_TRUE(Logged("No page for the back action: back to the camera scene"));
  host().Step();
  EXPECT_EQ(SceneName(), "Main");
}

TEST_F(BackNavigation, GoToArLoadsTheCameraSceneWithThePlacementFlagsCleared) {
  Choose("chair");
  // These two are set by hand because a finished choice leaves isDownload false. With all three
  // flags set beforehand, the joined check below fails if even one of them survives the message.
  shared().isDownload = shared().isAllAdded = true;
  OpenBackPage();
  Send("idButton=goToAR");
  EXPECT_EQ(back->IdDimensionamentoMenu, "goToAR");
  EXPECT_FALSE(shared().isComponentAdded || shared().isAllAdded || shared().isDownload);
  // The flags are checked before this frame and the scene name after it, so the clearing belongs
  // to the message itself and not to the scene switch.
  host().Step();
  EXPECT_EQ(SceneName(), "Main");
}

TEST_F(BackNavigation, GoToPlacementStartsThePlacementSceneAgainWithoutAModel) {
  Choose("chair");
  OpenBackPage();
  Send("idButton=goToPlacement");
  host().Step();
  EXPECT_EQ(SceneName(), "GroundPlane");
  EXPECT_FALSE(shared().isComponentAdded);
  // The scene has the same name before and after, so the name alone cannot show a restart. The
  // manager is looked up again in the current scene, and its null placer shows that the chair did
  // not come along.
  const PlaneManager* fresh = world().scene()->FindComponent<PlaneManager>();
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->placer, nullptr);
}

TEST_F(BackNavigation, GoToHomeOpensTheManagersHomeMenuPageFullScreen) {
  WebView& view = OpenBackPage();
  // Marked after the page is open, to leave its own create, load and show out. The expected
  // entries all carry the first view's id: the home page reuses that view instead of making
  // another.
  const std::size_t mark = Mark("web");
  Send("idButton=goToHome");
  EXPECT_EQ(Since("web", mark),
            (std::vector<std::string>{view.id() + " toolbar shown=false top=false",
                                      view.id() + " load " + env.Url("/pages/home.html"), view.id() + " frame full",
                                      view.id() + " show"}));
}

TEST_F(BackNavigation, TheMenuAreaGrowsOrShrinksAndCloseScreenHidesThePage) {
  WebView& view = OpenBackPage();
  std::size_t mark = Mark("web");
  Send("idButton=middleScreen");
  EXPECT_EQ(Since("web", mark), std::vector<std::string>{view.id() + " frame menu 300"});
  // A fresh mark keeps the 300 entry of middleScreen out of the second comparison, which expects
  // just the three entries of closeScreen.
  mark = Mark("web");
  Send("idButton=closeScreen");
  EXPECT_EQ(Since("web", mark), (std::vector<std::string>{view.id() + " frame menu -250",
                                                          view.id() + " toolbar shown=false top=true",
                                                          view.id() + " hide"}));
}

TEST_F(BackNavigation, BackIntoPlacementOrClosedTheTouchesComeBack) {
  WebView& view = OpenBackPage();
  // Input is switched off by hand, so finding it on again can only be the work of the message. The
  // same is done below for the closed page.
  ui->SetInput(false);
  Send("isGoPlacement=true");
  EXPECT_FALSE(view.visible());
  EXPECT_TRUE(ui->touchInput() && ui->mouseInput());

  WebView& again = OpenBackPage();
  // The id is copied while the view exists: after the close back->webView is null, and the journal
  // check still needs it.
  const std::string id = again.id();
  ui->SetInput(false);
  host().pages().RequestClose(again);
  host().Step();
  EXPECT_TRUE(world().journal().Contains("web", id + " close"));
  EXPECT_TRUE(ui->touchInput());
  EXPECT_EQ(back->webView, nullptr);
}

TEST_F(BackNavigation, ASceneSwitchNeedsAName) {
  back->LoadScene("");
  // This frame gives a wrongly accepted switch the time to happen; the named switch below shows
  // that one frame is enough for it.
  host().Step();
  EXPECT_EQ(SceneName(), "GroundPlane");
  back->LoadScene("Main");
  host().Step();
  EXPECT_EQ(SceneName(), "Main");
}

}  // namespace
}  // namespace orvella
