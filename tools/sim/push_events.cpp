/*
 * Carries out a script's push command in one of two ways: notify asks the content server, through
 * the environment's callback, to add a notification, while received and opened build one here and
 * hand it to the simulated push service. DeliverPushEvent splits the command's argument into a
 * verb and the remaining text and picks the way. A command that cannot run comes back as a text
 * for the caller to report, but a notification that nobody hears is logged and still counts as
 * success.
 */
#include "tools/sim/push_events.h"

#include <sstream>
#include <stdexcept>

namespace orvella {

namespace {

std::string WithBaseUrl(std::string value, const std::string& baseUrl) {
  const std::string placeholder = "${BASE_URL}";
  // The search resumes behind the inserted text, so a base URL that itself held the placeholder
  // would not be expanded again and the loop ends.
  for (auto at = value.find(placeholder); at != std::string::npos; at = value.find(placeholder, at + baseUrl.size()))
    value.replace(at, placeholder.size(), baseUrl);
  return value;
}

// "ID KEY=VALUE...": false, with the reason in `problem`, for a pair without
// a key or without "=".
bool ReadNotification(const std::string& text, const ScenarioEnvironment& env, PushNotification& notification,
                      std::string& problem) {
  std::istringstream words(text);
  words >> notification.id;
  for (std::string pair; words >> pair;) {
    const auto eq = pair.find('=');
    if (eq == std::string::npos || eq == 0) {
      problem = "push takes KEY=VALUE pairs after the id, not '" + pair + "'";
      return false;
    }
    // The first = splits the pair, so a=b=c stores b=c under a.
    notification.additionalData[pair.substr(0, eq)] = WithBaseUrl(pair.substr(eq + 1), env.baseUrl);
  }
  return true;
}

std::string Notify(App& app, const ScenarioEnvironment& env, const std::string& text) {
  if (!env.addNotification) return "no content server in this run";
  const std::string device = app.world().device().identity().uniqueIdentifier;
  try {
    const std::string id = env.addNotification(device, text);
    app.world().log().Write("scenario: push notification " + id + " added for " + device);
  } catch (const std::runtime_error& e) {
    return std::string("the content server did not add the notification: ") + e.what();
  }
  return "";
}

}  // namespace

std::string DeliverPushEvent(App& app, const SimulatedBackends& simulated, const ScenarioEnvironment& environment,
                             const ScriptCommand& command) {
  std::istringstream words(command.args[0]);
  std::string what;
  words >> what;
  std::string rest;
  // Skipping the blanks first leaves rest empty when the verb stands alone, which the checks below
  // rely on.
  std::getline(words >> std::ws, rest);
  if (what == "notify") return rest.empty() ? "push notify takes a text" : Notify(app, environment, rest);
  if (what != "received" && what != "opened") return "push takes received, opened or notify";
  if (rest.empty()) return "push " + what + " takes a notification id";
  PushNotification notification;
  std::string problem;
  if (!ReadNotification(rest, environment, notification, problem)) return problem;
  const bool heard = what == "received" ? simulated.push.Receive(notification)
                                        : simulated.push.Open(PushOpenResult{notification});
  if (!heard) app.world().log().Write("scenario: the push service is not started; notification dropped");
  return "";
}

}  // namespace orvella
