/*
 * Sums up what a set of fingers did between two frames as one shift, one turn and one spread
 * ratio. Down, MoveTo and Lift edit the finger map between frames; Measure reduces it to those
 * values, then readies the map for the next frame. Stroke feeds a two-finger gesture through the
 * same three calls.
 */
#include "platform/ui/touch_gestures.h"

#include <cmath>

#include "platform/engine/world.h"

namespace orvella {

namespace {

// Spreads below this (in pixels) are one point: nothing to pinch or twist.
constexpr float kOnePoint = 1e-3f;

}  // namespace

TouchGestures& TouchGestures::Of(World& world) {
  auto& gestures = world.ClassState<TouchGestures>();
  // A second hook would measure again in the same frame, find no movement left and reset the
  // values.
  if (!gestures.hooked_) {
    gestures.hooked_ = true;
    world.AddFrameHook(FramePhase::Events, [&gestures] { gestures.Measure(); });
  }
  return gestures;
}

void TouchGestures::Down(int finger, Vec2 point) {
  auto [it, added] = fingers_.try_emplace(finger, Finger{point, point});
  // A finger lifted since the last frame and put down again is a new touch.
  if (it->second.lifted) it->second = Finger{point, point};
  it->second.at = point;
}

void TouchGestures::MoveTo(int finger, Vec2 point) {
  if (auto it = fingers_.find(finger); it != fingers_.end() && !it->second.lifted) it->second.at = point;
}

void TouchGestures::Lift(int finger) {
  // Marked rather than erased, so that Measure still counts the finger's last stretch.
  if (auto it = fingers_.find(finger); it != fingers_.end()) it->second.lifted = true;
}

void TouchGestures::Stroke(Vec2 centre, Vec2 movement, float twistDegrees, float pinchRatio, float spread) {
  // Takes ids above the highest tracked one, lifted fingers included, so two strokes before one
  // frame use 0, 1 and then 2, 3.
  const int first = fingers_.empty() ? 0 : fingers_.rbegin()->first + 1;
  const float turn = twistDegrees * kDeg2Rad;
  const Vec2 half{spread / 2, 0};
  // With spread 200, a 90 degree twist and ratio 1.5, this is (0, 150): the second finger ends 150
  // above the moved centre, the first 150 below.
  const Vec2 turned = Vec2{half.x * std::cos(turn), half.x * std::sin(turn)} * pinchRatio;
  const Vec2 end = centre + movement;
  Down(first, centre - half);
  Down(first + 1, centre + half);
  MoveTo(first, end - turned);
  MoveTo(first + 1, end + turned);
  Lift(first);
  Lift(first + 1);
}

int TouchGestures::fingerCount() const {
  int count = 0;
  for (const auto& [id, finger] : fingers_) count += finger.lifted ? 0 : 1;
  return count;
}

void TouchGestures::Measure() {
  screenDelta_ = {};
  twistDegrees_ = 0;
  pinchRatio_ = 1;
  if (!fingers_.empty()) {
    Vec2 fromCentre, atCentre;
    for (const auto& [id, f] : fingers_) {
      fromCentre += f.from;
      atCentre += f.at;
    }
    const float n = static_cast<float>(fingers_.size());
    fromCentre = fromCentre / n;
    atCentre = atCentre / n;
    screenDelta_ = atCentre - fromCentre;

    // The turn that best lays the old spokes from the centre onto the new
    // ones, and the ratio of their summed lengths.
    float cross = 0, dot = 0, fromSpread = 0, atSpread = 0;
    for (const auto& [id, f] : fingers_) {
      const Vec2 a = f.from - fromCentre;
      const Vec2 b = f.at - atCentre;
      // Summing cross and dot products weights long spokes more; (1, 0) turning to (0, 1) gives
      // cross 1, dot 0 and so +90 degrees.
      cross += a.x * b.y - a.y * b.x;
      dot += Dot(a, b);
      fromSpread += Magnitude(a);
      atSpread += Magnitude(b);
    }
    if (fingers_.size() >= 2 && fromSpread > kOnePoint && atSpread > kOnePoint) {
      twistDegrees_ = std::atan2(cross, dot) * kRad2Deg;
      pinchRatio_ = atSpread / fromSpread;
    }
  }
  for (auto it = fingers_.begin(); it != fingers_.end();) {
    if (it->second.lifted) {
      it = fingers_.erase(it);
    } else {
      // The next frame measures from here, so no movement counts twice.
      it->second.from = it->second.at;
      ++it;
    }
  }
}

}  // namespace orvella
