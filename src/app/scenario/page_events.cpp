/*
 * Plays the part of a web page or of the user for a script: it sends a message, an error or a
 * close request to the web view on top, or presses YES or NO in a message box. Both entry points
 * return an empty string on success and otherwise the reason. They read arguments by position,
 * relying on the counts ParseScript enforces.
 */
#include "app/scenario/page_events.h"

#include <charconv>

#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/web/web_view.h"

namespace orvella {

namespace {

std::string PageError(WebView& view, const ScriptCommand& c) {
  const std::string& codeText = c.args[0];
  int code = 0;
  auto [end, error] = std::from_chars(codeText.data(), codeText.data() + codeText.size(), code);
  // Parsing stops at the first character that is no digit, so "40x" gives 40 without an error and
  // only the end test refuses it. A number too large for int sets the error.
  if (error != std::errc() || end != codeText.data() + codeText.size())
    return "page-error takes a whole number code, not '" + codeText + "'";
  view.ReportPageError(code, c.args.size() > 1 ? c.args[1] : "");
  return "";
}

}  // namespace

std::string DeliverPageEvent(App& app, const ScriptCommand& command) {
  WebView* view = WebView::ShownOnTop(app.world());
  if (!view) return "no web view is shown";
  if (command.name == "page") {
    view->PageSendsMessage(command.args[0]);
    return "";
  }
  if (command.name == "page-error") return PageError(*view, command);
  // Any name but the two above ends up here, so the caller must pass page commands only.
  view->RequestClose();
  return "";
}

std::string AnswerMessageBox(App& app, const ScriptCommand& command) {
  const std::string& answer = command.args[0];
  if (answer != "yes" && answer != "no") return "answer takes yes or no";
  const std::string label = answer == "yes" ? "YES" : "NO";
  Scene* scene = app.world().scene();
  if (!scene) return "no scene is loaded";
  for (Button* button : scene->FindComponents<Button>()) {
    const Label* text = button->label();
    if (text && text->text() == label) {
      // The first button with this label settles the command: a click it does not take is logged,
      // and the script still sees success.
      if (!button->Click()) app.world().log().Write("scenario: " + button->sceneObject().Path() + " did not take the click");
      return "";
    }
  }
  return "no visible button labelled '" + label + "'";
}

}  // namespace orvella
