#pragma once
#include <cstdint>
#include <optional>

#include "platform/engine/task.h"

namespace orvella {

class Label;
class Log;
class SceneObject;

// The button a countdown presses when it runs out.
enum class CountdownButton { Social, Web };

struct CountdownChoice {
  CountdownButton button;
  std::int32_t seconds;
};

// The countdown a detection starts from the record's two timers (0: none):
// the smaller non-zero one, the web one on a tie; nothing when both are 0.
std::optional<CountdownChoice> ChooseCountdown(std::int32_t socialSeconds, std::int32_t webSeconds);

// The countdown panel shown, its label counting from `seconds` down to 1,
// one number a second (each number also written to `log` when one is given),
// then the panel hidden. Either object may be missing from the scene. Awaited
// by the presenter's countdown task, which then presses the button.
Task CountDownOnPanel(SceneObject* panel, Label* label, std::int32_t seconds, Log* log);

}  // namespace orvella
