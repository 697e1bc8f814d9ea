#pragma once
#include "platform/engine/math.h"
#include "platform/engine/listener_list.h"
#include "platform/ui/press_handler.h"

namespace orvella {

class SpringMotion;

// A view onto content larger than itself. The content is the scroll view's
// own object: dragging moves its local position along the axes that scroll,
// and on release a spring brings it to rest inside the bounds, on the nearest
// page when pages are set. Bounds: x from (view width - content width) up to
// 0, y from 0 up to (content height - view height), an axis with content no
// larger than the view resting at 0. After a release the spring's target is
// the resting place, also when the content was released right there.
//
// Notifications: drag started; momentum move, every frame the spring moves
// the content while no drag holds it (whoever began the spring); stopped
// moving, when the content comes to rest after a release or a spring.
class ScrollView : public PressHandler {
 public:
  Vec2 viewSize() const { return viewSize_; }
  void SetViewSize(Vec2 size) { viewSize_ = size; }
  Vec2 contentSize() const { return contentSize_; }
  void SetContentSize(Vec2 size) { contentSize_ = size; }
  bool horizontal() const { return horizontal_; }
  bool vertical() const { return vertical_; }
  void SetAxes(bool horizontal, bool vertical);
  // 0 on an axis: no pages on it.
  Vec2 pageSize() const { return pageSize_; }
  void SetPageSize(Vec2 size) { pageSize_ = size; }

  // Where content released at this position comes to rest.
  Vec3 RestingPosition(Vec3 position) const;
  // The spring on the scroll view's object, added when missing.
  SpringMotion& spring();
  bool dragging() const { return dragging_; }

  ListenerList<>& dragStartedListeners() { return dragStarted_; }
  ListenerList<>& momentumListeners() { return momentum_; }
  ListenerList<>& stoppedListeners() { return stopped_; }

  void OnCreated() override;
  void OnDragBegan() override;
  void OnDragMoved(Vec2 delta) override;
  void OnDragEnded() override;

 private:
  Vec2 viewSize_;
  Vec2 contentSize_;
  bool horizontal_ = true;
  bool vertical_ = false;
  Vec2 pageSize_;
  bool dragging_ = false;
  ListenerList<> dragStarted_;
  ListenerList<> momentum_;
  ListenerList<> stopped_;
};

}  // namespace orvella
