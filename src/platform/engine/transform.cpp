/*
 * Keeps a tree of transforms in which only local values are stored. World values are worked out by
 * recursion through the parents at each call, so a change to a parent shows in its descendants at
 * once. World setters go the other way: they bring the given value into the parent's space and
 * store the result. A child's parent_ and its parent's children_ must always agree, which is why
 * links change only through SetParent, Detach and the destructor.
 */
#include "platform/engine/transform.h"

#include <algorithm>

namespace orvella {

namespace {

// Per-axis reciprocal; an axis squashed to zero maps to zero rather than to
// infinity, so a child under a flattened parent keeps finite values.
Vec3 InverseScale(Vec3 s) {
  const auto inv = [](float v) { return v == 0.0f ? 0.0f : 1.0f / v; };
  return {inv(s.x), inv(s.y), inv(s.z)};
}

}  // namespace

Transform::~Transform() {
  Detach();
  for (Transform* child : children_) child->parent_ = nullptr;
}

void Transform::Detach() {
  if (parent_ == nullptr) return;
  auto& siblings = parent_->children_;
  // Relies on a transform with a parent being in that parent's list, since erase needs an iterator
  // to a real element.
  siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  parent_ = nullptr;
}

void Transform::SetParent(Transform* p, bool keepWorldValues) {
  if (p == parent_) return;
  if (p != nullptr && p->IsBelow(*this)) return;
  // Read before Detach, because all three depend on the old parent chain.
  const Vec3 worldPosition = position();
  const Quat worldRotation = rotation();
  const Vec3 scaleInWorld = worldScale();
  Detach();
  if (p != nullptr) {
    parent_ = p;
    p->children_.push_back(this);
  }
  if (!keepWorldValues) return;
  SetPosition(worldPosition);
  SetRotation(worldRotation);
  // Divides the parent's scale out per axis: a world scale of 6 under a parent of 2 is stored as
  // 3. Under a parent axis of 0 it is stored as 0, so that axis does not keep its world scale.
  localScale_ = parent_ == nullptr ? scaleInWorld : Scale(scaleInWorld, InverseScale(parent_->worldScale()));
}

Transform* Transform::Child(int i) const {
  if (i < 0 || i >= childrenCount()) return nullptr;
  return children_[static_cast<size_t>(i)];
}

bool Transform::IsBelow(const Transform& other) const {
  for (const Transform* t = this; t != nullptr; t = t->parent_) {
    if (t == &other) return true;
  }
  return false;
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_ != nullptr) t = t->parent_;
  return t;
}

const Transform* Transform::root() const { return const_cast<Transform*>(this)->root(); }

Vec3 Transform::position() const {
  return parent_ == nullptr ? localPosition_ : parent_->LocalToWorldPoint(localPosition_);
}

void Transform::SetPosition(Vec3 p) {
  localPosition_ = parent_ == nullptr ? p : parent_->WorldToLocalPoint(p);
}

Quat Transform::rotation() const {
  return parent_ == nullptr ? localRotation_ : parent_->rotation() * localRotation_;
}

void Transform::SetRotation(Quat q) {
  // World rotation is parent times local, so the parent's inverse goes on the left to leave the
  // local part.
  SetLocalRotation(parent_ == nullptr ? q : Inverse(parent_->rotation()) * q);
}

Vec3 Transform::worldScale() const {
  return parent_ == nullptr ? localScale_ : Scale(parent_->worldScale(), localScale_);
}

Vec3 Transform::LocalToWorldPoint(Vec3 localPoint) const {
  // Scale first, then rotate, then move: at position (10, 0, 0), unrotated and with scale 2, the
  // local point (1, 0, 0) lands at (12, 0, 0). WorldToLocalPoint undoes these steps in reverse
  // order.
  return position() + rotation() * Scale(worldScale(), localPoint);
}

Vec3 Transform::WorldToLocalPoint(Vec3 worldPoint) const {
  return Scale(InverseScale(worldScale()), Inverse(rotation()) * (worldPoint - position()));
}

void Transform::RotateBy(Quat turn, bool relativeToSelf) {
  if (relativeToSelf) {
    // A turn multiplied on the right acts about the own axes; on the left, as below, about the
    // world's.
    SetLocalRotation(localRotation_ * turn);
  } else {
    SetRotation(turn * rotation());
  }
}

void Transform::Rotate(Vec3 eulerDegrees, bool relativeToSelf) {
  RotateBy(Quat::FromEuler(eulerDegrees), relativeToSelf);
}

void Transform::Rotate(Vec3 axis, float degrees, bool relativeToSelf) {
  RotateBy(Quat::FromAngleAxis(degrees, axis), relativeToSelf);
}

void Transform::Translate(Vec3 offset, bool relativeToSelf) {
  SetPosition(position() + (relativeToSelf ? LocalToWorldDirection(offset) : offset));
}

void Transform::LookAt(Vec3 worldPoint) {
  const Vec3 direction = worldPoint - position();
  if (Normalized(direction) == Vec3{}) return;
  SetRotation(Quat::RotationLookingAlong(direction, Vec3::Up()));
}

}  // namespace orvella
