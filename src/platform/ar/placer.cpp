/*
 * Puts a product on an anchor and lets a finger drag it over a horizontal plane. The press and
 * drag callbacks set flags and move the product; LateUpdate then shows the indicators and shadow
 * to match and journals the pose when it has changed. A drag takes hold only while the product is
 * placed.
 */
#include "platform/ar/placer.h"

#include <cmath>

#include "platform/engine/camera.h"
#include "platform/engine/renderer.h"
#include "platform/engine/scene.h"
#include "platform/engine/world.h"
#include "platform/ui/compact_text.h"

namespace orvella {

void Placer::SetProductAnchor(Transform* anchor) {
  if (anchor) {
    transform().SetParent(anchor);
    transform().SetLocalPosition(Vec3::Zero());
  } else {
    transform().SetParent(nullptr);
    // Forgotten so that the next placement is journaled even if its pose is the same as the last.
    journaledPose_.clear();
  }
  placed_ = anchor != nullptr;
}

void Placer::Reset() {
  transform().SetLocalPosition(Vec3::Zero());
  transform().SetLocalRotation(startRotation_);
  transform().SetLocalScale(Vec3::One() * ProductSize);
}

void Placer::Start() {
  startRotation_ = transform().localRotation();
  transform().SetLocalScale(Vec3::One() * ProductSize);
}

void Placer::OnPressChanged(bool pressed) {
  pressed_ = pressed;
  if (!pressed) dragging_ = false;
}

void Placer::OnDragBegan() { dragging_ = placed_; }

void Placer::OnDragEnded() { dragging_ = false; }

void Placer::OnDragMoved(Vec2 /*delta*/) {
  const Camera* camera = Camera::Main(sceneObject().scene());
  if (!dragging_ || !camera) return;
  const Vec2 point = pointerPosition();
  const Vec3 origin = camera->transform().position();
  const Vec3 direction = camera->ScreenToWorld({point.x, point.y, 1}) - origin;
  const float height = floor ? floor->position().y : transform().position().y;
  // A ray almost level with the floor would meet it extremely far off, or divide by zero.
  if (std::abs(direction.y) < 1e-6f) return;
  // From a camera 1.5 above the floor with direction.y at -0.5, along is -1.5 / -0.5 = 3 steps of
  // direction.
  const float along = (height - origin.y) / direction.y;
  if (along <= 0) return;  // the finger is above the horizon
  Vec3 onFloor = origin + direction * along;
  // Set outright, so rounding cannot lift or sink the product as it is dragged.
  onFloor.y = height;
  transform().SetPosition(onFloor);
}

void Placer::LateUpdate() {
  const Vec3 at = transform().position();
  // The two exclude each other: a drag shows the first, a press without a drag the second.
  ShowIndicator(translationIndicator, placed_ && dragging_);
  ShowIndicator(rotationIndicator, placed_ && pressed_ && !dragging_);
  for (SceneObject* indicator : {translationIndicator, rotationIndicator})
    if (indicator) indicator->transform().SetPosition(at);
  if (shadowRenderer) {
    shadowRenderer->SetEnabled(placed_ && modelRenderer && modelRenderer->enabled());
    shadowRenderer->transform().SetPosition(at);
  }
  if (!placed_) return;
  const std::string pose = PoseText();
  // Compared as text, so a change the text does not show adds no entry.
  if (pose == journaledPose_) return;
  journaledPose_ = pose;
  world().journal().Record(channel::kPlace, pose);
}

void Placer::ShowIndicator(SceneObject* indicator, bool shown) const {
  if (indicator) indicator->SetActiveFlag(shown);
}

std::string Placer::PoseText() const {
  return sceneObject().Path() + " " + CompactText(transform().position()) + " " +
         CompactText(transform().eulerDegrees()) + " " + CompactNumber(transform().worldScale().x);
}

}  // namespace orvella
