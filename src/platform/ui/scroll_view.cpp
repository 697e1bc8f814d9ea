/*
 * Moves scrollable content with a drag, then works out where it may rest and lets a spring carry
 * it there. The spring's own notifications are passed on as momentum and stopped.
 */
#include "platform/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/scene_object.h"
#include "platform/ui/spring_motion.h"

namespace orvella {
namespace {

// Nearest page, then into [low, high].
float Rest(float v, float page, float low, float high) {
  // With pages of 300 and bounds -600..0, -430 rounds to -300, while -800 rounds to -900 and is
  // clamped to -600. A page size of 0 skips the division.
  if (page > 0) v = std::round(v / page) * page;
  return std::clamp(v, low, high);
}

}  // namespace

void ScrollView::SetAxes(bool horizontal, bool vertical) {
  horizontal_ = horizontal;
  vertical_ = vertical;
}

Vec3 ScrollView::RestingPosition(Vec3 p) const {
  // The min and max with 0 keep low from exceeding high, as std::clamp requires. Both axes are
  // bounded, even one that does not scroll.
  return {Rest(p.x, pageSize_.x, std::min(0.0f, viewSize_.x - contentSize_.x), 0.0f),
          Rest(p.y, pageSize_.y, 0.0f, std::max(0.0f, contentSize_.y - viewSize_.y)), p.z};
}

SpringMotion& ScrollView::spring() {
  SpringMotion* s = sceneObject().ComponentOf<SpringMotion>();
  if (!s) s = &sceneObject().Add<SpringMotion>();
  // This runs on every call; the fixed keys keep the listeners from piling up.
  s->movedListeners().Add({this, "momentum"}, [this] {
    if (!dragging_) momentum_.Notify();
  });
  s->arrivedListeners().Add({this, "stopped"}, [this] { stopped_.Notify(); });
  return *s;
}

void ScrollView::OnCreated() { spring(); }

void ScrollView::OnDragBegan() {
  spring().Halt();
  dragging_ = true;
  dragStarted_.Notify();
}

void ScrollView::OnDragMoved(Vec2 delta) {
  Vec3 p = transform().localPosition();
  if (horizontal_) p.x += delta.x;
  if (vertical_) p.y += delta.y;
  transform().SetLocalPosition(p);
}

void ScrollView::OnDragEnded() {
  // Cleared before the spring begins, or its moves would not be reported as momentum.
  dragging_ = false;
  const Vec3 p = transform().localPosition();
  const Vec3 rest = RestingPosition(p);
  if (rest == p) {
    // The spring's target stays where the content rests, moved or not.
    spring().SetTarget(rest);
    stopped_.Notify();
  } else {
    spring().Begin(rest);
  }
}

}  // namespace orvella
