/*
 * Picks which of two timers runs and plays the count on a panel as a coroutine.
 */
#include "presenters/action_bar/action_countdown.h"

#include <string>

#include "platform/engine/log.h"
#include "platform/ui/label.h"
#include "presenters/video/video_panels.h"

namespace orvella {

std::optional<CountdownChoice> ChooseCountdown(std::int32_t socialSeconds, std::int32_t webSeconds) {
  // Strictly less, so a tie falls through to the web timer: 5 and 5 gives Web with 5, while 5 and
  // 0 gives Social with 5.
  if (socialSeconds != 0 && (webSeconds == 0 || socialSeconds < webSeconds))
    return CountdownChoice{CountdownButton::Social, socialSeconds};
  if (webSeconds != 0) return CountdownChoice{CountdownButton::Web, webSeconds};
  return std::nullopt;
}

Task CountDownOnPanel(SceneObject* panel, Label* label, std::int32_t seconds, Log* log) {
  SetShown(panel, true);
  // A count of zero or less skips the loop, so the panel is shown and hidden again with no wait
  // between.
  for (std::int32_t remaining = seconds; remaining > 0; --remaining) {
    if (log) log->Write(std::to_string(remaining));
    if (label) label->SetText(std::to_string(remaining));
    co_await WaitSeconds{1};
  }
  SetShown(panel, false);
}

}  // namespace orvella
