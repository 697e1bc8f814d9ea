#pragma once
#include <vector>

#include "platform/engine/math.h"

namespace orvella {

class SceneObject;

// Position, rotation and scale of an object, relative to its parent. World
// values are computed on demand by walking up the parent chain. Scale is
// applied per axis before rotation, so a rotated parent with uneven scale
// gives its children a "lossy" world scale (no shear is kept).
class Transform {
 public:
  explicit Transform(SceneObject* owner) : owner_(owner) {}
  // Leaves the parent and lets go of the children, which become roots with
  // their local values unchanged.
  ~Transform();
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject* sceneObject() const { return owner_; }

  // Hierarchy.
  Transform* parent() const { return parent_; }
  // With keepWorldValues the world position, rotation and scale are kept
  // and the local values recomputed; otherwise the local values are kept.
  // A parent that is this transform or one of its descendants would make a
  // loop and is refused (nothing changes).
  void SetParent(Transform* p, bool keepWorldValues = true);
  const std::vector<Transform*>& children() const { return children_; }
  int childrenCount() const { return static_cast<int>(children_.size()); }
  // nullptr when i is out of range.
  Transform* Child(int i) const;
  // True for this transform itself and for every descendant of other.
  bool IsBelow(const Transform& other) const;
  Transform* root();
  const Transform* root() const;

  // Local values.
  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p) { localPosition_ = p; }
  Quat localRotation() const { return localRotation_; }
  void SetLocalRotation(Quat q) { localRotation_ = Normalized(q); }
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) { localScale_ = s; }
  Vec3 localEulerDegrees() const { return localRotation_.EulerDegrees(); }
  void SetLocalEulerDegrees(Vec3 degrees) { localRotation_ = Quat::FromEuler(degrees); }

  // World values.
  Vec3 position() const;
  void SetPosition(Vec3 p);
  Quat rotation() const;
  void SetRotation(Quat q);
  Vec3 eulerDegrees() const { return rotation().EulerDegrees(); }
  void SetEulerDegrees(Vec3 degrees) { SetRotation(Quat::FromEuler(degrees)); }
  Vec3 worldScale() const;

  // Between this transform's local space and the world.
  Vec3 LocalToWorldPoint(Vec3 localPoint) const;
  Vec3 WorldToLocalPoint(Vec3 worldPoint) const;
  Vec3 LocalToWorldDirection(Vec3 localDirection) const { return rotation() * localDirection; }
  Vec3 forward() const { return LocalToWorldDirection(Vec3::Forward()); }
  Vec3 right() const { return LocalToWorldDirection(Vec3::Right()); }
  Vec3 up() const { return LocalToWorldDirection(Vec3::Up()); }

  // Turns about the own axes (relativeToSelf) or the world axes.
  void Rotate(Vec3 eulerDegrees, bool relativeToSelf = true);
  void Rotate(Vec3 axis, float degrees, bool relativeToSelf = true);
  // Moves along the own axes (unscaled) or the world axes.
  void Translate(Vec3 offset, bool relativeToSelf = true);
  // Turns forward towards worldPoint, keeping up near world up. A point at
  // the own position gives no direction and leaves the rotation as it is.
  void LookAt(Vec3 worldPoint);

 private:
  void Detach();
  void RotateBy(Quat turn, bool relativeToSelf);

  SceneObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_;
  Quat localRotation_;
  Vec3 localScale_ = Vec3::One();
};

}  // namespace orvella
