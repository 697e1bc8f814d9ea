/*
 * Moves an anchor's object to a given pose and keeps the flag from which AnyTracked tells whether
 * a scene has a live anchor.
 */
#include "platform/ar/anchor.h"

#include "platform/engine/scene.h"
#include "platform/engine/world.h"
#include "platform/ui/compact_text.h"

namespace orvella {

void Anchor::PlaceAt(Vec3 position, Quat rotation) {
  transform().SetPosition(position);
  transform().SetRotation(rotation);
  configured_ = true;
  world().journal().Record(channel::kAr, "anchor " + sceneObject().Path() + " at " + CompactText(position));
}

void Anchor::UnConfigure() {
  // Without this, an anchor never placed or already let go would journal a removal.
  if (!configured_) return;
  configured_ = false;
  world().journal().Record(channel::kAr, "anchor " + sceneObject().Path() + " removed");
}

bool Anchor::AnyTracked(const Scene& scene) {
  for (const Anchor* anchor : scene.FindComponents<Anchor>())
    if (anchor->configured_ && anchor->activeAndEnabled()) return true;
  return false;
}

}  // namespace orvella
