#pragma once
#include "platform/engine/math.h"
#include "platform/ui/tween.h"

namespace orvella {

// A tween of the object's local position, local rotation (as Euler angles in
// degrees, each interpolated on its own, so 0 to 360 is a whole turn) or
// local scale.
class VectorTween : public Tween {
 public:
  // kind is Position, Rotation or Scale.
  explicit VectorTween(TweenKind kind);

  Vec3 from() const { return from_; }
  void SetFrom(Vec3 from) { from_ = from; }
  Vec3 to() const { return to_; }
  void SetTo(Vec3 to) { to_ = to; }

  Vec3 Current() const;
  void TakeCurrentAsFrom() override { from_ = Current(); }

 protected:
  void Show(float point) override;
  std::string ValueText(bool toValue) const override;

 private:
  Vec3 from_, to_;
};

}  // namespace orvella
