/*
 * Derives the countdown from the game time elapsed since the object was shown, not by adding up
 * frames, so an uneven frame rate does not shift its end.
 */
#include "shell/capture/countdown_animation.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"
#include "platform/ui/label.h"
#include "shell/capture/set_count_down.h"

namespace orvella {

namespace {
// Frame times sum with rounding: this close to the end counts as the end.
constexpr double kSlack = 1e-9;
}  // namespace

void CountdownAnimation::OnEnabled() {
  shownAt_ = world().time().time;
  ended_ = false;
  ShowDigits();
}

void CountdownAnimation::Update() {
  if (ended_) return;
  if (world().time().time - shownAt_ + kSlack < seconds) {
    ShowDigits();
    return;
  }
  // Latched so that one showing notifies its components once; OnEnabled clears it.
  ended_ = true;
  if (auto* photo = sceneObject().ComponentOf<SetCountDown>()) photo->SetCountDownNow();
  if (auto* video = sceneObject().ComponentOf<SetCountDownVideo>()) video->SetCountDownNowVideo();
}

void CountdownAnimation::ShowDigits() {
  if (!digits) return;
  const double left = seconds - (world().time().time - shownAt_);
  // Rounds up, so 2.4 seconds left shows "3"; the slack keeps 2.0000000001 at "2", and the lower
  // bound of 1 keeps "0" off the label.
  const std::string text = std::to_string(std::max(static_cast<long>(std::ceil(left - kSlack)), 1L));
  if (digits->text() != text) digits->SetText(text);
}

}  // namespace orvella
