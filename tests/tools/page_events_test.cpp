/*
 * Checks the script commands that play the part of a web page or of a finger on a message box.
 * Commands are built by hand and passed straight to the functions that carry them out, with no
 * script parser or runner between. Those act on a small scene whose views and buttons write what
 * reaches them into one shared list, in order of arrival. The tests compare that whole list, so an
 * event that goes astray or comes twice fails them too.
 */
#include "tools/sim/page_events.h"

#include <gtest/gtest.h>

#include "platform/engine/temp_folder.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/web/web_view.h"
#include "tools/sim/simulated_backends.h"

namespace orvella {
namespace {

// The app with a scene of two web views and two message-box buttons.
class PageEventsTest : public ::testing::Test {
 protected:
  PageEventsTest() {
    // The scene is built by this callback when LoadSceneNow runs, which sets back and front before
    // a test body uses them.
    app.world().RegisterScene("Pages", [this](Scene& scene) {
      back = &WebView::Create(scene, "Back");
      front = &WebView::Create(scene, "Front");
      for (auto* view : {back, front}) {
        view->AddPageErrorHandler([this, view](WebView&, int code, const std::string& m) {
          seen.push_back(view->sceneObject().name() + " error " + std::to_string(code) + " " + m);
        });
        view->AddMessageHandler([this, view](WebView&, const WebViewMessage& m) {
          seen.push_back(view->sceneObject().name() + " message " + m.args.at(0).first + "=" + m.args.at(0).second);
        });
      }
      for (const char* answer : {"YES", "NO"}) {
        SceneObject& button = scene.CreateObject(std::string("Button") + answer);
        button.Add<Button>().clickListeners().Add({this, answer}, [this, answer](SceneObject&) {
          seen.push_back(std::string("clicked ") + answer);
        });
        // The label is a child of its button, so answering means finding the text and clicking the
        // object that holds it.
        scene.CreateObject("Label", &button).Add<Label>(answer);
      }
    });
    app.world().LoadSceneNow("Pages");
  }

  // Returns what the command function returns: an empty string when it worked, otherwise the
  // reason it didn't.
  std::string Run(const std::string& name, std::vector<std::string> args) {
    ScriptCommand command{1, name, name, std::move(args)};
    return name == "answer" ? AnswerMessageBox(app, command) : DeliverPageEvent(simulated.pages, command);
  }

  TempFolder folder;
  Backends backends;
  // Members are initialised in the order they are declared, so backends must be filled here before
  // app moves it away on the next line.
  SimulatedBackends simulated = FillSimulated(backends);
  App app{AppConfig{.baseUrl = "https://content.invalid", .dataDir = folder.path().string()}, std::move(backends)};
  WebView* back = nullptr;
  WebView* front = nullptr;
  std::vector<std::string> seen;
};

TEST_F(PageEventsTest, PageEventsGoToTheViewShownOnTop) {
  EXPECT_EQ(Run("page", {"idButton=goToAR"}), "no web view is shown");
  front->Show();
  // Back was created first but is shown last, so it is the one on top.
  back->Show();
  // The page's text arrives decoded: go%20To reaches the handler as "go To".
  EXPECT_EQ(Run("page", {"idButton=go%20To"}), "");
  EXPECT_EQ(Run("page-error", {"-1009", "Nessuna connessione"}), "");
  EXPECT_EQ(Run("page-error", {"-1003"}), "");
  EXPECT_EQ(Run("page-error", {"-10x", "Bad"}), "page-error takes a whole number code, not '-10x'");
  EXPECT_EQ(Run("page-close", {}), "");
  EXPECT_TRUE(back->closed());
  EXPECT_EQ(Run("page", {"a=1"}), "") << "the view below is on top now";
  EXPECT_EQ(seen, (std::vector<std::string>{"Back message idButton=go To", "Back error -1009 Nessuna connessione",
                                            "Back error -1003 ", "Front message a=1"}));
}

TEST_F(PageEventsTest, AnswerClicksTheVisibleButtonWithThatLabel) {
  EXPECT_EQ(Run("answer", {"yes"}), "");
  // The button still exists but is inactive, so "no" finds nothing to click and the list keeps
  // only the click on YES.
  app.world().scene()->Find("ButtonNO")->SetActiveFlag(false);
  EXPECT_EQ(Run("answer", {"no"}), "no visible button labelled 'NO'");
  EXPECT_EQ(Run("answer", {"maybe"}), "answer takes yes or no");
  EXPECT_EQ(seen, (std::vector<std::string>{"clicked YES"}));
}

}  // namespace
}  // namespace orvella
