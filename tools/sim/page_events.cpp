/*
 * Plays a script's page events on the topmost web view, and answers a message box by finding a
 * button through its label and clicking it. Both entry points return a message when there is
 * nothing to act on.
 */
#include "tools/sim/page_events.h"

#include <charconv>

#include "platform/ui/button.h"
#include "platform/ui/label.h"

namespace orvella {

namespace {

std::string PageError(SimulatedPageHost& pages, const WebView& view, const ScriptCommand& c) {
  const std::string& codeText = c.args[0];
  int code = 0;
  auto [end, error] = std::from_chars(codeText.data(), codeText.data() + codeText.size(), code);
  // Parsing stops at the first character that does not fit, so "12x" yields 12 without an error;
  // comparing the end refuses it.
  if (error != std::errc() || end != codeText.data() + codeText.size())
    return "page-error takes a whole number code, not '" + codeText + "'";
  pages.ReportPageError(view, code, c.args.size() > 1 ? c.args[1] : "");
  return "";
}

}  // namespace

std::string DeliverPageEvent(SimulatedPageHost& pages, const ScriptCommand& command) {
  const WebView* view = pages.ShownOnTop();
  if (!view) return "no web view is shown";
  if (command.name == "page") {
    pages.PageSendsMessage(*view, command.args[0]);
    return "";
  }
  if (command.name == "page-error") return PageError(pages, *view, command);
  // Whatever is neither "page" nor "page-error" ends up here as a close, so the caller must pass
  // page commands only.
  pages.RequestClose(*view);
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
      // A click the button refuses is only logged; the command still counts as done, and no other
      // button is tried.
      if (!button->Click()) app.world().log().Write("scenario: " + button->sceneObject().Path() + " did not take the click");
      return "";
    }
  }
  return "no visible button labelled '" + label + "'";
}

}  // namespace orvella
